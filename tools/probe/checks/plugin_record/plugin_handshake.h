// The handshake a plugin DLL expects, read from the file itself: the record that holds
// its profile id and its two texts. The doctor compares the client with it and adopt
// writes a copy of the file with other values in it, so both read it the same way.
#ifndef TOOLS_PROBE_CHECKS_PLUGIN_RECORD_PLUGIN_HANDSHAKE_H
#define TOOLS_PROBE_CHECKS_PLUGIN_RECORD_PLUGIN_HANDSHAKE_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/handshake/handshake_image.h"
#include "tools/probe/checks/report/doctor_step.h"

namespace probe {

struct PluginHandshake {
  std::string path;                 // the DLL read
  std::vector<unsigned char> image;  // its bytes
  FoundRecord found;                 // RecordSearch::kFound: the record it holds
};

// Reads the DLL at path and finds its handshake record. The step ("handshake record")
// shows the record's origin, profile id and the SHA-256 of each text, or fails with what
// is wrong with the file.
DoctorStep ReadPluginHandshake(const std::string& path, PluginHandshake& read);

// The record's values in words, as the step and adopt show them.
std::string OriginWords(unsigned char origin);
std::string ProfileIdWords(std::uint16_t profileId);
std::string TextWords(const std::string& text);

}  // namespace probe

#endif
