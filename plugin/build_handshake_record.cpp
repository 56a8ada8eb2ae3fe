#include "plugin/build_handshake_record.h"

#include "client_build_constants.h"

namespace {

// Each with its terminator, which the record's padding holds.
constexpr unsigned char kText1[] = {CLIENT_SIGNATURE_TEXT1_BYTES};
constexpr unsigned char kText2[] = {CLIENT_SIGNATURE_TEXT2_BYTES};

}  // namespace

// constexpr, so it is constant-initialised: the module does no work when it is loaded.
// The declaration before it gives it external linkage.
constexpr HandshakeRecord kBuildHandshakeRecord =
    MakeHandshakeRecord(CLIENT_PROFILE_ID_VALUE, CLIENT_HANDSHAKE_ORIGIN_VALUE, kText1,
                        sizeof kText1 - 1, kText2, sizeof kText2 - 1);
