#!/usr/bin/env python3
"""Static HTTPS file server for the download tests.

Serves one directory over TLS on 127.0.0.1 only, on a free port chosen by the
system, and writes that port (atomically) to --port-file once it listens.
It stops by itself when its standard input reaches end of file (the test that
started it closed the pipe or died) or after --lifetime seconds, whichever
comes first, so it never outlives a test run.
"""

import argparse
import functools
import http.server
import os
import ssl
import sys
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):  # noqa: A002 - signature of the base class
        pass


class TlsServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A client that rejects the certificate or hangs up is expected in the
        # tests; it must not flood their output.
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True, help="directory to serve")
    parser.add_argument("--cert", required=True, help="PEM certificate of the server")
    parser.add_argument("--key", required=True, help="PEM private key of the server")
    parser.add_argument("--port-file", required=True, help="file that receives the port")
    parser.add_argument("--lifetime", type=float, default=120.0, help="seconds before it stops anyway")
    args = parser.parse_args()

    handler = functools.partial(QuietHandler, directory=args.dir)
    server = TlsServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    # The handshake runs in the request's own thread (on its first read), so a
    # client that connects and stalls cannot block the accepting loop.
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    tmp = args.port_file + ".tmp"
    with open(tmp, "w", encoding="ascii") as f:
        f.write(str(server.server_address[1]))
    os.replace(tmp, args.port_file)

    def stop_on_eof():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        except OSError:
            pass
        server.shutdown()

    threading.Thread(target=stop_on_eof, daemon=True).start()
    timer = threading.Timer(args.lifetime, server.shutdown)
    timer.daemon = True
    timer.start()
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
