// A recording drawn as a self-contained SVG picture that a browser opens: the six pose
// values over time with the frames whose status was nonzero, whose signature did not
// change and where the plugin's hold ended, and the twelve control answers below. Its
// size does not grow with the recording's length.
#ifndef TOOLS_RECORDING_RECORDING_PLOT_H
#define TOOLS_RECORDING_RECORDING_PLOT_H

#include <string>

#include "tools/recording/recording.h"

// The picture's SVG text in svg. Each of the eighteen curves is one polyline named by a
// data-name attribute (a pose column or a control), of at most four points per pixel
// column of the plot (a frame's point where there are fewer frames than columns). False,
// with refusal set as the reader words one ("NAME: line N, field F (COLUMN): expected
// ..., found ...") and svg empty, when a value cannot be drawn: a time that is no number
// or runs backwards, or a magnitude beyond any the plugin gives.
bool PlotRecording(const Recording& recording, const char* fileName, std::string& svg,
                   std::string& refusal);

#endif
