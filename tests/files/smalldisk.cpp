/*
 * Sets up a tiny disk for a test by creating the folder and mounting a tmpfs on it, fills it until
 * writes fail, and detaches it again if the mount had succeeded.
 */
#include "smalldisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

SmallDisk::SmallDisk(const QString& folder) : m_folder(folder) {
    QDir().mkpath(folder);
    m_mounted = mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                      "size=64k,mode=0755") == 0;
    if (!m_mounted)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk() {
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::fill(const QString& fileName) const {
    QFile filler(m_folder + QLatin1Char('/') + fileName);
    // Unbuffered, so that a refused write is seen by the loops below and not later at a flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    // Whatever is left is smaller than a block.
    while (filler.write("f", 1) > 0) {
    }
}
