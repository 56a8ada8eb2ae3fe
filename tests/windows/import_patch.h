// Redirects one function that a loaded module imports, by rewriting its entry in the
// module's import address table. Test programs use it to watch or fail the plugin's
// calls into the system (the loader, the heap) without changing the plugin.
#ifndef TESTS_WINDOWS_IMPORT_PATCH_H
#define TESTS_WINDOWS_IMPORT_PATCH_H

#include <windows.h>

// Points the module's import of library!function at replacement. Returns the address
// it pointed to before, or null when the module does not import that function by name.
void* PatchImport(HMODULE module, const char* library, const char* function, void* replacement);

#endif
