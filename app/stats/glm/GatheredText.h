// The text layer the model readers share: the linear-model commands' reader
// (ModelReader.h) and the design analysis's (doe/compute/FactorialText.h).
//
// A command or subcommand line is gathered after its keyword together with the
// lines that continue it ("&" at the end of a line). Each character keeps its
// physical line and its column in the echo (after the 6-letter prompt), so that an
// error can be shown by echoing the lines with a marker line under the offending
// characters.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvxtypes.h"

struct GatheredText {
  std::string text;                // the gathered text, each "&" turned to a blank
  std::vector<INT4> lineOf;        // each character's physical line (0 = first)
  std::vector<INT4> columnOf;      // and its column in the echo
  std::vector<std::string> lines;  // the physical lines as typed, right-trimmed
  INT4 terminator = -1;            // the last line ends in "." 1, in ";" 0, else -1

  // Starts afresh with the first line of a command or subcommand.
  void Start(std::string_view firstLine);
  // Where the keyword of the first line ends. A keyword given with a length of 5 or
  // more (its letters and a blank) may be spelled out: it ends at the first blank
  // from its fifth letter on. A shorter one is exactly its length, blank included.
  // At most the length of the line.
  size_t KeywordEnd(INT4 wordLengthPlusOne) const;
  // Gathers the first line from `from` on, then, while the text ends in "&" (made a
  // blank), the lines `next` gives (nothing: the input ended). Sets the terminator
  // and drops the trailing blanks (and full stops when `dropStops`). False, with
  // the text as gathered so far, when one more line would pass `mostLines`.
  bool Gather(size_t from, const std::function<std::optional<std::string>()>& next, INT4 mostLines, bool dropStops);
  // Appends one character at its physical line and echo column.
  void Push(char c, INT4 line, INT4 column);
};

// Marker letters by (physical line, echo column).
using TextMarkers = std::map<std::pair<INT4, INT4>, char>;

// A marker letter of a reader's table: the letter printed under the text, whether
// its message is a note (a line and an empty line) or an error, and the message. A
// reader's table lists its letters in the order in which the echo prints their
// messages.
struct MarkerKind {
  char marker;
  char printed;
  bool note;
  const char* message;
};

// The echo of gathered text: with echoLines each physical line after its prompt
// ("QVX > " for the first line of a command, "SUBC> " for that of a subcommand,
// "CONT> " for a continuation line), and under each line its marker line, which
// holds at each marker's column its printed letter by `kinds` (the marker itself
// when the table lacks it); an empty marker line is printed only when
// emptyMarkerLines.
void mEchoMarkedText(const GatheredText& g, const TextMarkers& markers, bool echoLines, bool commandLine,
                     bool emptyMarkerLines, std::span<const MarkerKind> kinds,
                     const std::function<void(std::string_view)>& print);
// The kinds of the table that the markers hold, in the table's order.
std::vector<const MarkerKind*> mMarkedKinds(std::span<const MarkerKind> kinds, const TextMarkers& markers);
