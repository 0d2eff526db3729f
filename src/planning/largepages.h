#pragma once

#include <cstddef>

namespace planning {

// Asks the system to back the whole large pages inside [data, data + bytes) with large pages
// (Linux's transparent huge pages, where they are enabled "always" or "madvise"): an array of
// a million pieces or needs, filled once, then costs a few hundred page faults instead of tens
// of thousands, which on a loaded or virtual machine take most of the time of filling it.
// What the memory holds is unchanged; for less than a large page, or elsewhere, nothing is
// done. Call it before the memory is first written.
void preferLargePages(const void* data, std::size_t bytes);

} // namespace planning
