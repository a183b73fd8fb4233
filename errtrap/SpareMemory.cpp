/*
 * Holds one spare block through an atomic pointer, so that racing holds keep a single block and
 * racing releases free it once.
 */
#include "SpareMemory.h"

#include <cstdlib>

void SpareMemory::Hold() {
  // Halves the size after each refused malloc, down to least: 8 MB most and 256 KB least try six
  // sizes, then give up.
  for (std::size_t bytes = most_; block_.load() == nullptr && bytes >= least_; bytes /= 2) {
    void* taken = std::malloc(bytes);
    void* none = nullptr;
    // Another thread that held it meanwhile keeps its own.
    if (taken != nullptr && !block_.compare_exchange_strong(none, taken)) std::free(taken);
  }
}

bool SpareMemory::Release() {
  void* held = block_.exchange(nullptr);
  if (held == nullptr) return false;
  std::free(held);
  return true;
}
