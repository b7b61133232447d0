"""A listener that accepts every connection and never says a word (for time-outs).

Prints "PORT <n>" once it listens on 127.0.0.1; stops on SIGTERM. With --accepted FILE it adds a
line to FILE for each connection it takes, so a test can wait until its client is waiting here.
"""
import argparse
import socket

parser = argparse.ArgumentParser()
parser.add_argument("--accepted", help="file that gets one line per accepted connection")
args = parser.parse_args()

listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
print("PORT %d" % listener.getsockname()[1], flush=True)
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
    if args.accepted:
        with open(args.accepted, "a") as log:
            log.write("accepted\n")
