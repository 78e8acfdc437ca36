#!/usr/bin/python3
"""Local HTTPS peer for the back-end and identity-provider tests.

Serves, on 127.0.0.1 only and over TLS with a certificate of a throw-away CA:
  GET/POST <root>/alms/<serial>/sim       ICCID record of a mower (kept in memory)
  POST/DELETE <root>/authenticate         log-in and log-out of the maker edition
  GET  /oidc/endpoint/default/authorize   sign-in page: redirects to redirect_uri with a code
  POST /oidc/endpoint/default/token       exchanges the code for tokens
<root> is any path prefix, so both editions' roots work.

The POST of a SIM record replaces it only when "iccid_old" names the ICCID on record
(or the empty text when there is none); otherwise 409 and the record stays.

Tests script replies and read the request log over the same port:
  POST /_control/script  {"method", "path", "status", "body", "delay_ms", "content_type",
                          "headers"}
                         the next request(s) with that method and path get this reply,
                         any status (a redirect with its "Location" among the headers)
                         ("times": how many requests, default every one; "apply": true
                         handles the request as usual first, so the record changes, and
                         only the reply is the scripted one)
  GET  /_control/log     every request seen so far as a JSON list
  GET  /_control/iccid?serial=S        {"serial": S, "iccid": the record or null}
  POST /_control/iccid   {"serial", "iccid"}   sets the record (null removes it)
Each request is also appended as one JSON line to the --log file.
"""

import argparse
import json
import secrets
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LOCK = threading.Lock()
REQUESTS = []
SCRIPTS = {}          # (method, path) -> dict
ICCIDS = {"912600325": "89490200001234567890"}
CODES = {}            # code -> {"client_id", "redirect_uri"}
ARGS = None


def record(entry):
    with LOCK:
        REQUESTS.append(entry)
        if ARGS.log:
            with open(ARGS.log, "a", encoding="utf-8") as f:
                f.write(json.dumps(entry) + "\n")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # keep the test output quiet
        pass

    def _body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n > 0 else b""

    def _send(self, status, body=b"", content_type="application/json", headers=None):
        if isinstance(body, str):
            body = body.encode("utf-8")
        if status in (204, 304):
            body = b""  # these statuses carry no body; sending one would corrupt the next reply
        self.send_response(status)
        if body or status not in (204, 304):
            self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if body:
            self.wfile.write(body)

    def _json(self, status, obj):
        self._send(status, json.dumps(obj))

    def _handle(self, method):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        query = urllib.parse.parse_qs(url.query)
        body = self._body()

        if path.startswith("/_control/"):
            return self._control(method, path, body)

        record({
            "time": time.time(),
            "method": method,
            "path": path,
            "query": url.query,
            "authorization": self.headers.get("Authorization", ""),
            "content_type": self.headers.get("Content-Type", ""),
            "body": body.decode("utf-8", "replace"),
        })

        with LOCK:
            script = SCRIPTS.get((method, path))
            if script is not None and script.get("times") is not None:
                script["times"] -= 1
                if script["times"] <= 0:
                    del SCRIPTS[(method, path)]
        if script is not None:
            if script.get("apply"):
                self._sim_record(method, path, body)
            time.sleep(script.get("delay_ms", 0) / 1000.0)
            return self._send(script.get("status", 200), script.get("body", ""),
                              script.get("content_type", "application/json"),
                              script.get("headers"))

        if path == "/oidc/endpoint/default/authorize" and method == "GET":
            return self._authorize(query)
        if path == "/oidc/endpoint/default/token" and method == "POST":
            return self._token(body)

        answer = self._sim_record(method, path, body)
        if answer is not None:
            return self._json(*answer)
        parts = path.strip("/").split("/")
        if parts and parts[-1] == "authenticate":
            if method == "POST":
                if not self.headers.get("Authorization"):
                    return self._json(401, {"error": "unauthorized"})
                return self._json(200, {"contextId": "ctx-" + secrets.token_hex(4)})
            if method == "DELETE":
                return self._send(204)
        return self._json(404, {"error": "no such route"})

    def _sim_record(self, method, path, body):
        """(status, reply object) of a SIM-record request, None for any other path."""
        parts = path.strip("/").split("/")
        if not (len(parts) >= 3 and parts[-1] == "sim" and parts[-3] == "alms"):
            return None
        if not self.headers.get("Authorization"):
            return 401, {"error": "unauthorized"}
        serial = urllib.parse.unquote(parts[-2])
        if method == "GET":
            with LOCK:
                iccid = ICCIDS.get(serial)
            if iccid is None:
                return 404, {"error": "no record"}
            return 200, {"serial": serial, "iccid": iccid}
        if method == "POST":
            try:
                req = json.loads(body)
                new = req["iccid_new"]
                old = req["iccid_old"]
            except (ValueError, KeyError, TypeError):
                return 400, {"error": "bad body"}
            if not isinstance(new, str) or not isinstance(old, str) or not new:
                return 400, {"error": "bad body"}
            with LOCK:
                # the SIM to terminate must be the one on record
                if ICCIDS.get(serial, "") != old:
                    return 409, {"error": "iccid_old is not the ICCID on record"}
                ICCIDS[serial] = new
            return 200, {"serial": serial, "iccid": new}
        return 405, {"error": "method not allowed"}

    def _authorize(self, query):
        def one(name):
            v = query.get(name)
            return v[0] if v else ""
        redirect = one("redirect_uri")
        state = one("state")
        if not redirect:
            return self._json(400, {"error": "redirect_uri missing"})
        sep = "&" if "?" in redirect else "?"
        if one("response_type") != "code" or one("client_id") != ARGS.client_id:
            target = redirect + sep + urllib.parse.urlencode(
                {"error": "unauthorized_client", "state": state})
        else:
            code = "code-" + secrets.token_hex(8)
            with LOCK:
                CODES[code] = {"client_id": one("client_id"), "redirect_uri": redirect}
            target = redirect + sep + urllib.parse.urlencode({"code": code, "state": state})
        self._send(302, "", "text/plain", {"Location": target})

    def _token(self, body):
        form = urllib.parse.parse_qs(body.decode("utf-8", "replace"))

        def one(name):
            v = form.get(name)
            return v[0] if v else ""
        code = one("code")
        with LOCK:
            grant = CODES.pop(code, None)
        if (one("grant_type") != "authorization_code" or grant is None
                or one("client_id") != ARGS.client_id
                or one("client_secret") != ARGS.client_secret
                or one("redirect_uri") != grant["redirect_uri"]):
            return self._json(400, {"error": "invalid_grant"})
        self._json(200, {
            "access_token": "acc-" + code,
            "id_token": "idtok-" + code,
            "refresh_token": "ref-" + code,
            "token_type": "Bearer",
            "expires_in": 3600,
        })

    def _control(self, method, path, body):
        if path == "/_control/log" and method == "GET":
            with LOCK:
                return self._json(200, REQUESTS)
        if path == "/_control/script" and method == "POST":
            try:
                s = json.loads(body)
                key = (s["method"], s["path"])
            except (ValueError, KeyError, TypeError):
                return self._json(400, {"error": "bad script"})
            with LOCK:
                SCRIPTS[key] = s
            return self._json(200, {"ok": True})
        if path == "/_control/iccid" and method == "GET":
            serial = (urllib.parse.parse_qs(urllib.parse.urlsplit(self.path).query).get("serial") or [""])[0]
            with LOCK:
                return self._json(200, {"serial": serial, "iccid": ICCIDS.get(serial)})
        if path == "/_control/iccid" and method == "POST":
            try:
                s = json.loads(body)
                serial, iccid = s["serial"], s["iccid"]
            except (ValueError, KeyError, TypeError):
                return self._json(400, {"error": "bad record"})
            with LOCK:
                if iccid is None:
                    ICCIDS.pop(serial, None)
                else:
                    ICCIDS[serial] = iccid
            return self._json(200, {"ok": True})
        return self._json(404, {"error": "no such control"})

    def do_GET(self):
        self._handle("GET")

    def do_POST(self):
        self._handle("POST")

    def do_DELETE(self):
        self._handle("DELETE")

    def do_PUT(self):
        self._handle("PUT")


def main():
    global ARGS
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--log", default="")
    p.add_argument("--pidfile", default="")
    p.add_argument("--client-id", default="")
    p.add_argument("--client-secret", default="")
    ARGS = p.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", ARGS.port), Handler)
    server.daemon_threads = True
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(ARGS.cert, ARGS.key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    if ARGS.pidfile:
        import os
        with open(ARGS.pidfile, "w") as f:
            f.write(str(os.getpid()))
    print("listening on 127.0.0.1:%d" % ARGS.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
