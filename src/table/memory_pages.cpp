/*
 * Rounds the range inward to whole 2 MiB boundaries and advises huge pages there.
 */
#include "table/memory_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace rovenda::table {

void adviseLargePages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // First boundary at or after start, last at or before the end: start 0x1FF000 with 4 MiB gives
  // 0x200000 to 0x400000.
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace rovenda::table
