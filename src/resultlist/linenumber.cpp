/*
 * Prints the type name around the value, so LineCount(3) and LineNumber(3) stay distinct; the
 * saver restores the caller's spacing.
 */
#include "resultlist/linenumber.h"

#include <QDebug>

namespace resultlist {

QDebug operator<<(QDebug debug, LineCount count) {
    const QDebugStateSaver saver(debug);
    return debug.nospace() << "LineCount(" << count.get() << ')';
}

QDebug operator<<(QDebug debug, LineNumber line) {
    const QDebugStateSaver saver(debug);
    return debug.nospace() << "LineNumber(" << line.get() << ')';
}

} // namespace resultlist
