#pragma once

#include "resultlist/textposition.h"

// A place in the list as test tables write it: caret line `line` (from 0), column `column`.
inline resultlist::TextPosition at(qint64 line, int column) {
    return {resultlist::LineNumber(line), column};
}
