// Raises std::bad_alloc through Microsoft's C++ exception protocol, for code built
// without that C++ runtime: a host built with Microsoft's compiler catches it with
// catch (std::bad_alloc&) or catch (std::exception&).
#ifndef PLATFORM_WINDOWS_MSVC_BAD_ALLOC_H
#define PLATFORM_WINDOWS_MSVC_BAD_ALLOC_H

[[noreturn]] void RaiseBadAlloc();

#endif
