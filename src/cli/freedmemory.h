#pragma once

namespace cli {

// From now on, memory the program frees stays with it for what it takes next, instead of going
// back to the system to be faulted in afresh, a page at a time. Reading a large plan file frees
// the parsed text before the plan is made, whose pieces then take its room: the faults cost
// more than the reading. Small requests are left as they are, so that a listing streamed in
// flat memory stays as small as ever.
void keepFreedMemory();

} // namespace cli
