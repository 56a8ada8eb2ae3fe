// A recording drawn as a self-contained SVG picture that a browser opens: the six pose
// values over time with the frames whose status was nonzero, whose signature did not
// change and where the plugin's hold ended, and the twelve control answers below.
#ifndef TOOLS_RECORDING_RECORDING_PLOT_H
#define TOOLS_RECORDING_RECORDING_PLOT_H

#include <string>

#include "tools/recording/recording.h"

// The picture's SVG text. Each of the eighteen curves is one or more polylines named by a
// data-name attribute (a pose column or a control), which hold one point per frame.
std::string PlotRecording(const Recording& recording);

#endif
