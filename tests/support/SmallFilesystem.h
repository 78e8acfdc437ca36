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
    // Mounted over an existing folder instead of a temporary one (what the folder held
    // shows again once the object is gone).
    SmallFilesystem(int kilobytes, const QString &mountOn);
    ~SmallFilesystem();
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_mountPoint; }

    // Takes every free byte with a filler file; true when nothing is left.
    bool fill();
    // Fills up, then gives back `pages` pages of 4096 bytes: exactly that much room is left.
    bool fillLeaving(int pages);
    // Gives the filler's bytes back.
    void release();

private:
    void mount(int kilobytes);
    QString fillerPath() const;

    QTemporaryDir m_dir;
    QString m_mountPoint;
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
