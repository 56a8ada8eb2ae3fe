// The registry value in both forms: as stored (wide characters) and as the plugin gets it
// through the narrow API, in the ANSI code page, where a character the code page lacks
// becomes '?' or a look-alike ("．．" becomes "..").
#ifndef TOOLS_PROBE_CHECKS_LOAD_REGISTRY_VALUE_FORMS_H
#define TOOLS_PROBE_CHECKS_LOAD_REGISTRY_VALUE_FORMS_H

#include <string>
#include <vector>

namespace probe {

struct ValueForms {
  unsigned codePage = 0;    // the ANSI code page the narrow form is in
  bool read = false;        // the stored form could be read as text
  std::string stored;       // UTF-8, up to its first terminator
  std::string asPlugin;     // the plugin's narrow bytes, shown in UTF-8
  bool differ = false;
  // Each character the narrow form changed: "'．' (U+FF0E) became '.'".
  std::vector<std::string> changes;
};

// narrow: the folder as the plugin read it (its bytes up to the terminator).
ValueForms CompareValueForms(const std::string& narrow);

}  // namespace probe

#endif
