// The command text of an accepted response optimizer dialog: one response-surface
// refit per selected response, each storing its fitted quadratic model in a
// scratch column taken from C1000 down; then, as one text, the Name line of the
// desirability column when it is stored, the MROptimize command with its
// subcommands and the contour and surface plots of the stored desirability. The
// texts run as if typed; nothing is computed here.
//
// The scratch columns and their mark (doe/optimize/MROptScratch.h) belong to the
// text they were made for: the search erases them when it ends, and whatever of
// them is left when that text has run is erased then (mMROptGeneratedTextEnded).
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct DOEHolder;
struct MROptSettings;

// The texts in queue order, and the scratch columns they use (one per selected
// response, position i for the response at position i). Empty texts after the
// message when C1000 down to C1 hold too few free columns; only the refits when no
// column is left for the stored desirability (the message is shown).
struct MROptCommandTexts {
  std::vector<std::string> texts;
  std::vector<INT4> scratch;
  bool optimizerCommand = false;  // the last text holds the MROptimize command
};
MROptCommandTexts mMROptCommandTexts(DOEHolder& holder, const MROptSettings& settings, MBOOL custom);

// Builds the texts for the current worksheet's design and queues them in the
// generated-command slot, pending; records the scratch columns with their mark
// when anything was queued. custom is 1 when the current design is a custom design.
void mMROptBuildCommands(const MROptSettings& settings, MBOOL custom);
