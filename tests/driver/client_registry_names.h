// The registry key and value the plugin finds its client under, spelt here once for every
// test apart from the plugin's own constants, so that a misspelling in either shows.
#ifndef TESTS_DRIVER_CLIENT_REGISTRY_NAMES_H
#define TESTS_DRIVER_CLIENT_REGISTRY_NAMES_H

constexpr char kClientKeyName[] = "Software\\NaturalPoint\\NATURALPOINT\\NPClient Location";
constexpr char kClientValueName[] = "Path";

#endif
