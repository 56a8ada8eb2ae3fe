// Native stand-ins for the Windows calls the plugin makes, with the types and
// result codes of the Windows documentation. The registry is an in-memory current-user
// hive that tests fill (win32_standin_control.h) and that the account may only read, as
// an account without write access sees it; the loader works over dlopen and accepts
// backslash paths.
#ifndef PLATFORM_WIN32_STANDIN_WIN32_STANDIN_H
#define PLATFORM_WIN32_STANDIN_WIN32_STANDIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t LONG;
typedef uint32_t DWORD;
typedef DWORD* LPDWORD;
typedef int BOOL;
typedef unsigned char BYTE;
typedef BYTE* LPBYTE;
typedef const char* LPCSTR;
typedef DWORD REGSAM;
typedef struct StandinKey* HKEY;
typedef HKEY* PHKEY;
typedef struct StandinModule* HMODULE;
typedef struct StandinWindow* HWND;
typedef intptr_t (*FARPROC)(void);

#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA 234L

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);
LONG RegCloseKey(HKEY key);

HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// The error of the last failed LoadLibraryA (ERROR_MOD_NOT_FOUND when dlopen refused it);
// kept until the next failure, as Windows keeps it.
DWORD GetLastError(void);

#ifdef __cplusplus
}
#endif

#endif
