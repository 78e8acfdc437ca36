#pragma once

#include <QString>

// Protects a secret for the current user before it is stored in a file that other
// programs of the user, backups or a support request may see (the proxy password in
// the local configuration file). AES-256-GCM with a random 32-byte key kept in
// "<generic config folder>/yavo/user_data.key", mode 0600, outside the data folder,
// created on first use. The protected form is "enc:v1:" followed by the Base64 of
// nonce (12 bytes) | ciphertext | tag (16 bytes). Thread-safe.
class userDataProtection
{
public:
    userDataProtection() = delete;

    // The protected form of `plain`; an empty text stays empty. Returns false (and
    // leaves *out alone) when no key can be had; the plain text is then not to be
    // stored.
    static bool protect(const QString &plain, QString *out);
    // True when `text` carries the protected form's tag.
    static bool isProtected(const QString &text);
    // The plain text of a protected form. False when `text` is not protected or does
    // not open with this user's key (another user's, a changed key, a damaged text).
    static bool unprotect(const QString &text, QString *plain);

    static QString keyFilePath();
};
