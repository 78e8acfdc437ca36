#pragma once

// Qt on this platform trusts the certificates of the system's folders only and does not
// read OpenSSL's SSL_CERT_FILE, which other OpenSSL programs honour. The certificates
// of the PEM file that SSL_CERT_FILE names are added to the ones every TLS connection
// of the program trusts (the system's stay trusted). Returns how many were added; 0
// when the variable is not set or the file holds no certificate. Call before the first
// TLS connection.
int trustCertificatesOfSslCertFile();
