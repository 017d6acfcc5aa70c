#!/usr/bin/env python3
"""A lodgment service to test against, on the loopback interface only.

It takes the post of the send page, turns the embedded signed file back into
bytes, deciphers it with the service's key and verifies what a real service
would: the signature, the signer's certificate chain up to the test
authority, the certificate's dates, and that the certificate names the
taxpayer of the lodgment file inside (family name, first given name, date
of birth). It keeps the lodgment file in OUT_DIR/received.VEL, writes
"OK" or "REFUSED: why" to OUT_DIR/received.status and answers with an
acknowledgement page. It prints the port it listens on, then serves until
it has answered one lodgment.

    lodgment_service.py SERVICE_DIR OUT_DIR
    lodgment_service.py --check SERVICE_DIR OUT_DIR FILE.p7m
        (the same checks on an enveloped file, without serving: prints OK or
        REFUSED: why, and exits 0 only when accepted)
"""

import http.server
import os
import subprocess
import sys
import time
import urllib.parse
from pathlib import Path


def page_bytes(text):
    """The embedded file as the page wrote it: "+" a blank, %XX a byte."""
    return urllib.parse.unquote_to_bytes(text.replace("+", " "))


def lodgment_fields(path):
    """The lodgment file's lines as {code: value}, first of each code."""
    fields = {}
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        if line.startswith("^") and len(line) >= 4:
            fields.setdefault(line[1:4], line[4:].strip())
    return fields


def certificate_subject(pem):
    """The subject's attributes by their long names."""
    text = subprocess.run(["openssl", "x509", "-in", str(pem), "-noout", "-subject", "-nameopt",
                           "sep_multiline,lname,utf8,-esc_msb"], capture_output=True, text=True).stdout
    subject = {}
    for line in text.splitlines()[1:]:
        name, _, value = line.strip().partition("=")
        subject[name.strip()] = value.strip()
    return subject


def taxpayer_refusal(subject, fields):
    """Why the certificate does not name the lodgment's taxpayer, or None."""
    def key(text):
        return " ".join(text.upper().split())
    given = key(subject.get("givenName", "")).split(" ")[0]
    dob = subject.get("dateOfBirth", subject.get("id-pda-dateOfBirth", ""))
    if key(subject.get("surname", "")) != key(fields.get("ABF", "")):
        return "the certificate names %s, not %s" % (subject.get("surname"), fields.get("ABF"))
    if not given or given != key(fields.get("ABG", "")).split(" ")[0]:
        return "the certificate names %s, not %s" % (subject.get("givenName"), fields.get("ABG"))
    if dob.replace("/", "") != fields.get("ABQ", ""):
        return "the certificate gives the date of birth %s, not %s" % (dob, fields.get("ABQ"))
    return None


def check(service_dir, out_dir, enveloped):
    """None when the lodgment is accepted, else why it is refused."""
    signed, lodged, signer = out_dir / "received.der", out_dir / "received.VEL", out_dir / "signer.pem"
    decrypt = subprocess.run(
        ["openssl", "cms", "-decrypt", "-binary", "-inform", "DER", "-in", str(enveloped),
         "-recip", str(service_dir / "service.crt"), "-inkey", str(service_dir / "service.key"),
         "-out", str(signed)], capture_output=True, text=True)
    if decrypt.returncode != 0:
        return "not enveloped for this service"
    # The chain up to the test authority, and the certificate's dates today.
    verify = subprocess.run(
        ["openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", str(signed),
         "-CAfile", str(service_dir / "authority.crt"), "-purpose", "any", "-signer", str(signer),
         "-out", str(lodged)], capture_output=True, text=True)
    if verify.returncode != 0:
        return "signature not verified: " + " ".join(verify.stderr.split())[:300]
    return taxpayer_refusal(certificate_subject(signer), lodgment_fields(lodged))


def main():
    if sys.argv[1] == "--check":
        refusal = check(Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4]))
        print("OK" if refusal is None else "REFUSED: " + refusal)
        sys.exit(0 if refusal is None else 1)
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
            refusal = check(service_dir, out_dir, enveloped)
            ok = refusal is None
            (out_dir / "received.status").write_text("OK\n" if ok else "REFUSED: %s\n" % refusal)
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

    # QELT_SERVICE_PORT: where a build's send page posts (to try the program by hand).
    server = http.server.HTTPServer(("127.0.0.1", int(os.environ.get("QELT_SERVICE_PORT", "0"))), Handler)
    print(server.server_address[1], flush=True)
    server.timeout = 5
    deadline = time.monotonic() + 120
    while not done and time.monotonic() < deadline:
        server.handle_request()


if __name__ == "__main__":
    main()
