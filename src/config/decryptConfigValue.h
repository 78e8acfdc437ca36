#pragma once

#include <QByteArray>
#include <QString>

// Deciphers a configuration value stored enciphered: the Base64 text of one RSA
// block made with the deployment's private key under PKCS#1 v1.5 padding (type 1).
// Returns the plain text (UTF-8), or an empty text when the value cannot be
// deciphered. Characters outside the Base64 alphabet (blanks, line breaks) are
// skipped. A failure is logged without the value. Pure and thread-safe.
QString decryptConfigValue(const QString &value);

// The same with a given public key (PEM, "PUBLIC KEY" block) instead of the
// deployment's key.
QString decryptConfigValue(const QString &value, const QByteArray &publicKeyPem);
