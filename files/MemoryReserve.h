#pragma once

// Room kept for reading a file when memory runs out.
//
// Much of what reading a file allocates cannot pass a failure on: Qt's hash tables, for one, end
// the program when an allocation inside them fails. So while a file is read, a reserve of memory
// is held: an allocation that fails gives the reserve back and is tried again, and succeeds; the
// reader finds the reserve spent at its next line and stops with a message naming the file, so
// that the program goes on. An allocation that fails with no reserve left throws std::bad_alloc,
// which the error trap tells as "Out of memory".
namespace MemoryReserve {

// Holds the reserve again when it was spent (and can be had) and forgets that it was.
void Hold();
// Whether an allocation has spent the reserve since it was last held.
bool Spent();
// What a failed allocation does, as the allocator calls it: gives the reserve back, or throws
// std::bad_alloc when there is none.
void OnAllocationFailure();

}  // namespace MemoryReserve
