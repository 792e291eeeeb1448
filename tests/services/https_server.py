#!/usr/bin/env python3
"""A local HTTPS server for the web tests: serves 127.0.0.1 only, on a free port.

usage: https_server.py CERT KEY FOLDER

Writes the port to FOLDER/port once listening and appends each request's path to
FOLDER/requests.log. Files come from FOLDER/files/<path>; FOLDER/types.json maps a path to the
content type sent. /redirect-http answers 302 to a plain http address."""
import http.server
import json
import os
import ssl
import sys

cert, key, folder = sys.argv[1:4]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        if self.path == "/redirect-http":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/picture.png" % self.server.server_port)
            self.end_headers()
            return
        name = os.path.normpath(self.path.lstrip("/"))
        path = os.path.join(folder, "files", name)
        if name.startswith("..") or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(os.path.join(folder, "types.json")) as f:
            types = json.load(f)
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", types.get(self.path, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_port))
os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
