// The History window's text rules, free of window code: which command lines change
// a saved project, how room is made for a new line within the window's limit, how
// the text is cut when the text control runs out of space, and which lines a
// selection takes. The window (HistoryWindow.h) applies them to its edit control.
//
// The text is the control's: lines separated by CR LF, the last line ended by CR LF
// too. Character positions and line numbers are counted as the edit control counts
// them: a line holds its own CR LF, and the text after the last CR LF is one more
// (usually empty) line.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "qvxtypes.h"

// The most characters the window keeps, and of one line from the statistical side.
inline constexpr size_t kHistoryTextLimit = 160000;
inline constexpr size_t kHistoryLineLimit = 512;
// The extra room a forced trim makes, and the length below which an unforced trim
// does nothing.
inline constexpr size_t kHistoryTrimExtra = 80000;
inline constexpr size_t kHistoryTrimFloor = 159001;

// The change rule's state: the flag set by a line that retrieves or starts anew, so
// that the project line that follows a retrieve keeps the project saved too.
struct HistoryChangeState {
  bool afterRetrieve = false;
};

// The command word of a line as the interpreter takes it: the first word after
// leading blanks, its letters and digits only, upper-cased and cut to four.
std::string mHistoryCommandWord(std::string_view line);

// Applies the change rule to one line while the project counts as saved: STOP
// keeps it saved (flag cleared); PROJ right after a retrieve keeps it saved (flag
// cleared); RETR and NEW keep it saved (flag set); any other line clears the flag
// and returns false (the project becomes changed). The words are the line's command
// word, not text anywhere in the line, so a line such as NAME C1 'NEWPRICE' changes
// the project. Returns whether the project stays saved.
bool mHistoryLineKeepsSaved(std::string_view line, HistoryChangeState& state);

// Where the older half of the text starts to be dropped so that a new text of
// newLength characters fits: the start of the line after the one holding character
// length / 2 when the text plus the new one would pass the limit; 0 when nothing
// needs to go. (A new text longer than the limit is not inserted at all.)
size_t mHistoryRoomCut(std::string_view text, size_t newLength);

// The first character kept by a trim of the text when the control is full
// (extra room wanted, forced or not); std::string_view::npos when nothing is cut.
size_t mHistoryTrimCut(std::string_view text, size_t extra, bool force);

// The whole lines that the selection [start, end) touches, each followed by CR LF.
std::string mHistorySelectedLines(std::string_view text, size_t start, size_t end);

// The line (from 0) that holds the character position, as the edit control counts.
size_t mHistoryLineOf(std::string_view text, size_t position);
// The position where line (from 0) starts; the text's length past the last line.
size_t mHistoryLineStart(std::string_view text, size_t line);
