// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane::bench {

// The benchmark program replaces the global operator new and delete so that
// the memory a data structure holds can be counted. Counting is off by
// default, so that timed benchmarks pay only one relaxed load per call.
//
// While counting is on, every block allocated is added and every block
// freed is subtracted. Measure work that frees only what it allocated
// itself, such as building a tree from nothing; the heap's own figure
// (HeapInUse) cross-checks the count.

// What the heap holds of the blocks counted.
struct HeapCount {
  int64_t blocks = 0;
  // The usable bytes of those blocks: what malloc handed out, which is the
  // requested size rounded up to the allocator's granularity.
  int64_t usable_bytes = 0;
  // usable_bytes plus the allocator's header of each block: the memory the
  // blocks take from the heap.
  int64_t heap_bytes() const { return usable_bytes + blocks * kBlockHeader; }
  // The most heap_bytes() reached at any moment while counting: the peak
  // of the work measured, temporary blocks included.
  int64_t peak_heap_bytes = 0;

  static constexpr int64_t kBlockHeader = sizeof(size_t);
};

// Starts counting from zero.
void StartHeapCount();

// Stops counting and returns the balance since StartHeapCount.
HeapCount StopHeapCount();

// The bytes the C heap has handed out and not got back (glibc's mallinfo2
// uordblks): an independent view of the same memory.
int64_t HeapInUse();

}  // namespace orvane::bench
