// The handshake record this module was built with: the profile id it registers and the
// two texts it expects. Defined in a translation unit of its own and reached only
// through this declaration, so the compiler cannot fold the record's bytes into the
// code that reads them: the record stays whole in the module's read-only data, where a
// tool can find it and write a module with other values.
#ifndef PLUGIN_BUILD_HANDSHAKE_RECORD_H
#define PLUGIN_BUILD_HANDSHAKE_RECORD_H

#include "tracker_client/handshake_record.h"

extern const HandshakeRecord kBuildHandshakeRecord;

#endif
