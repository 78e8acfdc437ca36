#!/usr/bin/python3
"""Stands in for the system browser on the identity provider's sign-in page.

The program opens the sign-in page through $BROWSER (on a desktop without xdg-open):
    browser_standin.py URL
The page of the local identity provider (https_server.py) signs the technician in at
once and redirects to the program's local reply port with the code; this follows that
redirect as a browser would, trusting the CA named by SSL_CERT_FILE. It never answers
a real provider's page: anything but a redirect to the loopback interface is refused.
"""

import os
import ssl
import sys
import urllib.error
import urllib.parse
import urllib.request


class LoopbackOnly(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, req, fp, code, msg, headers, newurl):
        host = urllib.parse.urlsplit(newurl).hostname
        if host not in ("127.0.0.1", "localhost"):
            raise urllib.error.HTTPError(newurl, code, "redirect off the loopback interface", headers, fp)
        return super().redirect_request(req, fp, code, msg, headers, newurl)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    url = argv[1]
    if urllib.parse.urlsplit(url).hostname not in ("127.0.0.1", "localhost"):
        print("browser stand-in: not a page of the local identity provider: %s" % url, file=sys.stderr)
        return 1
    context = ssl.create_default_context(cafile=os.environ.get("SSL_CERT_FILE") or None)
    opener = urllib.request.build_opener(urllib.request.HTTPSHandler(context=context), LoopbackOnly())
    try:
        with opener.open(url, timeout=30) as reply:
            reply.read()
            print("browser stand-in: sign-in page done (%s)" % reply.geturl().split("?")[0], file=sys.stderr)
    except (urllib.error.URLError, OSError) as e:
        print("browser stand-in: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
