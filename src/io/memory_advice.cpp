#include "io/memory_advice.h"

#include <sys/mman.h>

#include <cstdint>

void advise_huge_pages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // Huge pages sit at multiples of their size; only the whole ones inside the buffer are asked for.
  constexpr std::uintptr_t HUGE_PAGE = 2 * 1024 * 1024;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
  const std::uintptr_t end = (start + size) & ~(HUGE_PAGE - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}
