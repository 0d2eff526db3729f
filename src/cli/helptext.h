#pragma once

#include <QByteArray>

// tavrel-plan --help: the usage in Chinese, then in English (UTF-8).
QByteArray helpText();

// tavrel-plan --version.
QByteArray versionText();
