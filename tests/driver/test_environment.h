// Where the built files are and what the loader holds: the part of the host driver
// that each platform answers in its own way.
#ifndef TESTS_DRIVER_TEST_ENVIRONMENT_H
#define TESTS_DRIVER_TEST_ENVIRONMENT_H

#include <string>

// The plugin module under test, as the test program loads it.
std::string PluginModulePath();
// A simulated client variant's folder, as the registry value names it (no terminator).
std::string SimClientFolder(const std::string& variant);
// The same variant's library, as the test program loads it to steer the client.
std::string SimClientLibraryPath(const std::string& variant);
// Client libraries loaded through the plugin's loader and not yet released.
int LibrariesHeldByLoader();

#endif
