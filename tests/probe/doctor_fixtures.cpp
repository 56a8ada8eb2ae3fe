#include "doctor_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "probe_test_paths.h"

namespace {

namespace fs = std::filesystem;

const std::string kClientFile = "NPClient64.dll";
const std::string kPluginFile = "TrackIRPlugin.dll";

// Made anew by each run, file by file: under Wine a path this deep cannot be removed.
std::string FixtureFolder(const std::string& name) {
  const std::string folder = std::string(PROBE_TEST_FIXTURE_ROOT) + "\\" + name;
  fs::create_directories(folder);
  return folder;
}



std::string SimClientFile() { return SimClientFolder("full") + "\\" + kClientFile; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void CopyFile(const std::string& from, const std::string& to) { WriteFile(to, ReadFile(from)); }

// A fixture folder holding a copy of one file, under copyName.
std::string FolderWithCopy(const std::string& name, const std::string& from,
                           const std::string& copyName) {
  const std::string folder = FixtureFolder(name);
  CopyFile(from, folder + "\\" + copyName);
  return folder;
}

}  // namespace

std::string ClientForMachineFolder(unsigned machine) {
  static std::map<unsigned, std::string> folders;
  std::string& folder = folders[machine];
  if (folder.empty()) {
    char name[32];
    std::snprintf(name, sizeof name, "client_for_machine_%04x", machine);
    const std::string made = FixtureFolder(name);
    std::string image = ReadFile(SimClientFile());
    // The DOS header's field at 0x3c points to "PE\0\0"; the machine field follows it.
    std::size_t pe = 0;
    for (int i = 3; i >= 0; --i) pe = pe << 8 | static_cast<unsigned char>(image.at(0x3c + i));
    if (image.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
      throw std::runtime_error("the simulated client has no PE header where expected");
    }
    image.at(pe + 4) = static_cast<char>(machine & 0xff);
    image.at(pe + 5) = static_cast<char>(machine >> 8);
    WriteFile(made + "\\" + kClientFile, image);
    folder = made;
  }
  return folder;
}

std::string NotADllClientFolder() {
  static const std::string folder = [] {
    const std::string made = FixtureFolder("not_a_dll");
    WriteFile(made + "\\" + kClientFile, "This is a text file, not a library.\r\n");
    return made;
  }();
  return folder;
}

std::string OnlyNPClientFolder() {
  static const std::string folder =
      FolderWithCopy("only_npclient", SimClientFile(), "NPClient.dll");
  return folder;
}

std::string PercentSignClientFolder() {
  static const std::string folder = FolderWithCopy("100%_sure", SimClientFile(), kClientFile);
  return folder;
}

std::string ControlBytePluginPath() {
  static const std::string path =
      FolderWithCopy("plugin\x7f", ReleasePlugin(), kPluginFile) + "\\" + kPluginFile;
  return path;
}

std::string DeepClientFolder() {
  static const std::string folder = [] {
    std::string made = FixtureFolder("deep");
    while (made.size() + 1 + kClientFile.size() < 270) made += "\\" + std::string(40, 'd');
    fs::create_directories(made);
    CopyFile(SimClientFile(), made + "\\" + kClientFile);
    return made;
  }();
  return folder;
}
