// Calls a plugin object's operations the way a host built with Microsoft's C++ ABI
// does: through the virtual table by slot index, with the PluginObject handle taken
// back to the object's address. For programs built with another C++ ABI (MinGW's g++)
// that drive the release DLL; they must never call it through a C++ class declaration.
#ifndef TOOLS_MSVC_HOST_MSVC_PLUGIN_CALLS_H
#define TOOLS_MSVC_HOST_MSVC_PLUGIN_CALLS_H

#include <cstddef>
#include <cstdint>

namespace msvc_host {

// Virtual-table slots under Microsoft's ABI: the destructor takes one slot (the scalar
// deleting destructor), and the operations follow in declaration order.
enum Slot : std::size_t {
  kDeletingDestructor = 0,
  kBeginPlugin,
  kEndPlugin,
  kHostNoticeA,
  kHostNoticeB,
  kHostNoticeC,
  kHostNoticeD,
  kEnterActive,
  kExitActive,
  kHostQueryA,
  kHostNoticeE,
  kHostIntegerQuery,
  kHostNoticeF,
  kWantsViewInfo,
  kUpdateViewInfo,
  kHostQueryB,
  kProvidesInputs,
  kUpdateInputs,
  kEnableInputs,
  kDisableInputs,
  kReadControl,
  kHostQueryC,
  kHostNoticeG,
  kSlotCount
};

// Under Microsoft's ABI the empty PluginObject base lies right after the vtable pointer.
constexpr std::ptrdiff_t kPluginObjectOffset = 8;

// The host's view record as the plugin reads it: the window handle at byte 96.
struct ViewInfoRecord {
  unsigned char hostFields[96];
  void* windowHandle;
};
static_assert(offsetof(ViewInfoRecord, windowHandle) == 96, "window handle at byte 96");

inline void* ObjectFromHandle(void* handle) {
  return handle == nullptr ? nullptr : static_cast<char*>(handle) - kPluginObjectOffset;
}

template <typename Function>
Function SlotFunction(void* object, std::size_t slot) {
  void* const* table = *static_cast<void* const* const*>(object);
  return reinterpret_cast<Function>(table[slot]);
}

// The x64 calling convention is the same for both compilers: the object in the first
// argument register, then the arguments.
inline void CallVoid(void* handle, Slot slot) {
  void* object = ObjectFromHandle(handle);
  SlotFunction<void (*)(void*)>(object, slot)(object);
}

inline bool CallBool(void* handle, Slot slot) {
  void* object = ObjectFromHandle(handle);
  return SlotFunction<bool (*)(void*)>(object, slot)(object);
}

inline int CallInt(void* handle, Slot slot) {
  void* object = ObjectFromHandle(handle);
  return SlotFunction<int (*)(void*)>(object, slot)(object);
}

inline void UpdateViewInfo(void* handle, const ViewInfoRecord& info) {
  void* object = ObjectFromHandle(handle);
  SlotFunction<void (*)(void*, const ViewInfoRecord*)>(object, kUpdateViewInfo)(object, &info);
}

inline void UpdateInputs(void* handle, double elapsedTime) {
  void* object = ObjectFromHandle(handle);
  SlotFunction<void (*)(void*, double)>(object, kUpdateInputs)(object, elapsedTime);
}

inline bool ReadControl(void* handle, const char* name, double& value) {
  void* object = ObjectFromHandle(handle);
  return SlotFunction<bool (*)(void*, const char*, double*)>(object, kReadControl)(object, name,
                                                                                   &value);
}

}  // namespace msvc_host

#endif
