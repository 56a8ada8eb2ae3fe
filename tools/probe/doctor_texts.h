// Saving the handshake texts a client answers, so that a plugin can be built that
// accepts that client.
#ifndef TOOLS_PROBE_DOCTOR_TEXTS_H
#define TOOLS_PROBE_DOCTOR_TEXTS_H

#include <string>

#include "doctor.h"

namespace probe {

// Loads the client the way the plugin does, asks it for its texts and writes them to
// folder as signature_text1.txt and signature_text2.txt, or writes nothing. Taken only
// when clientAnswered: an earlier step saw NP_GetSignature answer.
DoctorStep SaveClientTexts(const std::string& folder, bool clientAnswered);

}  // namespace probe

#endif
