// The Mood median test (MOOD): counts of each factor level's responses on both
// sides of the overall median tested with a chi-square statistic, the table of
// levels with their medians, quartile spreads and individual confidence intervals
// drawn on a character scale, the interval for the difference of two medians, and
// stored residuals, fits and the table of levels.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include <memory>

#include "compute/WorkArea.h"
#include "interp/CommandProtocol.h"
#include "qvxtypes.h"

std::unique_ptr<CommandOptions> MOODPARSE(WorkArea& WORK);
void MOODEXEC(WorkArea& WORK, CommandOptions& options);

// The interval for median(A) - median(B) of the ascending samples a and b (each of
// at least 2 values) at confidence conf; achieved is its approximate confidence.
// false after the internal checks of module MOOD.
bool MEDDIFCI(std::span<const double> a, std::span<const double> b, double conf, double& lower, double& upper,
              double& achieved);

// The quoted text of line from position (0-based, at the opening quote): at most
// maxlen characters, blank padded, a doubled quote standing for one quote; position
// ends past the closing quote. false when the closing quote does not come within
// maxlen characters.
bool QUOTEDTXT(std::string_view line, std::string& text, INT4 maxlen, size_t& position);
