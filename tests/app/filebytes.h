#pragma once

#include <QByteArray>
#include <QString>

// A file's whole content, or "<unreadable>" when it cannot be opened.
QByteArray readFile(const QString& path);
// Makes the bytes the file's whole content; false when that failed.
bool writeFile(const QString& path, const QByteArray& bytes);
