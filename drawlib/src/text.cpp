// Text helpers shared by the option parsers, paths and the graph files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core.h"

namespace qd {

// Building a std::string from a null pointer is undefined, so null becomes the empty string here.
std::string Str(const char* p) { return p ? std::string(p) : std::string(); }

static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& s) { return std::string(TrimView(s)); }

// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Changes ASCII letters only, whatever the locale; other bytes pass through.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string CollapseBlanks(const std::string& s) {
  std::string out;
  // A run of blanks is only remembered, then written as one space before the next character.
  bool blank = false;
  for (char c : TrimView(s)) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

void NormNameTo(std::string_view s, std::string* out) {
  // Cleared before s is read, so s must not be a view of *out.
  out->clear();
  bool blank = false;
  for (char c : TrimView(s)) {
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !out->empty()) out->push_back(' ');
    blank = false;
    out->push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
}

std::string NormName(const std::string& s) {
  std::string out;
  NormNameTo(s, &out);
  return out;
}

std::string_view NormView(std::string_view s, std::string* scratch) {
  // In that form: no blank at either end, no blank beside another, no blank but
  // the space, no upper-case letter.
  bool plain = s.empty() || (s.front() != ' ' && s.back() != ' ');
  // Reading s[i - 1] is in range: a leading space has already made plain false, so c is no space
  // at index 0.
  for (size_t i = 0; plain && i < s.size(); ++i) {
    const char c = s[i];
    plain = !(c == '\t' || c == '\r' || c == '\n' || (c >= 'A' && c <= 'Z') || (c == ' ' && s[i - 1] == ' '));
  }
  // The usual case copies nothing. The result views either s or *scratch and lasts only as long as
  // that text is unchanged.
  if (plain) return s;
  NormNameTo(s, scratch);
  return *scratch;
}

// Splits at `sep` outside parentheses and double quotes.
std::vector<std::string> SplitTopLevel(const std::string& s, char sep) {
  std::vector<std::string> parts;
  // Separators inside quotes or parentheses are counted too, so this may reserve too much but
  // never too little.
  parts.reserve(static_cast<size_t>(std::count(s.begin(), s.end(), sep)) + 1);  // room for every part at once
  ForEachTopLevel(s, sep, [&parts](std::string_view part) {
    parts.emplace_back(part);
    return true;
  });
  return parts;
}

bool Balanced(const std::string& s) {
  int depth = 0;
  bool quoted = false;
  for (char c : s) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '(') ++depth;
    // Stops at a closing parenthesis with no opener: ")(" would otherwise end at depth 0 and pass.
    if (c == ')' && --depth < 0) return false;
  }
  return depth == 0 && !quoted;
}

std::string FormatFloat(float v) {
  char buf[40];
  // Nine significant digits are enough to read the same float back; 0.1f gives "0.100000001".
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

int CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer) return 0;
  // The limit includes the final zero. With size 0 and no cStringLength the buffer must hold 256
  // bytes; with size 200 and cStringLength 80, at most 79 characters are copied.
  int limit = size > 0 ? size : (T().cStringLength > 0 ? T().cStringLength : 256);
  if (size > 0 && T().cStringLength > 0 && T().cStringLength < limit) limit = T().cStringLength;
  if (limit <= 0) return 0;
  size_t n = text.size();
  if (n > static_cast<size_t>(limit - 1)) n = static_cast<size_t>(limit - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  // The number of characters copied, which is less than the text's length when it was cut.
  return static_cast<int>(n);
}

}  // namespace qd
