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

    bool mounted() const { return mounted_; }
    QString error() const { return error_; }
    // Fills the disk with a file of this name until a write is refused.
    void fill(const QString& fileName) const;

private:
    QString folder_;
    bool mounted_ = false;
    QString error_;
};
