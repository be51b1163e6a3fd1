// The file layer's graph files (kinds 20 and 22): the default name and extension,
// the graph number put into a name, the replace modes with the disposition told to
// the graph commands, the refusals, and the notes that name the file used.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "grammar_test_support.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"
#include "qvxservice.h"
#include "test_support.h"

namespace graph_file_opening_test {

using namespace grammartest;

// What the file layer tells the graph commands.
struct Opened {
  std::string name;
  INT4 disposition, existed;
  bool operator==(const Opened&) const = default;
};

class RecordingNames final : public GraphFileOpened {
 public:
  void opened(const std::string& name, INT4 disposition, INT4 existed) override {
    seen.push_back({name, disposition, existed});
  }
  std::vector<Opened> seen;
};

class GraphFileOpening : public GrammarTest {
 protected:
  void TearDown() override {
    for (const char* f : {"QUORVEX.QXG", "gfo_pic.QXG", "gfo_kept.qxg"}) std::remove(f);
    mFileReplaceMode() = 0;
    GrammarTest::TearDown();
  }
  // Opens the graph file of the kind (named or not) and closes its unit again.
  static INT4 Open(INT4 kind, const char* name) {
    INT4 unit = -1;
    ARGOPNFIL(name ? 1 : 0, name ? name : "", kind, kind == kFileGraphRead ? 1 : 2, unit);
    if (unit > 0) OPNFIL(kind, -1, unit);
    return unit;
  }
  RecordingNames names;
  ServiceOverride<GraphFileOpened> install{mGraphFileOpened, mSetGraphFileOpened, names};
};

TEST_F(GraphFileOpening, GraphNumberInTheName) {
  // The base name (up to the first "." of the last component) keeps at most 5
  // characters when it has 6 or more; the three digits follow it.
  const struct {
    const char* name;
    INT4 g;
    const char* expected;
  } cases[] = {
      {"PLOT.QXG", 2, "PLOT002.QXG"},     {"SCATTER.QXG", 12, "SCATT012.QXG"},
      {"PLOTS1.QXG", 3, "PLOTS003.QXG"},  {"ABCDE.QXG", 999, "ABCDE999.QXG"},
      {"dir.x\\abc", 1, "dir.x\\abc001"}, {"a.b.c", 40, "a040.b.c"},
  };
  for (const auto& c : cases) EXPECT_EQ(mGraphFileNameWithNumber(c.name, c.g), c.expected) << c.name;
}

TEST_F(GraphFileOpening, NamesExtensionsAndReplaceModes) {
  // No name: the default file; a name without an extension gets ".QXG"; one with an
  // extension keeps it.
  EXPECT_GT(Open(kFileGraphWrite, nullptr), 0);
  EXPECT_GT(Open(kFileGraphWrite, "gfo_pic"), 0);
  { std::ofstream("gfo_kept.qxg") << "x"; }
  mFileReplaceMode() = 2;
  EXPECT_GT(Open(kFileGraphWrite, "gfo_kept.qxg"), 0);
  EXPECT_EQ(mFileReplaceMode(), 0);  // used once
  EXPECT_GT(Open(kFileGraphRead, "gfo_kept.qxg"), 0);
  EXPECT_EQ(names.seen, (std::vector<Opened>{{"QUORVEX.QXG", 4, 0},
                                             {"gfo_pic.QXG", 4, 0},
                                             {"gfo_kept.qxg", 2, 1},
                                             {"gfo_kept.qxg", 0, 1}}));
  EXPECT_EQ(mSessionTranscript(), Lines{});
  // Opening for the graph commands leaves the file as it was.
  std::ifstream kept("gfo_kept.qxg");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "x");

  // A graph of several saved one by one: the graph number goes into the name.
  names.seen.clear();
  mGraphFileNumber() = 7;
  EXPECT_GT(Open(kFileGraphWrite, "gfo_pic"), 0);
  mGraphFileNumber() = 0;
  // "gfo_pic" has 7 characters: its first 5 stay.
  EXPECT_EQ(names.seen.at(0).name, "gfo_p007.QXG");
  std::remove("gfo_p007.QXG");
}

TEST_F(GraphFileOpening, TheFirstGraphsAnswerServesTheLaterGraphsOfTheCommand) {
  const char* files[] = {"gfo_p001.QXG", "gfo_p002.QXG", "gfo_p003.QXG"};
  for (const char* f : files) std::ofstream(f) << "x";
  qvxtest::PromptRecorder boxes;
  // One command saving three graphs over existing files, in each case: the answers
  // given and the questions expected, and what each graph's open gave.
  const struct {
    std::vector<INT4> answers;
    std::vector<std::string> asked;
    std::vector<INT4> dispositions;  // -1: declined, nothing opened
  } commands[] = {
      // Yes for the first: the later graphs are replaced without asking.
      {{IDYES}, {"Replace gfo_p001.QXG ?"}, {4, 2, 2}},
      // No for the first: each later graph is asked about again, and a Yes there
      // is not remembered.
      {{IDNO, IDYES, IDNO},
       {"Replace gfo_p001.QXG ?", "Replace gfo_p002.QXG ?", "Replace gfo_p003.QXG ?"},
       {-1, 4, -1}},
  };
  for (const auto& c : commands) {
    boxes.clear();
    for (const INT4 answer : c.answers) boxes.Answer(answer);
    names.seen.clear();
    std::vector<INT4> got;
    for (INT4 g = 1; g <= 3; ++g) {
      mGraphFileNumber() = g;
      const INT4 unit = Open(kFileGraphWrite, "gfo_pic");
      got.push_back(unit > 0 ? names.seen.back().disposition : unit);
    }
    std::vector<std::string> asked;
    for (const auto& prompt : boxes.prompts()) asked.push_back(prompt.text);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(got, c.dispositions);
  }
  mGraphFileNumber() = 0;
  EXPECT_EQ(mErrorState().IERROR, 0);
  for (const char* f : files) std::remove(f);
}

TEST_F(GraphFileOpening, Refusals) {
  const struct {
    INT4 kind, replaceMode;
    const char* name;
    const char* error;
  } cases[] = {
      {kFileGraphWrite, 3, "gfo_kept.qxg", "* ERROR * File already exists: gfo_kept.qxg"},
      {kFileGraphRead, 0, "gfo_none", "* ERROR * File not found: gfo_none.QXG"},
      {kFileGraphRead, 0, "", "* ERROR * No characters in filename."},
      {kFileGraphWrite, 0, " gfo_pic", "* ERROR * Leading or trailing blanks in filename."},
  };
  { std::ofstream("gfo_kept.qxg") << "x"; }
  for (const auto& c : cases) {
    Reset();
    mFileReplaceMode() = c.replaceMode;
    EXPECT_EQ(Open(c.kind, c.name), -1) << c.name;
    EXPECT_EQ(mSessionTranscript(), Lines{c.error}) << c.name;
    EXPECT_GT(mErrorState().IERROR, 0) << c.name;
  }
  EXPECT_TRUE(names.seen.empty());
}

TEST_F(GraphFileOpening, NotesNamingTheFile) {
  const struct {
    INT4 kind, mode;
    const char* word;
    INT4 disposition, existed;
    Lines expected;
  } cases[] = {
      {kFileGraphWrite, 2, "PLOT", 4, 0, {"Saving graphics file: a.QXG"}},
      {kFileGraphWrite, 2, "PLOT", 2, 1, {"Saving graphics file: a.QXG", "* NOTE  * Existing file replaced."}},
      {kFileGraphWrite, 2, "LAYO", 4, 1, {"Saving graphics file: a.QXG", "* NOTE  * Existing file replaced."}},
      {kFileGraphWrite, 2, "PLOT", 1, 1, {"Saving graphics file: a.QXG", "* NOTE  * Appending to existing file."}},
      {kFileGraphRead, 1, "GVIE", 0, 1, {"Viewing graphics file: a.QXG"}},
      {kFileGraphRead, 1, "GPRI", 0, 1, {"Printing graphics file: a.QXG"}},
  };
  for (const auto& c : cases) {
    Reset();
    std::copy(c.word, c.word + 4, mParsedCommand().MainCommandWord.begin());
    FILEMSG(c.kind, c.mode, "a.QXG", "", c.disposition, c.existed);
    EXPECT_EQ(mSessionTranscript(), c.expected) << c.word << c.disposition;
  }
}

}  // namespace graph_file_opening_test
