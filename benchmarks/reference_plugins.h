// Plugins that a frame of the real one is measured against.
#ifndef BENCHMARKS_REFERENCE_PLUGINS_H
#define BENCHMARKS_REFERENCE_PLUGINS_H

#include "plugin_api/plugin_interface.h"

// The interface's own defaults: the cost of the calls alone.
InternalsPlugin* CreateDispatchFloor();
// Reads every byte of each queried name once and does nothing else: no correct
// answer can do less, since every byte tells a name from its near neighbours.
InternalsPlugin* CreateOnePassFloor();
// Samples the client as the real plugin does, but answers with the plain matcher.
InternalsPlugin* CreateStraightforwardPlugin();

#endif
