// Counts the test program's heap allocations: malloc and its whole family, and every
// form of operator new, are replaced in this program and counted. Allocations made
// while the plugin is inside one of its Windows calls are counted apart: there the
// native stand-in runs (its registry keeps std::string keys, its loader calls dlopen),
// just as Windows itself allocates inside RegOpenKeyExA or LoadLibraryA.
#ifndef TESTS_ALLOCATION_COUNTING_ALLOCATOR_H
#define TESTS_ALLOCATION_COUNTING_ALLOCATOR_H

struct AllocationCounts {
  long allocations = 0;          // outside the Windows calls: the plugin's own
  long releases = 0;             // frees and deletes of a block, outside the Windows calls
  long platformAllocations = 0;  // inside the Windows calls
  long platformCalls = 0;        // Windows calls made
};

AllocationCounts CurrentAllocationCounts();
AllocationCounts operator-(const AllocationCounts& after, const AllocationCounts& before);

// Marks a Windows call for as long as it lives; the calls' forwarders hold one.
class PlatformCallScope {
 public:
  PlatformCallScope();
  ~PlatformCallScope();
  PlatformCallScope(const PlatformCallScope&) = delete;
  PlatformCallScope& operator=(const PlatformCallScope&) = delete;
};

// Under valgrind, whose memcheck takes over this program's allocator, nothing can be
// counted.
bool AllocatorTakenOverByValgrind();

// The counts that call() brings about.
template <typename Call>
AllocationCounts CountDuring(Call call) {
  const AllocationCounts before = CurrentAllocationCounts();
  call();
  return CurrentAllocationCounts() - before;
}

#endif
