#pragma once

// Qt on this platform trusts the certificates of the system's folders only and does not
// read OpenSSL's SSL_CERT_FILE, which other OpenSSL programs honour. The certificates
// of the PEM file that SSL_CERT_FILE names are added to the ones every TLS connection
// of the program trusts (the system's stay trusted). Returns how many were added; 0
// when the variable is not set or the file holds no certificate.
int trustCertificatesOfSslCertFile();

// Reading that file means reading the whole system store as well, which costs more
// than the rest of the start: every place that opens a TLS connection calls this
// first instead, and only the first call of the process reads them (again only when
// SSL_CERT_FILE names another file since, as in tests). Any thread.
void trustSslCertFileOnce();
