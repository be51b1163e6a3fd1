// The text layer the model readers share (see GatheredText.h).
#include "stats/glm/GatheredText.h"

#include <algorithm>

namespace {

// The prompts have the same length, so one offset turns an index in a line into its column on the
// echoed line.
constexpr size_t kPromptWidth = 6;  // "QVX > ", "SUBC> ", "CONT> "

std::string RightTrimmed(std::string_view line) {
  const size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(line.substr(0, end + 1));
}

// The letter printed under the text for `marker` (the marker itself when the table
// lacks it).
char PrintedLetter(std::span<const MarkerKind> kinds, char marker) {
  // The first entry with the marker wins if the table holds it twice.
  for (const MarkerKind& k : kinds)
    if (k.marker == marker) return k.printed;
  return marker;
}

}  // namespace

// Must come before KeywordEnd and Gather, which both rely on lines holding at least one entry.
void GatheredText::Start(std::string_view firstLine) {
  text.clear();
  lineOf.clear();
  columnOf.clear();
  lines.assign(1, RightTrimmed(firstLine));
  terminator = -1;
}

size_t GatheredText::KeywordEnd(INT4 wordLengthPlusOne) const {
  const std::string& first = lines[0];
  size_t b = first.find_first_not_of(' ');
  if (b == std::string::npos) b = first.size();
  // A word of four or more letters may be typed longer, so its end is the first blank from the
  // fifth character on: "  ANOVA y" ends at index 7. A shorter word ends after exactly its own
  // length. Either way the result stays within the line.
  const size_t end =
      wordLengthPlusOne >= 5 ? first.find(' ', b + 4) : b + static_cast<size_t>(wordLengthPlusOne) - 1;
  return end == std::string::npos || end > first.size() ? first.size() : end;
}

// The three containers grow together, so each character of text keeps its source line and echoed
// column; whatever shortens one must shorten all.
void GatheredText::Push(char c, INT4 line, INT4 column) {
  text.push_back(c);
  lineOf.push_back(line);
  columnOf.push_back(column);
}

bool GatheredText::Gather(size_t from, const std::function<std::optional<std::string>()>& next, INT4 mostLines,
                          bool dropStops) {
  const auto append = [this](size_t start) {
    const std::string& line = lines.back();
    const INT4 index = static_cast<INT4>(lines.size() - 1);
    for (size_t i = start; i < line.size(); ++i) Push(line[i], index, static_cast<INT4>(i + kPromptWidth));
  };
  append(from);
  while (!text.empty() && text.back() == '&') {
    // The continuation sign becomes a blank, which keeps words on either side of the break apart
    // and the positions intact.
    text.back() = ' ';
    // On this failure the terminator is not set and the text gathered so far remains.
    if (static_cast<INT4>(lines.size()) >= mostLines) return false;
    std::optional<std::string> line = next();
    if (!line) break;
    lines.push_back(RightTrimmed(*line));
    append(0);
  }
  const std::string& last = lines.back();
  // Read from the line itself, because the loop below may strip the stop from text.
  if (!last.empty()) terminator = last.back() == '.' ? 1 : last.back() == ';' ? 0 : -1;
  while (!text.empty() && (text.back() == ' ' || (dropStops && text.back() == '.'))) {
    text.pop_back();
    lineOf.pop_back();
    columnOf.pop_back();
  }
  return true;
}

void mEchoMarkedText(const GatheredText& g, const TextMarkers& markers, bool echoLines, bool commandLine,
                     bool emptyMarkerLines, std::span<const MarkerKind> kinds,
                     const std::function<void(std::string_view)>& print) {
  for (size_t l = 0; l < g.lines.size(); ++l) {
    if (echoLines) print((l > 0 ? "CONT> " : commandLine ? "QVX > " : "SUBC> ") + g.lines[l]);
    std::string marks;
    for (const auto& [where, letter] : markers) {
      if (where.first != static_cast<INT4>(l)) continue;
      // The column already includes the prompt, so the mark lands under its character when the
      // lines are echoed.
      const size_t column = static_cast<size_t>(where.second);
      if (marks.size() <= column) marks.resize(column + 1, ' ');
      marks[column] = PrintedLetter(kinds, letter);
    }
    if (emptyMarkerLines || !marks.empty()) print(marks);
  }
}

std::vector<const MarkerKind*> mMarkedKinds(std::span<const MarkerKind> kinds, const TextMarkers& markers) {
  // The result follows the order of the kinds table, each entry at most once, and points into the
  // caller's table, which must outlive it.
  std::vector<const MarkerKind*> seen;
  for (const MarkerKind& k : kinds)
    if (std::any_of(markers.begin(), markers.end(), [&k](const auto& entry) { return entry.second == k.marker; }))
      seen.push_back(&k);
  return seen;
}
