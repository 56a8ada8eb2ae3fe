// The probe's printed text is UTF-8. A console is handed it as the characters it holds
// (WriteConsoleW), since a console reads bytes in its own code page, not in UTF-8; a file
// or a pipe gets the UTF-8 bytes.
#ifndef TOOLS_PROBE_SHARED_CONSOLE_TEXT_H
#define TOOLS_PROBE_SHARED_CONSOLE_TEXT_H

#include <cstddef>
#include <cstdio>
#include <string>

#if defined(__MINGW32__)
#define PROBE_PRINTF_LIKE __attribute__((format(gnu_printf, 2, 3)))
#elif defined(__GNUC__)
#define PROBE_PRINTF_LIKE __attribute__((format(printf, 2, 3)))
#else
#define PROBE_PRINTF_LIKE
#endif

namespace probe {

// Writes utf8 to stream, after what the stream holds already, and flushes it.
void PrintText(std::FILE* stream, const std::string& utf8);

// The width of the console stream writes to, in characters; 0 when it is a file or a pipe.
std::size_t ConsoleWidth(std::FILE* stream);

// The same for text made by printf's rules.
void PrintFormatted(std::FILE* stream, const char* format, ...) PROBE_PRINTF_LIKE;

}  // namespace probe

#endif
