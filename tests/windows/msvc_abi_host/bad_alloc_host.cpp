// Loads the release DLL, makes the process heap refuse the plugin's allocation by
// redirecting the DLL's import of HeapAlloc, and calls CreatePluginObject the way a
// host built with Microsoft's compiler does. The exit code tells what reached the host:
// 0 when catch (std::bad_alloc&) and then catch (std::exception&) caught it with its
// message, another value naming the first thing that went wrong.
#include <windows.h>

#include "import_patch.h"

// The standard exception classes as Microsoft's C++ library declares them; only their
// decorated names and layout matter to the catch clauses below.
namespace std {
class exception {
 public:
  virtual ~exception();
  virtual const char* what() const;

 private:
  const char* message_;
  bool ownsMessage_;
};
class bad_alloc : public exception {};
}  // namespace std

extern "C" const void* const HostTypeInfoVirtualTable[1] = {nullptr};

namespace {

enum Outcome : UINT {
  kCaught = 0,
  kNoPluginPath = 10,
  kPluginNotLoaded,
  kNoCreateFunction,
  kNoDestroyFunction,
  kCreateFailedBeforePatch,
  kHeapAllocNotImported,
  kReturnedNull,
  kReturnedObject,
  kWrongMessage,
  kCaughtByOtherClause,
  kNotCaughtAsException,
};

LPVOID WINAPI RefusingHeapAlloc(HANDLE, DWORD, SIZE_T) { return nullptr; }

using CreateFunction = void* (*)();
using DestroyFunction = void (*)(void*);

template <typename Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Calls create under catch (Caught&); any other exception gives otherwise.
template <typename Caught>
Outcome CatchAs(CreateFunction create, Outcome otherwise) {
  try {
    return create() == nullptr ? kReturnedNull : kReturnedObject;
  } catch (Caught& failure) {
    return lstrcmpA(failure.what(), "bad allocation") == 0 ? kCaught : kWrongMessage;
  } catch (...) {
    return otherwise;
  }
}

Outcome Run() {
  char path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("TRACKIR_PLUGIN_DLL", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return kNoPluginPath;
  HMODULE plugin = LoadLibraryA(path);
  if (plugin == nullptr) return kPluginNotLoaded;
  const CreateFunction create = Export<CreateFunction>(plugin, "CreatePluginObject");
  if (create == nullptr) return kNoCreateFunction;
  const DestroyFunction destroy = Export<DestroyFunction>(plugin, "DestroyPluginObject");
  if (destroy == nullptr) return kNoDestroyFunction;

  // With the heap working, creation succeeds.
  void* handle = create();
  if (handle == nullptr) return kCreateFailedBeforePatch;
  destroy(handle);

  if (PatchImport(plugin, "KERNEL32.dll", "HeapAlloc",
                  reinterpret_cast<void*>(&RefusingHeapAlloc)) == nullptr) {
    return kHeapAllocNotImported;
  }
  const Outcome asBadAlloc = CatchAs<std::bad_alloc>(create, kCaughtByOtherClause);
  if (asBadAlloc != kCaught) return asBadAlloc;
  return CatchAs<std::exception>(create, kNotCaughtAsException);
}

}  // namespace

extern "C" void HostMain() { ExitProcess(Run()); }
