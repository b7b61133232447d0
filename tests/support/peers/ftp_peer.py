"""FTP peer for tests: one account, optional explicit TLS, optional slow downloads, optional files
cut short (the first half sent, then the data connection closed, while SIZE gives the whole size).

Prints "PORT <n>" once it listens on 127.0.0.1; stops on SIGTERM.
The password comes in PEER_PASSWORD so it never shows in the process list.
"""
import argparse
import logging
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--throttle", type=int, default=0, help="bytes a second sent on data connections")
parser.add_argument("--cut", action="append", default=[], help="file name sent only half")
args = parser.parse_args()

logging.basicConfig(level=logging.WARNING)

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, os.environ["PEER_PASSWORD"], args.root, perm="elr")


class CutShort:
    def ftp_RETR(self, file):
        if os.path.basename(file) not in args.cut:
            return super().ftp_RETR(file)
        with open(file, "rb") as f:
            data = f.read()
        self.push_dtp_data(data[: len(data) // 2], cmd="RETR")
        return file


if args.cert:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class Data(TLS_DTPHandler):
        # curl opens the TLS handshake of a data connection before it sends RETR or NLST;
        # pyftpdlib takes a data connection readable that early for a closed one.
        def readable(self):
            return self._ssl_accepting or super().readable()

    class Handler(CutShort, TLS_FTPHandler):
        dtp_handler = Data

    Handler.certfile = args.cert
    Handler.keyfile = args.key
    Handler.tls_control_required = True
    Handler.tls_data_required = True
else:
    class Handler(CutShort, FTPHandler):
        pass

    if args.throttle:
        class Slow(ThrottledDTPHandler):
            pass

        Slow.write_limit = args.throttle
        Handler.dtp_handler = Slow

Handler.authorizer = authorizer
Handler.banner = "test peer ready"

server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.address[1], flush=True)
server.serve_forever()
