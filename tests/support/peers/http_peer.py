"""HTTP peer for tests: serves one folder. Prints "PORT <n>" once it listens; stops on SIGTERM."""
import functools
import sys
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer


class Quiet(SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=sys.argv[1]))
print("PORT %d" % server.server_address[1], flush=True)
server.serve_forever()
