#pragma once

#include "resultlist/linenumber.h"

#include <QStringView>

namespace resultlist {

class LineSource;

// What ResultDocument::visit() hands out: each literal line as text, each piece of a generated
// run as its source and line range, so a reader never learns how the lines are stored and never
// makes the document build text it does not need. Each call returns false to end the walk.
class LineVisitor {
public:
    virtual ~LineVisitor() = default;
    // Caret line `line`, held as text; the view lives for this call only.
    virtual bool literal(LineNumber line, QStringView text) = 0;
    // Caret lines line .. line + count - 1 are lines first .. first + count - 1 of `source`.
    virtual bool generated(LineNumber line, const LineSource& source, LineNumber first,
                           LineCount count) = 0;
};

} // namespace resultlist
