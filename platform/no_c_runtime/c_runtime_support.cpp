// The pieces of a C runtime that the compiler and the linker ask for, for the DLL
// that is linked without one. The compiler emits calls to memset and memcpy for
// zeroed and copied records; the linker wants _fltused once floating point is used.
// This file is compiled without builtins, so neither loop turns back into a call to
// the function it defines.
#include <cstddef>

extern "C" {

int _fltused = 0;

void* memset(void* destination, int value, std::size_t count) {
  unsigned char* bytes = static_cast<unsigned char*>(destination);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(value);
  return destination;
}

void* memcpy(void* destination, const void* source, std::size_t count) {
  unsigned char* to = static_cast<unsigned char*>(destination);
  const unsigned char* from = static_cast<const unsigned char*>(source);
  for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
  return destination;
}

}  // extern "C"
