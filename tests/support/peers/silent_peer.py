"""A listener that accepts every connection and never says a word (for time-outs).

Prints "PORT <n>" once it listens on 127.0.0.1; stops on SIGTERM.
"""
import socket

listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(16)
print("PORT %d" % listener.getsockname()[1], flush=True)
held = []
while True:
    connection, _ = listener.accept()
    held.append(connection)
