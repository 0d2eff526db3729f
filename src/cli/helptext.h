#pragma once

#include <QByteArray>

// What tavrel-plan --help and --version write.
namespace cli::texts {

// The usage of both forms, every option, the exit statuses and examples, in Chinese and then in
// English.
QByteArray helpText();

QByteArray versionText();

} // namespace cli::texts
