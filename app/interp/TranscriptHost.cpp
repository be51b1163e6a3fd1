// The Session host without a window (see TranscriptHost.h).
#include "interp/TranscriptHost.h"

#include <cstring>
#include <utility>

namespace {
// Null stands for the built-in transcript host. The pointer is borrowed: nothing here deletes it,
// so a host that was set must outlive its use or be replaced by null first.
SessionHost* g_host = nullptr;
}  // namespace

TranscriptHost& mTranscriptHost() {
  static TranscriptHost transcript;
  return transcript;
}
SessionHost& mSessionHost() { return g_host ? *g_host : mTranscriptHost(); }
void mSetSessionHost(SessionHost* host) { g_host = host; }

// Splits at each newline and carries an unfinished last line over to the next call: with "x" still
// open, "ab\ncd" makes "xab" a closed line and leaves "cd" open. Each new line gets a mark of 0,
// because lines_ and marks_ must stay the same length.
void TranscriptHost::AppendText(const char* text, size_t length) {
  if (length == 0) return;
  size_t start = 0;
  while (start < length) {
    const char* end = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
    const size_t stop = end ? static_cast<size_t>(end - text) : length;
    if (!lastLineOpen_) {
      lines_.emplace_back();
      marks_.push_back(0);
    }
    lines_.back().append(text + start, stop - start);
    lastLineOpen_ = !end;
    start = stop + 1;
    if (!end) break;
  }
}

bool TranscriptHost::TakeLine(std::string& line) {
  if (source_ && source_(*this, line)) {
    AppendText(line.data(), line.size());
    AppendText("\n", 1);
    return true;
  }
  // The final line passes through the queue, so it is echoed like a typed one, and it is cleared
  // at once so that it is given a single time.
  if (typed_.empty()) {
    if (finalLine_.empty()) {
      if (exhausted_) exhausted_();
      return false;
    }
    typed_.push_back(finalLine_);
    finalLine_.clear();
  }
  line = typed_.front();
  typed_.pop_front();
  AppendText(line.data(), line.size());
  AppendText("\n", 1);  // the Enter that ended it
  return true;
}

void TranscriptHost::MarkLine(INT4 mark) {
  if (lines_.empty() || !lastLineOpen_) {
    lines_.emplace_back();
    marks_.push_back(0);
    lastLineOpen_ = true;
  }
  // Command and prompt marks belong to one line at a time, so the older holder loses its mark
  // before the last line takes it.
  if (mark == kSessionMarkCommand || mark == kSessionMarkPrompt)
    for (INT4& m : marks_)
      if (m == mark) m = 0;
  marks_.back() = mark;
}

// Looks for the marked command from the end; without one the text goes to the end.
void TranscriptHost::InsertBelowCommand(const std::string& text) {
  size_t at = lines_.size();
  for (size_t i = marks_.size(); i-- > 0;)
    if (marks_[i] == kSessionMarkCommand) {
      at = i + 1;
      break;
    }
  const std::vector<std::string> inserted = mSessionInsertedLines(text);
  if (at >= lines_.size() && lastLineOpen_ && at > 0) --at;  // keep an open prompt last
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
  marks_.insert(marks_.begin() + static_cast<std::ptrdiff_t>(at), inserted.size(), 0);
}

// A closing newline adds no empty line, and the carriage return of a line ending is dropped:
// "a\r\nb\n" gives "a" and "b".
std::vector<std::string> mSessionInsertedLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    std::string piece = text.substr(start, stop - start);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    lines.push_back(std::move(piece));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

void TranscriptHost::Clear() {
  lines_.clear();
  marks_.clear();
  lastLineOpen_ = false;
}
