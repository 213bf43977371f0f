#include "runtime/large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace rt {

void AskForLargePages(std::string& text) {
  constexpr std::uintptr_t kLargePage = 2u << 20;
  if (text.capacity() < 4 * kLargePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(text.data());
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + text.capacity()) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace rt
