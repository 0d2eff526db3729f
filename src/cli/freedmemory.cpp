#include "cli/freedmemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace cli {

void keepFreedMemory() {
#ifdef __GLIBC__
    // Blocks up to 32 MiB from the heap, which keeps what is freed up to 128 MiB.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

} // namespace cli
