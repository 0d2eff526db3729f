/*
 * Makes a folder under a temporary one and reaches it and its files through POSIX calls on raw
 * bytes, since a QString path could not carry the name. The destructor undoes this in order: it
 * leaves the folder, unlinks the files and removes the folder, before m_top deletes its parent.
 * Only plain files are expected inside, as unlink does not remove folders.
 */
#include "bytenamedfolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ByteNamedFolder::ByteNamedFolder()
    : m_path(QFile::encodeName(m_top.path()) + QByteArray::fromHex("2fbde1b9fb")) {
    m_made = m_top.isValid() && ::mkdir(m_path.constData(), 0755) == 0;
}

ByteNamedFolder::~ByteNamedFolder() {
    if (!m_left.isEmpty())
        QDir::setCurrent(m_left);
    for (const QByteArray& name : names())
        ::unlink((m_path + '/' + name).constData());
    ::rmdir(m_path.constData());
}

bool ByteNamedFolder::enter() {
    m_left = QDir::currentPath();
    return ::chdir(m_path.constData()) == 0;
}

QList<QByteArray> ByteNamedFolder::names() const {
    QList<QByteArray> names;
    if (DIR* entries = ::opendir(m_path.constData())) {
        while (const dirent* entry = ::readdir(entries)) {
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names << entry->d_name;
        }
        ::closedir(entries);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray ByteNamedFolder::read(const QByteArray& name) const {
    // QFile takes over an open descriptor, so the name never passes through its text conversion.
    const int fd = ::open((m_path + '/' + name).constData(), O_RDONLY | O_CLOEXEC);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return QByteArrayLiteral("<unreadable>");
    }
    return file.readAll();
}

bool ByteNamedFolder::write(const QByteArray& name, const QByteArray& bytes) const {
    const int fd =
        ::open((m_path + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    // close comes first in the condition, so the descriptor is released even after a short write.
    return ::close(fd) == 0 && written;
}
