// Words that several of the load stage's steps use.
#ifndef TOOLS_PROBE_CHECKS_LOAD_LOAD_WORDS_H
#define TOOLS_PROBE_CHECKS_LOAD_LOAD_WORDS_H

#include <string>

namespace probe {

// Said after every registry fault: the plugin reads the value once per host start.
inline constexpr char kRestartHost[] =
    " The plugin reads this value only when the host starts it, so a value written or "
    "changed later is seen only after the host application is restarted.";

inline constexpr char kStoreFullFolder[] =
    "Store in the value the full path of the folder that holds NPClient64.dll, starting with "
    "its drive (C:\\...) or, for a network share, with \\\\server.";

// A folder or path from the registry, as the steps quote it.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace probe

#endif
