// A Session host without a window: the Session text is kept as lines in memory
// and typed lines come from a queue, as if each were typed at the prompt and ended
// by Enter. It stands in for the Session window until a window exists, and it is
// what transcript tests run the interpreter through.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "interp/SessionHost.h"

class TranscriptHost : public SessionHost {
 public:
  void AppendText(const char* text, size_t length) override;
  bool TakeLine(std::string& line) override;
  void MarkLine(INT4 mark) override;
  void InsertBelowCommand(const std::string& text) override;

  // Lines to be taken by the line fetch, in order.
  void QueueLine(const std::string& line) { typed_.push_back(line); }
  // The next queued line without taking it (null when none), and taking it unseen.
  const std::string* PeekLine() const { return typed_.empty() ? nullptr : &typed_.front(); }
  void DropLine() { typed_.pop_front(); }
  // A source asked first at each fetch: true and a line to take as typed (a
  // script host's generated command text), else the queue gives the line.
  void SetLineSource(std::function<bool(TranscriptHost&, std::string&)> source) { source_ = std::move(source); }
  size_t QueuedLines() const { return typed_.size(); }
  // Forgets the queued lines and the final line.
  void ClearQueue() {
    typed_.clear();
    finalLine_.clear();
  }
  // A line the fetch takes when the queue is empty (none when empty); the queue
  // runs out into it once.
  void SetFinalLine(const std::string& line) { finalLine_ = line; }
  // Called when a line is asked for after the queue and the final line ran out (a
  // script host ends the run there rather than wait for ever).
  void SetExhaustedHandler(void (*handler)()) { exhausted_ = handler; }

  // The Session text, one entry per line; a line written without its end (a
  // prompt) is the last entry and stays open.
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear();

 private:
  std::vector<std::string> lines_;
  std::vector<INT4> marks_;  // the mark of each line, 0 for none
  bool lastLineOpen_ = false;
  std::deque<std::string> typed_;
  std::string finalLine_;
  void (*exhausted_)() = nullptr;
  std::function<bool(TranscriptHost&, std::string&)> source_;
};

// The transcript host the program starts with.
TranscriptHost& mTranscriptHost();
