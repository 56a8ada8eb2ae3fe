// glibc lets a program replace malloc: the library's own calls then come here too,
// and its allocator stays reachable under its __libc_ names.
#include "counting_allocator.h"

#include <valgrind/valgrind.h>

#include <cerrno>
#include <cstddef>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* block);
}

namespace {

// Plain counters: constant-initialised, so they are ready before any constructor runs.
AllocationCounts counts;
int platformCallDepth = 0;

void* Counted(void* block) {
  if (platformCallDepth > 0) {
    ++counts.platformAllocations;
  } else {
    ++counts.allocations;
  }
  return block;
}

void Release(void* block) {
  if (block != nullptr && platformCallDepth == 0) ++counts.releases;
  __libc_free(block);
}

void* NewBlock(std::size_t size) {
  void* block = Counted(__libc_malloc(size != 0 ? size : 1));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* NewAlignedBlock(std::size_t size, std::align_val_t alignment) {
  void* block = Counted(__libc_memalign(static_cast<std::size_t>(alignment), size != 0 ? size : 1));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

AllocationCounts CurrentAllocationCounts() { return counts; }

bool AllocatorTakenOverByValgrind() { return RUNNING_ON_VALGRIND != 0; }

AllocationCounts operator-(const AllocationCounts& after, const AllocationCounts& before) {
  AllocationCounts difference;
  difference.allocations = after.allocations - before.allocations;
  difference.releases = after.releases - before.releases;
  difference.platformAllocations = after.platformAllocations - before.platformAllocations;
  difference.platformCalls = after.platformCalls - before.platformCalls;
  return difference;
}

PlatformCallScope::PlatformCallScope() {
  ++platformCallDepth;
  ++counts.platformCalls;
}

PlatformCallScope::~PlatformCallScope() { --platformCallDepth; }

extern "C" {

void* malloc(std::size_t size) noexcept { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) noexcept {
  return Counted(__libc_calloc(count, size));
}
void* realloc(void* block, std::size_t size) noexcept {
  return Counted(__libc_realloc(block, size));
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return Counted(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return Counted(__libc_memalign(alignment, size));
}
void* valloc(std::size_t size) noexcept { return Counted(__libc_valloc(size)); }
void* pvalloc(std::size_t size) noexcept { return Counted(__libc_pvalloc(size)); }
int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
  void* block = Counted(__libc_memalign(alignment, size));
  if (block == nullptr) return ENOMEM;
  *result = block;
  return 0;
}
void free(void* block) noexcept { Release(block); }

}  // extern "C"

void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(__libc_malloc(size != 0 ? size : 1));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Counted(__libc_malloc(size != 0 ? size : 1));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return NewAlignedBlock(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return NewAlignedBlock(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Counted(__libc_memalign(static_cast<std::size_t>(alignment), size != 0 ? size : 1));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return Counted(__libc_memalign(static_cast<std::size_t>(alignment), size != 0 ? size : 1));
}

void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
