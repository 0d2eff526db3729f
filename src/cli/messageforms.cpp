/*
 * Builds finished texts for standard error. Each function returns whole lines, led by the
 * program's name and closed by a line feed, so that a caller need only convert and write them.
 */
#include "cli/messageforms.h"

namespace cli::texts {

namespace {

// What stands before each message on standard error.
QString messageLead() {
    return QStringLiteral("tavrel-plan: ");
}

// Each line of the text after messageLead().
QString led(const QString& text) {
    // "a\nb" becomes two led lines. A line feed at the end of the text would leave a lead with
    // nothing after it, so callers add theirs after led().
    QString lines = text;
    return messageLead() + lines.replace(QLatin1Char('\n'), QLatin1Char('\n') + messageLead());
}

} // namespace

QString usageMessage(const UsageError& error) {
    return led(error.chinese) + QLatin1Char('\n') + led(error.english) +
           QStringLiteral("\n请运行 tavrel-plan --help 查看用法。Try 'tavrel-plan --help'.\n");
}

QString noteMessage(const UsageError& note) {
    return led(QStringLiteral("注意：") + note.chinese) + QLatin1Char('\n') +
           led(QStringLiteral("note: ") + note.english) + QLatin1Char('\n');
}

QString cannotWriteMessage(const QString& reason) {
    // %1 stands twice in the text, and the one arg() fills both.
    return messageLead() +
           QStringLiteral("无法写出结果：%1 (cannot write the output: %1)\n").arg(reason);
}

QString noGbkMessage() {
    return messageLead() + QStringLiteral("此 Qt 不能编码 GBK (this Qt cannot encode GBK)\n");
}

QString cannotReadMessage(const QString& reason) {
    return messageLead() +
           QStringLiteral("无法读取标准输入：%1 (cannot read the standard input: %1)\n")
               .arg(reason);
}

} // namespace cli::texts
