// What the tests of the subcommand reader share: subcommand lines typed at the
// SUBC> prompt (ABORT when they run out), the outcome of a read, the fixture that
// reads them and the one that forms BY groups of two small columns.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "compute/SubcommandServices.h"
#include "compute/WorkArea.h"
#include "interp/CommandTables.h"
#include "interp/SessionUnits.h"
#include "interp/Subcommands.h"
#include "interp/tests/grammar_test_support.h"
#include "interp/tests/internal_check_test_support.h"
#include "interp/TranscriptHost.h"

namespace subcommandtest {

using grammartest::Lines;

// The lines the user types at the SUBC> prompt are queued on the transcript host;
// when they run out the user types ABORT (and the test notes that a line too many
// was asked for).
inline INT4 g_typedCount = 0;
inline INT4 g_overruns = 0;

inline void QueueExhausted() {
  ++g_overruns;
  mTranscriptHost().QueueLine("ABORT");
}

// Typed lines taken so far.
inline INT4 Reads() { return g_typedCount - static_cast<INT4>(mTranscriptHost().QueuedLines()); }

struct Outcome {
  INT4 result;
  INT4 error;
  INT4 end;
  bool operator==(const Outcome& o) const { return result == o.result && error == o.error && end == o.end; }
};
inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "{result " << o.result << ", error " << o.error << ", end " << o.end << "}";
}

class SubcommandTest : public grammartest::GrammarTest {
 protected:
  void SetUp() override {
    grammartest::GrammarTest::SetUp();
    SUBCINIT();
    Command("TEST");
    g_typedCount = g_overruns = 0;
    mTranscriptHost().SetExhaustedHandler(QueueExhausted);
  }
  void TearDown() override {
    mTranscriptHost().SetExhaustedHandler(nullptr);
    if (execUnit_ != 0) mUnitClose(execUnit_);
    if (!execPath_.empty()) std::remove(execPath_.c_str());
    grammartest::GrammarTest::TearDown();
  }

  // The command line before the subcommands: its word is the main command word,
  // and its row of the classic commands, if it has one, the command's row.
  static void Command(const char* word) {
    ParsedCommand& pc = mParsedCommand();
    std::copy(word, word + 4, pc.MainCommandWord.begin());
    pc.CommandWord = pc.MainCommandWord;
    pc.ParseStyle = 1;
    pc.CommandTable = pc.CommandEntry = 0;
    for (const CommandTableRow& row : mCommandTableRows(2)) {
      if (mCompareCommandWord(word, row.word) == 0) {
        pc.CommandTable = 2;
        pc.CommandEntry = row.entry;
      }
    }
  }

  static void Type(const Lines& lines) {
    for (const std::string& line : lines) mTranscriptHost().QueueLine(line);
    g_typedCount += static_cast<INT4>(lines.size());
  }

  // The lines come from an exec file from now on.
  void Exec(const Lines& lines) {
    execPath_ = "subc_exec_test.txt";
    std::ofstream file(execPath_, std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
    file.close();
    execUnit_ = mUnitFree();
    ASSERT_EQ(mUnitOpenInput(execUnit_, execPath_.c_str()), 0);
    mOutputLine().InputUnit = execUnit_;
  }
  // The next line of the exec file, as a command would read it after the reader.
  std::string NextExecLine() {
    char text[600];
    INT4 n = 0;
    const INT4 status = mUnitReadLine(execUnit_, text, sizeof text, n);
    return status == 0 ? std::string(text, static_cast<size_t>(n)) : std::string("<end>");
  }

  static Outcome Read(const std::vector<const char*>& keywords, const std::vector<INT4>& patterns) {
    std::string table;
    for (const char* k : keywords) table += std::string(k) + std::string(4 - std::string(k).size(), ' ');
    Outcome o{-99, -99, -99};
    const INT4 count = static_cast<INT4>(keywords.size());
    SUBCRD4(table.data(), patterns.data(), count, o.result, o.error, o.end, Work(), Work());
    return o;
  }

  // Whether the Session text holds the line.
  static bool Shown(const std::string& line) {
    const auto& text = mSessionTranscript();
    return std::find(text.begin(), text.end(), line) != text.end();
  }
  static INT4 TimesShown(const std::string& line) {
    const auto& text = mSessionTranscript();
    return static_cast<INT4>(std::count(text.begin(), text.end(), line));
  }

  INT4 execUnit_ = 0;
  std::string execPath_;
};

// ------------------------------------------------------------------ BY groups

class ByGroupsTest : public SubcommandTest {
 protected:
  void SetUp() override {
    SubcommandTest::SetUp();
    // rows:   1  2  3  4  5  6
    MakeColumn(1, {2, 1, 2, 1, grammartest::kMissing, 2});
    MakeColumn(2, {1, 1, 2, 2, 1, 1});
  }
  static std::vector<INT4> Ints(INT4 index, INT4 n) {
    std::vector<INT4> values;
    for (INT4 i = 1; i <= n; ++i) values.push_back(Work().Int(index + i));
    return values;
  }
  static std::vector<INT4> Order() { return Ints(mParsedCommand().ByOrder, mParsedCommand().ByRows); }
  static std::vector<INT4> Sizes() { return Ints(mParsedCommand().BySizes, mParsedCommand().ByGroupCount); }
  static Outcome By(const char* line, INT4 pattern = 11520) {
    Type({line});
    return Read({"BY"}, {pattern});
  }
};

}  // namespace subcommandtest
