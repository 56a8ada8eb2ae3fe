/*
 * Opens a shared library, resolves functions in it by name and releases it, with the platform's
 * own calls kept in three small helpers. The constructor either ends with a loaded library or
 * throws, and a move leaves the source with a null handle, so each successful load is released
 * once. Function pointers obtained through Address must not be called after Close or the
 * destructor has run.
 */
#include "dynamic_library.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

void* OpenLibrary(const std::string& path) {
#if defined(_WIN32)
  return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
#else
  // RTLD_NOW makes an unresolved symbol fail the load here instead of at some later call.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

void CloseLibrary(void* handle) {
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle));
#else
  dlclose(handle);
#endif
}

void (*LookUp(void* handle, const char* name))() {
  void (*function)() = nullptr;
#if defined(_WIN32)
  FARPROC address = GetProcAddress(static_cast<HMODULE>(handle), name);
  function = reinterpret_cast<void (*)()>(reinterpret_cast<void*>(address));
#else
  void* address = dlsym(handle, name);
  std::memcpy(&function, &address, sizeof function);
#endif
  return function;
}

}  // namespace

DynamicLibrary::DynamicLibrary(const std::string& path) : handle_(OpenLibrary(path)), path_(path) {
  if (handle_ == nullptr) throw std::runtime_error("cannot load " + path);
}

DynamicLibrary::~DynamicLibrary() { Close(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), path_(std::move(other.path_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    // The library held so far must be released before its handle is overwritten.
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

void DynamicLibrary::Close() {
  if (handle_ != nullptr) CloseLibrary(handle_);
  handle_ = nullptr;
}

DynamicLibrary::GenericFunction DynamicLibrary::Address(const char* name, bool required) const {
  GenericFunction function = handle_ != nullptr ? LookUp(handle_, name) : nullptr;
  if (function == nullptr && required) {
    throw std::runtime_error(std::string("no ") + name + " in " + path_);
  }
  return function;
}
