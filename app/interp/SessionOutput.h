// The Session window's marks, titles and headers, written through the Session host.
#pragma once
#include <string>

#include "qvxbase.h"

// What the worksheet header remembers: whether it was asked for yet and the caption
// it last wrote (or found at the first call).
struct SessionHeaderState {
  bool firstCall = true;
  std::string savedCaption;
};
SessionHeaderState& mSessionHeaderState();

// When flag is not 0, the line being written becomes the line of the newest
// command (kSessionMarkCommand). The prompt writer calls it after the command prompt.
void mSessionMarkCommandLine(const INT4& flag);

// The line being written (the prompt just shown) becomes the prompt line, where the
// typed input begins.
void mSessionMarkPromptLine();

// Writes an output title (at most 80 characters, trailing blanks removed): an empty
// line, the title on a line marked kSessionMarkTitle, then two line ends (the title's own and
// one empty line). With the command
// language off the worksheet header is written first (plain form).
void mSessionWriteTitle(FSTRING title);

// Writes the "Current worksheet: " header when the current worksheet changed since
// the header was last written (the worksheet open at the first call gets none).
// plain = 0: two empty lines, the caption and two empty lines inserted below the
// newest command's line; plain = 1: an empty line and the caption written at the
// end. Either way the output file, when one is open, gets " ", the caption, " ".
void mSessionWriteWorksheetHeader(const INT4& plain);

// Shows the output collected while the command language was off through the
// Session host's error box (SessionHost::ErrorBox) and turns the capture mode off.
void mSessionErrorBox();
