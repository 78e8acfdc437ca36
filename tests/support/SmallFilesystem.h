#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A small filesystem that a test can fill up for real: a size-limited tmpfs mounted on
// a temporary folder while the object lives. Mounting needs root; without it the object
// is not mounted and REQUIRE_SMALL_FILESYSTEM skips the test (or fails it under CI=true,
// where every test must run).
class SmallFilesystem
{
public:
    explicit SmallFilesystem(int kilobytes = 256);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_dir.path(); }

    // Takes every free byte with a filler file; true when nothing is left.
    bool fill();
    // Gives the filler's bytes back.
    void release();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

#define REQUIRE_SMALL_FILESYSTEM(fs)                                                               \
    do {                                                                                           \
        if (!(fs).isMounted()) {                                                                   \
            if (qgetenv("CI") == "true")                                                           \
                FAIL() << "CI=true but no small filesystem: " << (fs).whyNot().toStdString();      \
            GTEST_SKIP() << "no small filesystem to fill (" << (fs).whyNot().toStdString()         \
                         << "); run the tests as root";                                            \
        }                                                                                          \
    } while (0)
