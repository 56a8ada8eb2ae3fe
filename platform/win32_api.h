// The Windows calls the plugin makes, by their Windows names. Windows builds get
// the real declarations; the native build gets a stand-in with the same contracts.
#ifndef PLATFORM_WIN32_API_H
#define PLATFORM_WIN32_API_H

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include "win32_standin/win32_standin.h"
#endif

#endif
