"""Update server for the updater's tests, on 127.0.0.1.

  --root DIR --user NAME      one account (password in PEER_PASSWORD) seeing DIR as "/"
  --cert FILE --key FILE      explicit TLS required on control and data connections
  --drop NAME                 the connection breaks halfway through sending the file NAME
  --silent                    accepts connections and never answers

Prints "PORT <n>" once it listens; stops on SIGTERM.
"""
import argparse
import os
import socket
import time

parser = argparse.ArgumentParser()
parser.add_argument("--root")
parser.add_argument("--user")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--drop")
parser.add_argument("--silent", action="store_true")
args = parser.parse_args()

if args.silent:
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FileProducer, FTPHandler
from pyftpdlib.servers import FTPServer

if args.cert:
    from pyftpdlib.handlers import TLS_DTPHandler as BaseData, TLS_FTPHandler as BaseHandler
else:
    BaseData, BaseHandler = DTPHandler, FTPHandler


class Data(BaseData):
    def readable(self):
        # curl starts a data connection's TLS handshake before it sends RETR; pyftpdlib would
        # take such an early readable connection for one that closed.
        if getattr(self, "_ssl_accepting", False):
            return True
        return super().readable()


class HalfFile:
    """Hands out the first half of a file, then breaks the whole session."""

    def __init__(self, fd, handler):
        self.fd, self.handler = fd, handler
        self.left = os.fstat(fd.fileno()).st_size // 2
        self.name = fd.name
        self.closed = False

    def read(self, n):
        if self.left <= 0:
            time.sleep(0.1)
            self.handler.close()
            return b""
        chunk = self.fd.read(min(n, self.left))
        self.left -= len(chunk)
        return chunk

    def close(self):
        self.closed = True
        self.fd.close()


class Handler(BaseHandler):
    dtp_handler = Data

    def ftp_RETR(self, file):
        if args.drop and os.path.basename(file) == args.drop:
            fd = open(file, "rb")
            half = HalfFile(fd, self)
            producer = FileProducer(half, self._current_type)
            self.push_dtp_data(producer, isproducer=True, file=half, cmd="RETR")
            return file
        return super().ftp_RETR(file)


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, os.environ["PEER_PASSWORD"], args.root, perm="elr")
Handler.authorizer = authorizer
Handler.banner = "update server ready"
Handler.auth_failed_timeout = 0.1  # answer a wrong password at once
if args.cert:
    Handler.certfile = args.cert
    Handler.keyfile = args.key
    Handler.tls_control_required = True
    Handler.tls_data_required = True

server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.address[1], flush=True)
server.serve_forever()
