#pragma once

#include <QString>

// A small file system of its own (a 64 KiB tmpfs), mounted on a folder of the test and
// unmounted when it goes. Mounting needs root; where it is not allowed, mounted() is false
// and error() says why.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }
    // Fills the disk with a file of this name until a write is refused.
    void fill(const QString& fileName) const;

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};
