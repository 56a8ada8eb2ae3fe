#include "probe_text_output.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

std::vector<UpdateLine> ParseUpdateLines(const std::string& output) {
  std::vector<UpdateLine> lines;
  std::istringstream stream(output);
  std::string text;
  while (std::getline(stream, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream words(text);
    std::string word;
    UpdateLine line;
    if (!(words >> word) || word != "update" || !(words >> line.update)) continue;
    const std::size_t payloadStart = text.find(' ', text.find(' ') + 1);
    line.payload = payloadStart == std::string::npos ? "" : text.substr(payloadStart + 1);
    while (words >> word) {
      const std::size_t equals = word.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = word.substr(0, equals);
      const std::string value = word.substr(equals + 1);
      if (name == "inputs") {
        line.inputs = value;
      } else {
        line.controls[name] = value;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

double ControlValue(const UpdateLine& line, const std::string& control) {
  const auto found = line.controls.find(control);
  if (found == line.controls.end() || found->second == "none") return std::nan("");
  return std::strtod(found->second.c_str(), nullptr);
}
