#!/usr/bin/env python3
"""Serves the browser build's folder as a real host should, on this machine
only (127.0.0.1):

    python3 web/serve.py [DIR] [PORT]          (web/serve runs it)

- the types browsers insist on (application/wasm for streaming compilation,
  application/manifest+json, text/javascript);
- files with their content's hash in their name ("whiskerwell.0123abcd45.wasm")
  may be kept for a year; the page, the manifest and the service worker are
  checked each time (no-cache, with an ETag);
- a ".gz" beside a file is sent instead, with Content-Encoding: gzip, to a
  browser that accepts it; a range of a file (the page's single-file fetch)
  is sent from the plain file.

web/smoke.py serves with the same handler.
"""
import email.utils
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r"\.[0-9a-f]{10}\.[A-Za-z0-9]+$")
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".json": "application/json", ".svg": "image/svg+xml", ".txt": "text/plain; charset=utf-8"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The static folder; requests stay inside it (the base class sees to that)."""
    protocol_version = "HTTP/1.1"  # connections kept open, as real hosts do
    quiet = True

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def end_headers(self):
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                self.send_response(301)
                self.send_header("Location", self.path.split("?", 1)[0] + "/")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith(".gz") and not os.path.isfile(path[:-3]):
            self.send_error(404, "Not found")
            return None
        ext = os.path.splitext(path)[1]
        kind = TYPES.get(ext, "application/octet-stream")
        st = os.stat(path)
        etag = f'"{st.st_size:x}-{int(st.st_mtime):x}"'
        hashed = bool(HASHED.search(path))
        want = self.headers.get("Range")
        gz = path + ".gz"
        packed = not want and "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz)

        def common(status, length):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if hashed else "no-cache")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))
            self.send_header("Accept-Ranges", "bytes")
            self.send_header("Vary", "Accept-Encoding")
            if length is not None:
                self.send_header("Content-Length", str(length))

        if self.headers.get("If-None-Match") == etag:
            common(304, None)
            self.end_headers()
            return None
        if want:
            m = re.fullmatch(r"bytes=(\d*)-(\d*)", want.strip())
            size = st.st_size
            if m and (m.group(1) or m.group(2)):
                if m.group(1):
                    start = int(m.group(1))
                    end = min(int(m.group(2)), size - 1) if m.group(2) else size - 1
                else:
                    start, end = max(0, size - int(m.group(2))), size - 1
                if start > end or start >= size:
                    self.send_response(416)
                    self.send_header("Content-Range", f"bytes */{size}")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
                f = open(path, "rb")
                f.seek(start)
                common(206, end - start + 1)
                self.send_header("Content-Range", f"bytes {start}-{end}/{size}")
                self.end_headers()
                return _Slice(f, end - start + 1)
        f = open(gz if packed else path, "rb")
        common(200, os.fstat(f.fileno()).st_size)
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        return f


class _Slice:
    """A part of a file, read as the base class copies it out."""

    def __init__(self, f, left):
        self.f, self.left = f, left

    def read(self, n=-1):
        n = self.left if n is None or n < 0 else min(n, self.left)
        data = self.f.read(n)
        self.left -= len(data)
        return data

    def close(self):
        self.f.close()


def server(folder, port=0):
    """A threading server of the folder on 127.0.0.1 (port 0: any free one)."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(SiteHandler, directory=folder))


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(repo, "build-web")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8017
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"web/serve: no index.html in {folder} (run web/build first)")
    s = server(folder, port)
    SiteHandler.quiet = False
    print(f"Whiskerwell: http://127.0.0.1:{s.server_address[1]}/", flush=True)
    try:
        s.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
