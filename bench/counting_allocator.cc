// SPDX-License-Identifier: GPL-3.0-or-later

#include "counting_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace orvane::bench {
namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> counted_blocks{0};
std::atomic<int64_t> counted_usable{0};
std::atomic<int64_t> peak_heap{0};

// sign is 1 or -1. Heap bytes are recomputed from the updated totals: on a 64-bit target, 2 blocks
// with 48 usable bytes in all give 48 + 2 × 8 = 64. A failed compare_exchange reloads peak, so the
// loop ends once peak_heap is at least heap.
void Count(void* block, int64_t sign) {
  const int64_t blocks =
      counted_blocks.fetch_add(sign, std::memory_order_relaxed) + sign;
  const int64_t usable = sign * static_cast<int64_t>(malloc_usable_size(block));
  const int64_t heap =
      counted_usable.fetch_add(usable, std::memory_order_relaxed) + usable +
      blocks * HeapCount::kBlockHeader;
  int64_t peak = peak_heap.load(std::memory_order_relaxed);
  while (heap > peak && !peak_heap.compare_exchange_weak(
                            peak, heap, std::memory_order_relaxed)) {
  }
}

void* Allocate(size_t size) {
  // operator new must return a unique pointer for size 0.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) Count(block, 1);
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  // A block allocated before StartHeapCount but freed while counting is subtracted too, which can
  // push the balance below zero.
  if (counting.load(std::memory_order_relaxed)) Count(block, -1);
  std::free(block);
}

}  // namespace

void StartHeapCount() {
  // The totals are zeroed before counting turns on, so no Count adds to the previous run's
  // figures.
  counted_blocks = 0;
  counted_usable = 0;
  peak_heap = 0;
  counting = true;
}

HeapCount StopHeapCount() {
  counting = false;
  HeapCount count;
  count.blocks = counted_blocks;
  count.usable_bytes = counted_usable;
  count.peak_heap_bytes = peak_heap;
  return count;
}

int64_t HeapInUse() { return static_cast<int64_t>(mallinfo2().uordblks); }

}  // namespace orvane::bench

// The replaced global allocation functions. Over-aligned requests keep the
// library's own functions, which the code under measurement does not use.
void* operator new(size_t size) { return orvane::bench::Allocate(size); }
void* operator new[](size_t size) { return orvane::bench::Allocate(size); }
// The nothrow form turns bad_alloc into a null return.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return orvane::bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  // Forwards to the nothrow scalar form and shares its failure handling.
  return operator new(size, std::nothrow);
}
void operator delete(void* block) noexcept { orvane::bench::Free(block); }
void operator delete[](void* block) noexcept { orvane::bench::Free(block); }
void operator delete(void* block, size_t) noexcept {
  orvane::bench::Free(block);
}
void operator delete[](void* block, size_t) noexcept {
  orvane::bench::Free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  orvane::bench::Free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  orvane::bench::Free(block);
}
