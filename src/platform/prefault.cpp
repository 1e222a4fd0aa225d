#include "platform/prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace qv {

// Only whole pages inside the range are populated; a range that covers no whole page does nothing.
void prefaultForWrite(void *data, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Start rounded up, end rounded down: with 4096-byte pages, data 0x1010 and 0x3000 bytes give
    // the pages from 0x2000 to 0x4000.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace qv
