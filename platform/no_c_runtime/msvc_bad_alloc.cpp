#include "platform/no_c_runtime/msvc_bad_alloc.h"

#include <cstdint>

#include "platform/win32_api.h"

// The linker's symbol for the first byte of this image: the base that the throw
// records' image-relative offsets count from.
extern "C" const char __ImageBase;

namespace {

// A C++ exception under Microsoft's ABI: the exception code ("msc" with the error bits),
// then the protocol version, the thrown object, its throw record and the image base.
constexpr DWORD kMsvcCppExceptionCode = 0xE06D7363u;
constexpr ULONG_PTR kMsvcExceptionMagic = 0x19930520u;
constexpr unsigned kCatchableIsStdBadAlloc = 0x10u;

// The object as Microsoft's std::bad_alloc lays it out: a virtual-table pointer, then
// the message and whether the exception owns (and frees) it.
struct BadAllocObject;

struct BadAllocVirtualTable {
  void* (*deletingDestructor)(BadAllocObject* self, unsigned flags);
  const char* (*what)(const BadAllocObject* self);
};

struct BadAllocObject {
  const BadAllocVirtualTable* virtualTable;
  const char* message;
  bool ownsMessage;
};

// The thrown object lives in the raising frame, and its message is a constant, so
// destroying it frees nothing.
void* DestroyBadAlloc(BadAllocObject* self, unsigned /*flags*/) { return self; }

const char* BadAllocWhat(const BadAllocObject* self) { return self->message; }

constexpr BadAllocVirtualTable kBadAllocVirtualTable = {DestroyBadAlloc, BadAllocWhat};

// A type descriptor. Handlers match them by decorated name, so the type_info
// virtual-table pointer, which belongs to the C++ runtime, is left null.
struct TypeDescriptor {
  const void* typeInfoVirtualTable;
  void* reserved;
  char decoratedName[24];
};

constexpr TypeDescriptor kBadAllocType = {nullptr, nullptr, ".?AVbad_alloc@std@@"};
constexpr TypeDescriptor kExceptionType = {nullptr, nullptr, ".?AVexception@std@@"};

// The x64 throw records; every reference in them is image-relative.
struct CatchableType {
  unsigned properties;
  int typeDescriptor;
  int memberDisplacement;
  int virtualBaseTableOffset;  // -1: the type is no virtual base
  int virtualBaseDisplacement;
  int objectSize;
  int copyFunction;  // 0: copied byte for byte
};

struct CatchableTypeArray {
  int count;
  int types[2];
};

struct ThrowInfo {
  unsigned attributes;
  int destructor;  // 0: nothing to destroy
  int forwardCompatibility;
  int catchableTypeArray;
};

struct ThrowRecords {
  CatchableType badAlloc;
  CatchableType exception;
  CatchableTypeArray catchableTypes;
  ThrowInfo throwInfo;
};

// Filled when a failure is first raised: image-relative offsets are known only at run
// time, and the module does no work when it is loaded.
ThrowRecords throwRecords;

int ImageRelative(const void* address) {
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(address) -
                          reinterpret_cast<std::uintptr_t>(&__ImageBase));
}

void FillThrowRecords() {
  const int objectSize = static_cast<int>(sizeof(BadAllocObject));
  throwRecords.badAlloc = {kCatchableIsStdBadAlloc, ImageRelative(&kBadAllocType), 0, -1, 0,
                           objectSize, 0};
  throwRecords.exception = {0, ImageRelative(&kExceptionType), 0, -1, 0, objectSize, 0};
  // Most derived first: a handler takes the first type that it catches.
  throwRecords.catchableTypes = {2, {ImageRelative(&throwRecords.badAlloc),
                                     ImageRelative(&throwRecords.exception)}};
  throwRecords.throwInfo = {0, 0, 0, ImageRelative(&throwRecords.catchableTypes)};
}

}  // namespace

void RaiseBadAlloc() {
  FillThrowRecords();
  BadAllocObject thrown = {&kBadAllocVirtualTable, "bad allocation", false};
  const ULONG_PTR arguments[4] = {
      kMsvcExceptionMagic, reinterpret_cast<ULONG_PTR>(&thrown),
      reinterpret_cast<ULONG_PTR>(&throwRecords.throwInfo),
      reinterpret_cast<ULONG_PTR>(&__ImageBase)};
  // Noncontinuable, so RaiseException never returns; the loop only tells the compiler so.
  for (;;) RaiseException(kMsvcCppExceptionCode, EXCEPTION_NONCONTINUABLE, 4, arguments);
}
