#!/usr/bin/env python3
"""A print server that stops in the middle of a job, for the print tests.

    freezing_proxy.py LISTEN SERVER CUPSD_PID MARK WATCH_PID

Passes every connection on the socket LISTEN through to the CUPS server on the socket SERVER. The
first request that brings a job (Print-Job, Create-Job, Send-Document) stops that server with
SIGSTOP before a byte of it is passed on, and MARK is written once it is stopped: the server has
answered every question before the job and keeps still from then on. The proxy ends when WATCH_PID
has gone.
"""

import os
import selectors
import signal
import socket
import sys

# The IPP operations that carry a job.
JOB_OPERATIONS = {0x0002, 0x0005, 0x0006}


class Requests:
    """Follows the HTTP requests a client sends, to find the IPP operation of each."""

    def __init__(self):
        self.buffer = b""
        self.body_left = None  # bytes of a body of known length still to come
        self.chunked = False
        self.first = False  # the start of a body, where the operation stands, is still to come

    def operations(self, data):
        """The IPP operations whose start is in `data` (with what came before it)."""
        self.buffer += data
        found = []
        while True:
            if self.body_left is None and not self.chunked:
                end = self.buffer.find(b"\r\n\r\n")
                if end < 0:
                    return found
                headers = self.buffer[:end].decode("latin-1").lower()
                self.buffer = self.buffer[end + 4:]
                self.chunked = "transfer-encoding: chunked" in headers
                length = 0
                for line in headers.split("\r\n"):
                    if line.startswith("content-length:"):
                        length = int(line.split(":", 1)[1])
                self.body_left = None if self.chunked else length
                self.first = True
                continue
            if self.chunked:
                line_end = self.buffer.find(b"\r\n")
                if line_end < 0:
                    return found
                size = int(self.buffer[:line_end].split(b";")[0], 16)
                if len(self.buffer) < line_end + 2 + size + 2:
                    return found
                chunk = self.buffer[line_end + 2:line_end + 2 + size]
                self.buffer = self.buffer[line_end + 2 + size + 2:]
                if self.first and len(chunk) >= 4:
                    found.append(int.from_bytes(chunk[2:4], "big"))
                    self.first = False
                if size == 0:
                    self.chunked = False
                    self.body_left = None
                continue
            if self.first:
                if len(self.buffer) < min(4, self.body_left):
                    return found
                if self.body_left >= 4:
                    found.append(int.from_bytes(self.buffer[2:4], "big"))
                self.first = False
            taken = min(self.body_left, len(self.buffer))
            self.buffer = self.buffer[taken:]
            self.body_left -= taken
            if self.body_left:
                return found
            self.body_left = None


def main():
    listen_path, server_path, cupsd_pid, mark, watch_pid = sys.argv[1:6]
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(listen_path)
    listener.listen(16)
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ)
    peers = {}
    stopped = False
    while True:
        try:
            os.kill(int(watch_pid), 0)
        except OSError:
            return
        for key, _ in selector.select(timeout=1):
            sock = key.fileobj
            if sock is listener:
                client, _ = listener.accept()
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.connect(server_path)
                requests = Requests()
                peers[client] = (server, requests)
                peers[server] = (client, None)
                selector.register(client, selectors.EVENT_READ)
                selector.register(server, selectors.EVENT_READ)
                continue
            other, requests = peers[sock]
            data = sock.recv(65536)
            if not data:
                for end in (sock, other):
                    selector.unregister(end)
                    peers.pop(end, None)
                    end.close()
                continue
            if requests and not stopped and JOB_OPERATIONS & set(requests.operations(data)):
                os.kill(int(cupsd_pid), signal.SIGSTOP)
                stopped = True
                with open(mark, "w") as written:
                    written.write("stopped\n")
            other.sendall(data)


if __name__ == "__main__":
    main()
