#include "MemoryReserve.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace MemoryReserve {

namespace {

// Enough for what a reader allocates between two lines, even the table of a large hash growing;
// when that much cannot be had, as much down to a megabyte. Never written, so it takes address
// space but no memory.
constexpr std::size_t kReserveBytes = std::size_t{8} << 20;
constexpr std::size_t kLeastReserveBytes = std::size_t{1} << 20;

std::atomic<void*> reserve{nullptr};
std::atomic<bool> spent{false};

}  // namespace

void Hold() {
  std::set_new_handler(OnAllocationFailure);
  for (std::size_t bytes = kReserveBytes; reserve.load() == nullptr && bytes >= kLeastReserveBytes; bytes /= 2) {
    reserve.store(std::malloc(bytes));
  }
  spent.store(false);
}

bool Spent() { return spent.load(std::memory_order_relaxed); }

void OnAllocationFailure() {
  void* held = reserve.exchange(nullptr);
  if (held == nullptr) throw std::bad_alloc();
  std::free(held);
  spent.store(true);
}

}  // namespace MemoryReserve
