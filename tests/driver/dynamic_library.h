// Loading a shared library by full path and looking up its functions, for test
// programs on either platform (the plugin itself goes through the Win32 seam).
#ifndef TESTS_DRIVER_DYNAMIC_LIBRARY_H
#define TESTS_DRIVER_DYNAMIC_LIBRARY_H

#include <string>

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  explicit DynamicLibrary(const std::string& path);
  ~DynamicLibrary();
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  void Close();

  // The named function, or null. Throws std::runtime_error when required and missing.
  template <typename Function>
  Function Find(const char* name, bool required = true) const {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Address(name, required)));
  }

 private:
  using GenericFunction = void (*)();
  GenericFunction Address(const char* name, bool required) const;

  void* handle_ = nullptr;
  std::string path_;
};

#endif
