#pragma once

#include "classplan/plan.h"
#include "planning/bytesink.h"

namespace cli {

enum class ListingEncoding {
    Utf8Lf,  // for terminals and scripts
    GbkCrLf, // what saving the result list writes
};

// Writes the lines the result list holds once the plan has run on an empty list: the header
// lines, every range line and the closing empty line where the listing has one, each followed
// by a line end. Returns false, writing nothing, when this Qt cannot encode GBK.
bool writeListing(const classplan::Plan& plan, ListingEncoding encoding, planning::ByteSink& out);

} // namespace cli
