#pragma once

#include <atomic>
#include <cstddef>

// A block of memory set aside for when memory runs out. Held, it is never written: it takes room
// in the process's address space (what a limit such as `ulimit -v` counts) but hardly any of the
// machine's memory. Given back, that room serves what has to be done about the shortage: a
// reader's clean stop, the error trap's message and log entry.
//
// Taken and given back with malloc and free, never with operator new, so that taking it never
// calls the program's new handler.
class SpareMemory {
 public:
  // A block of `most` bytes, or when that cannot be had as much as can down to `least`.
  constexpr SpareMemory(std::size_t most, std::size_t least) : most_(most), least_(least) {}
  SpareMemory(const SpareMemory&) = delete;
  SpareMemory& operator=(const SpareMemory&) = delete;

  // Takes the block when none is held.
  void Hold();
  // Gives the block back: false when none was held.
  bool Release();

 private:
  std::atomic<void*> block_{nullptr};
  std::size_t most_;
  std::size_t least_;
};
