// The global allocation operators over the process heap, for the DLL that is linked
// without a C runtime. A failed allocation leaves as std::bad_alloc, never as null.
#include <cstddef>

#include "platform/win32_api.h"
#include "platform/no_c_runtime/msvc_bad_alloc.h"

void* operator new(std::size_t size) {
  // A zero-byte request still yields a distinct object.
  void* memory = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size);
  if (memory == nullptr) RaiseBadAlloc();
  return memory;
}

void operator delete(void* memory) noexcept {
  if (memory != nullptr) HeapFree(GetProcessHeap(), 0, memory);
}
