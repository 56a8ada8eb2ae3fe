// The doctor's save texts stage (--save-texts DIR): the handshake texts the client
// answers, saved so that a plugin can be built that accepts that client.
#ifndef TOOLS_PROBE_DOCTOR_SAVE_TEXTS_SAVE_TEXTS_STAGE_H
#define TOOLS_PROBE_DOCTOR_SAVE_TEXTS_SAVE_TEXTS_STAGE_H

#include "tools/probe/checks/check_run.h"
#include "tools/probe/checks/report/step_report.h"

namespace probe {

// Writes the client's texts to the options' folder as signature_text1.txt and
// signature_text2.txt, or writes nothing and says why; one step, "save texts".
void SaveClientTexts(CheckRun& run, StepReport& report);

}  // namespace probe

#endif
