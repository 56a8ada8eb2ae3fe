// A path as a command typed at a prompt takes it as one argument, with every character as
// it is: for a POSIX shell, and for Windows' cmd (at its prompt, with delayed expansion off,
// as it starts).
#ifndef TOOLS_PROBE_DOCTOR_SAVE_TEXTS_COMMAND_QUOTING_H
#define TOOLS_PROBE_DOCTOR_SAVE_TEXTS_COMMAND_QUOTING_H

#include <string>

namespace probe {

// As it is when it holds only plain path characters; otherwise in single quotes, a single
// quote in it as '\''.
std::string QuotedForShell(const std::string& path);

// Backslashes as forward slashes, which CMake takes on every system. As it is when cmd and
// the program's argument rules take it so; otherwise in double quotes, within which cmd
// takes & ^ ( ) and spaces as they are. cmd expands %NAME% even within double quotes, and
// a double quote in the path would end them, so a path holding % or " is written with
// quotes cmd does not see (^"), every character cmd would act on after a caret, a caret
// after each % (no variable's name starts with one, and cmd drops it after expanding), and
// a double quote in it as \", which the program reads as one.
std::string QuotedForCmd(const std::string& path);

}  // namespace probe

#endif
