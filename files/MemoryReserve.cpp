#include "MemoryReserve.h"

#include "SpareMemory.h"

#include <atomic>
#include <new>

namespace MemoryReserve {

namespace {

// Enough for what a reader allocates between two lines, even the table of a large hash growing;
// when that much cannot be had, as much down to a megabyte.
SpareMemory reserve(std::size_t{8} << 20, std::size_t{1} << 20);
std::atomic<bool> spent{false};

}  // namespace

void Hold() {
  std::set_new_handler(OnAllocationFailure);
  reserve.Hold();
  spent.store(false);
}

bool Spent() { return spent.load(std::memory_order_relaxed); }

void OnAllocationFailure() {
  if (!reserve.Release()) throw std::bad_alloc();
  spent.store(true);
}

}  // namespace MemoryReserve
