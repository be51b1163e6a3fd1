// The text reader and writer (see TextIO.h).
#include "compute/TextIO.h"

#include <cstring>
#include <vector>

#include "qvxbase.h"

namespace {

// Chunk size of one call of the C library's line reader; a longer line is gathered
// over several calls so that it is read whole.
constexpr int kChunk = 1000;

bool IsBlankLine(const std::string& s) {
  return s.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

TextIO::TextIO(const char* path, const char* commentChars, char continuation, INT4 openMode)
    : kind(kFile), mode(openMode == kRead ? kRead : kWrite), comment_(commentChars),
      continuation_(continuation) {
  // Opening with "w" empties an existing file. A null path or a failed open leaves open false,
  // which makes later reads and writes return 0.
  file = path ? std::fopen(path, mode == kRead ? "r" : "w") : nullptr;
  open = file ? MTRUE : MFALSE;
}

// Only the address of the text is kept, so the caller's String must outlive this object. The read
// mode does not stop Put, which appends to the text whatever the mode.
TextIO::TextIO(String& text, const char* commentChars, char continuation)
    : kind(kText), mode(kRead), open(MTRUE), comment_(commentChars), text_(&text),
      continuation_(continuation) {}

TextIO::~TextIO() {
  if (kind == kFile && file) std::fclose(file);
}

// One physical line without its line feed; false at the end of the input or on a
// read failure.
bool TextIO::NextPhysicalLine(std::string& line) {
  line.clear();
  if (kind == kFile) {
    char chunk[kChunk];
    bool any = false;
    // Each call yields at most 999 characters, so a line of 2500 is gathered as 999, 999 and 502;
    // only the piece that ends in a line feed completes it.
    while (std::fgets(chunk, kChunk, file)) {
      any = true;
      size_t n = std::strlen(chunk);
      const bool end = n > 0 && chunk[n - 1] == '\n';
      if (end) --n;
      line.append(chunk, n);
      if (end) return true;
    }
    // A last line without a line feed still counts as a line, unless a read error cut it short.
    return any && !std::ferror(file);
  }
  // Text kind: the next piece between line feeds; empty pieces are passed over.
  const char* s = text_->Text();
  const size_t length = std::strlen(s);
  while (textPos_ < length && s[textPos_] == '\n') ++textPos_;
  if (textPos_ >= length) return false;
  const char* end = static_cast<const char*>(std::memchr(s + textPos_, '\n', length - textPos_));
  const size_t stop = end ? static_cast<size_t>(end - s) : length;
  line.assign(s + textPos_, stop - textPos_);
  // The position stays on the line feed, which the skipping loop passes at the next call: "a\n\nb"
  // gives "a", then "b", then the end.
  textPos_ = stop;
  return true;
}

INT4 TextIO::ReadLogicalLine(std::string& result, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                             MBOOL replaceNonPrintable) {
  result.clear();
  if (!open || (kind == kFile && mode != kRead)) return 0;
  std::string physical;
  std::vector<char> work;
  bool first = true;
  for (;;) {
    if (!NextPhysicalLine(physical)) return 0;
    // The helpers below edit the characters in place, so they get a writable, terminated copy.
    work.assign(physical.begin(), physical.end());
    work.push_back('\0');
    char* line = work.data();
    if (replaceNonPrintable) mReplaceNonPrintableChars(line);
    if (comment_.Length() > 0 && uncomment) mUncomment(comment_.Text(), commentOption, line);
    size_t n = std::strlen(line);
    bool continued = false;
    // Tested after the comment step, so the mark must be the very last character that step leaves;
    // a blank after it prevents the joining. A blank as the continuation character turns joining
    // off.
    if (continuation_ != ' ' && n >= 1 && line[n - 1] == continuation_) {
      line[--n] = '\0';
      continued = true;
    }
    if (n > 0) {
      // The first piece keeps its leading blanks; only continuation pieces are justified before
      // they are appended.
      if (!first) mLeftJustify(line);
      result += line;
    }
    first = false;
    if (continued) continue;
    // Blankness is judged on the joined line, not on each piece, and the reset makes the next
    // physical line count as a first piece again.
    if (skipBlank && IsBlankLine(result)) {
      result.clear();
      first = true;
      continue;
    }
    return 1;
  }
}

INT4 TextIO::ReadLine(char* buffer, INT4 size, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                      MBOOL replaceNonPrintable) {
  if (!buffer || size < 1) return 0;
  std::string result;
  const INT4 ok = ReadLogicalLine(result, uncomment, commentOption, skipBlank, replaceNonPrintable);
  // One byte is reserved for the terminator: a size of 5 takes 4 characters. The rest of a longer
  // line is dropped, as it has already been read, and the result is still 1.
  const size_t n = std::min(result.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, result.data(), n);
  buffer[n] = '\0';
  return ok;
}

INT4 TextIO::ReadLine(String& line, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                      MBOOL replaceNonPrintable) {
  std::string result;
  const INT4 ok = ReadLogicalLine(result, uncomment, commentOption, skipBlank, replaceNonPrintable);
  line = String(result.c_str());
  return ok;
}

INT4 TextIO::Put(const char* text, bool addLineEnd) {
  if (!open) return 0;
  if (!text) text = "";
  if (kind == kText) {
    *text_ += text;
    if (addLineEnd) *text_ += "\n";
    return 1;
  }
  if (mode != kWrite) return 0;
  if (std::fputs(text, file) < 0) return 0;
  if (addLineEnd && std::fputc('\n', file) == EOF) return 0;
  return 1;
}

INT4 TextIO::WriteLine(const char* text) { return Put(text, true); }
INT4 TextIO::WriteLine(const String& text) { return Put(text.Text(), true); }
INT4 TextIO::Write(const char* text) { return Put(text, false); }
INT4 TextIO::Write(const String& text) { return Put(text.Text(), false); }
