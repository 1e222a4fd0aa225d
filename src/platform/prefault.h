#pragma once
// Makes the pages of freshly allocated memory ready in one call, before it
// is written: a first write to each page on its own costs a fault per page,
// which on some machines is many times the cost of writing the page.
#include <cstddef>

namespace qv {

// Readies the whole pages inside [data, data + bytes) for writing. A hint:
// where the system cannot, the pages are made on first write as usual.
void prefaultForWrite(void *data, std::size_t bytes);

} // namespace qv
