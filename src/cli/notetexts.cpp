#include "cli/notetexts.h"

#include "ip/texts.h"

namespace cli::texts {

UsageError classPlanNote(const QString& classNetwork, const QString& block,
                         const QString& command) {
    return {QStringLiteral("按类别划分的是整个类别网络 %1，地址中其后各段不起作用；要划分 %2，"
                           "请用 %3")
                .arg(classNetwork, block, command),
            QStringLiteral("a class plan divides the whole class network %1 and takes nothing "
                           "from the octets after it; %3 splits %2")
                .arg(classNetwork, block, command)};
}

UsageError hostPartNote(const QString& given, const ip::Block& planned) {
    const ip::Wording wording = ip::texts::hostPartSet(given, planned);
    return {wording.chinese, wording.english};
}

} // namespace cli::texts
