#!/usr/bin/env python3
"""A lodgment service to test against, on the loopback interface only.

It takes the post of the send page, turns the embedded signed file back into
bytes, deciphers it with the service's key, verifies the signature, keeps
the lodgment file it finds in OUT_DIR/received.VEL and answers with an
acknowledgement page. It prints the port it listens on, then serves until
it has answered one lodgment.

    lodgment_service.py SERVICE_DIR OUT_DIR
"""

import http.server
import subprocess
import sys
import time
import urllib.parse
from pathlib import Path


def page_bytes(text):
    """The embedded file as the page wrote it: "+" a blank, %XX a byte."""
    return urllib.parse.unquote_to_bytes(text.replace("+", " "))


def main():
    service_dir, out_dir = Path(sys.argv[1]), Path(sys.argv[2])
    done = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            form = urllib.parse.parse_qs(self.rfile.read(length).decode("latin-1"), keep_blank_values=True)
            enveloped = out_dir / "received.p7m"
            enveloped.write_bytes(page_bytes(form.get("return", [""])[0]))
            signed, lodged = out_dir / "received.der", out_dir / "received.VEL"
            steps = [
                ["openssl", "cms", "-decrypt", "-binary", "-inform", "DER", "-in", str(enveloped),
                 "-recip", str(service_dir / "service.crt"), "-inkey", str(service_dir / "service.key"),
                 "-out", str(signed)],
                ["openssl", "cms", "-verify", "-binary", "-noverify", "-inform", "DER", "-in", str(signed),
                 "-out", str(lodged)],
            ]
            ok = all(subprocess.run(step, capture_output=True).returncode == 0 for step in steps)
            (out_dir / "received.status").write_text("OK\n" if ok else "REFUSED\n")
            (out_dir / "received.form").write_text(
                "".join(f"{k}={v[0]}\n" for k, v in sorted(form.items()) if k != "return"), encoding="latin-1")
            body = ("<html><body><h2>Lodgment received</h2><p id=\"ack\">ACK %s %s</p></body></html>"
                    % ("OK" if ok else "REFUSED", form.get("tfn", [""])[0])).encode()
            self.send_response(200 if ok else 400)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            done.append(ok)

    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.timeout = 5
    deadline = time.monotonic() + 120
    while not done and time.monotonic() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
