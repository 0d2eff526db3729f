#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder whose name is not valid UTF-8 ("结果" in GBK, as an older system named it), made in
// a temporary folder and removed with what it holds when it goes. Qt cannot spell such a name
// as text and back, so it is handled as the system's bytes.
class ByteNamedFolder {
public:
    ByteNamedFolder();
    ~ByteNamedFolder();
    ByteNamedFolder(const ByteNamedFolder&) = delete;
    ByteNamedFolder& operator=(const ByteNamedFolder&) = delete;

    bool isValid() const { return m_made; }
    // Makes it the program's current folder until it goes.
    bool enter();
    // The folder's path as the system spells it.
    const QByteArray& path() const { return m_path; }
    // The names in the folder, sorted ("." and ".." left out).
    QList<QByteArray> names() const;
    // A file's bytes below the folder, or "<unreadable>".
    QByteArray read(const QByteArray& name) const;
    bool write(const QByteArray& name, const QByteArray& bytes) const;

private:
    QTemporaryDir m_top;
    QByteArray m_path;
    bool m_made = false;
    QString m_left; // the current folder before enter()
};
