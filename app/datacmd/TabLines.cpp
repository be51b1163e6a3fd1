// The lines and fields of tab-delimited input: TABLINE, FLDNEXT and FLDTRIM (see
// TabInput.h).
#include <algorithm>
#include <cstdio>

#include "datacmd/DataDialogue.h"
#include "datacmd/IoBlock.h"
#include "datacmd/TabInput.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterSizes.h"
#include "interp/ReaderState.h"
#include "interp/ParsedCommand.h"
#include "interp/OutputLine.h"
#include "interp/Reader.h"

namespace {

// Reads one line at a time into the shared InputLine and cuts it into fields at the tabs. TABLINE
// sets InputEnd and resets FieldPosition; FLDNEXT then moves FieldPosition from tab to tab, so it
// needs a line read by TABLINE first. FLDTRIM only narrows the bounds it is given and leaves that
// position alone.
constexpr INT4 kFileLimit = 2048;  // characters of a line read from a data file
constexpr INT4 kOtherLimit = 512;  // characters of a line typed or read from the command stream
constexpr INT4 kTabDataMode = 10;

char At(INT4 p) { return mParsedCommand().InputLine[static_cast<size_t>(p - 1)]; }

// Whether the line just read had text past the limit, which is dropped.
bool LongerThan(INT4 limit) {
  if (mReaderState().LineCut) return true;
  const auto& line = mParsedCommand().InputLine;
  return std::any_of(line.begin() + limit, line.end(), [](char c) { return c != ' '; });
}

void LongLineNote(INT4 row, INT4 limit) {
  IOBLOCK& io = mIoBlock();
  // The count lasts for the whole command, since TABALLOC resets it.
  if (io.LongLineNotes >= kTabNotesMost) return;
  ++io.LongLineNotes;
  char text[80];
  const int n = std::snprintf(text, sizeof text, "* NOTE  * Row number %5d is too long - truncated to %4d.",
                              static_cast<int>(row), static_cast<int>(limit));
  // snprintf returns the length the full text would have, so it is clamped to the 79 characters
  // the buffer can hold.
  mPutText(std::string_view(text, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1))));
  OUTFLUSH();
}

}  // namespace

void TABLINE(const INT4& row, INT4& ended, WorkArea& WORK) {
  ParsedCommand& pc = mParsedCommand();
  IOBLOCK& io = mIoBlock();
  const INT4 limit = io.FileGiven ? kFileLimit : kOtherLimit;
  ended = 0;
  for (;;) {
    pc.ReadMode = kTabDataMode;
    pc.CommandState = 0;
    SHOWPROMPT(kTabDataMode);
    GETINLN(pc.InputLine.data(), kInputLineLength, limit, 0, WORK);
    if (mReaderState().EndOfInput > 0) {
      io.DataEnd = kDataEndOfInput;
      ended = 1;
      return;
    }
    const bool cut = LongerThan(limit);
    // LongerThan must look at the text past the limit before it is blanked here.
    std::fill(pc.InputLine.begin() + limit, pc.InputLine.end(), ' ');
    INT4 end = limit;
    while (end > 0 && At(end) == ' ') --end;
    pc.InputEnd = end;
    io.FieldPosition = 0;
    if (end > 0) ECHOCMDLN();
    if (cut) LongLineNote(row, limit);
    if (end == 0) continue;  // a blank line is skipped
    if (!io.FileGiven && ISENDLINE(pc.InputLine.data(), limit)) {
      io.DataEnd = kDataEndLine;
      ended = 1;
      return;
    }
    return;
  }
}

void FLDNEXT(INT4& first, INT4& last, INT4& found) {
  IOBLOCK& io = mIoBlock();
  const INT4 end = mParsedCommand().InputEnd;
  first = io.FieldPosition + 1;
  // The end + 1 lets a tab at the end of the line yield a last empty field: with a tab at position
  // 2 and InputEnd 2, the second call gives first 3, last 2, and the third finds nothing.
  found = first <= end + 1 ? 1 : 0;
  if (!found) {
    last = first - 1;
    return;
  }
  INT4 p = first;
  while (p <= end && At(p) != '\t') ++p;
  last = p - 1;
  io.FieldPosition = p;
}

// A field of blanks comes out empty, with last = first - 1, whichever end is trimmed.
void FLDTRIM(INT4& first, INT4& last, const INT4& how) {
  if (how != kTrimRight)
    while (first <= last && At(first) == ' ') ++first;
  if (how != kTrimLeft)
    while (last >= first && At(last) == ' ') --last;
}
