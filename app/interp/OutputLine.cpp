// The Session transcript that stands in for the interpreter's output line.
#include "interp/OutputLine.h"

namespace {
std::vector<std::string> g_transcript;
}  // namespace

void mOutForcedLine(std::string_view line) { g_transcript.emplace_back(line); }

const std::vector<std::string>& mOutTranscript() { return g_transcript; }

void mOutClearTranscript() { g_transcript.clear(); }
