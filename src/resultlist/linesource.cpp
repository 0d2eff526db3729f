#include "resultlist/linesource.h"

namespace resultlist {

int LineSource::writeAscii(qint64, char*) const {
    return -1;
}

} // namespace resultlist
