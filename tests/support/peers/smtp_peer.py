"""SMTP peer for tests: AUTH LOGIN required, optional STARTTLS or TLS from the first byte (--implicit);
keeps every message it accepts; each --refuse address is refused at RCPT with 550.

Each message lands in the spool folder as NNNN.eml (the bytes received) beside NNNN.json (the
envelope). Every AUTH attempt appends "mechanism login ok|bad" to auth.log (never the password).
Prints "PORT <n>" once it listens on 127.0.0.1; stops on SIGTERM.
"""
import argparse
import asyncio
import itertools
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--spool", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--implicit", action="store_true")
parser.add_argument("--port", type=int, default=0)
parser.add_argument("--refuse", action="append", default=[])
args = parser.parse_args()
password = os.environ["PEER_PASSWORD"].encode()
counter = itertools.count(1)


def write_atomic(path, data):
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.rename(path + ".part", path)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        base = os.path.join(args.spool, "%04d" % next(counter))
        envelope_json = {"from": envelope.mail_from, "to": envelope.rcpt_tos}
        write_atomic(base + ".json", json.dumps(envelope_json).encode())
        write_atomic(base + ".eml", envelope.original_content)
        return "250 OK"


async def refuse_some(self, server, session, envelope, address, rcpt_options):
    if address.lower() in refused:
        return "550 5.1.1 Mailbox unavailable"
    envelope.rcpt_tos.append(address)
    return "250 OK"


# Only a peer told to refuse recipients answers RCPT itself; the others keep aiosmtpd's own answer.
refused = {a.lower() for a in args.refuse}
if refused:
    Handler.handle_RCPT = refuse_some


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login == args.user.encode() and auth_data.password == password)
    login = auth_data.login.decode(errors="replace") if isinstance(auth_data, LoginPassword) else "?"
    with open(os.path.join(args.spool, "auth.log"), "a") as f:
        f.write("%s %s %s\n" % (mechanism, login, "ok" if ok else "bad"))
    return AuthResult(success=ok, handled=False)


context = None
if args.cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)

loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)


starttls = context if not args.implicit else None


def make():
    return SMTP(Handler(), hostname="peer.test", authenticator=authenticator, auth_required=True,
                auth_require_tls=starttls is not None, tls_context=starttls,
                require_starttls=starttls is not None)


server = loop.run_until_complete(loop.create_server(
    make, "127.0.0.1", args.port, ssl=context if args.implicit else None))
print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
loop.run_forever()
