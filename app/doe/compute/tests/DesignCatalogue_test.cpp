// The design catalogues' line layout and their reading from the program's folder:
// where a design's line lies, what a line holds, which damaged lines are refused,
// and the error a damaged or missing catalogue gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/tests/work_area_test_support.h"
#include "doe/compute/CatalogueFiles.h"
#include "doe/compute/DesignCatalogue.h"
#include "interp/MainLoop.h"
#include "interp/SessionFiles.h"
#include "interp/TranscriptHost.h"
#include "interp/tests/output_test_support.h"
#include "qvxservice.h"

namespace designcatalogue_test {

constexpr FactorWord A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, J = 256;

TEST(DesignCatalogue, LineOfEachDesign) {
  struct Case {
    INT4 runs, factors, line;
  };
  // 2 lines for 4 runs, 5 for 8, 12 for 16, 11 for 32, 10 for 64, 9 for 128.
  const Case cases[] = {{4, 2, 1},   {4, 3, 2},    {8, 3, 3},    {8, 7, 7},   {16, 5, 9},  {16, 15, 19},
                        {32, 5, 20}, {64, 6, 31},  {128, 7, 41}, {128, 15, 49}, {4, 4, 0}, {16, 3, 0},
                        {16, 16, 0}, {12, 5, 0},   {256, 8, 0}};
  for (const Case& c : cases) EXPECT_EQ(mTwoLevelCatalogueLine(c.runs, c.factors), c.line) << c.runs << " " << c.factors;
}

TEST(DesignCatalogue, FactorLettersSkipI) {
  EXPECT_EQ(mFactorLetter(8), 'H');
  EXPECT_EQ(mFactorLetter(9), 'J');
  EXPECT_EQ(mFactorLetter(15), 'P');
  EXPECT_EQ(mFactorOfLetter('J'), 9);
  EXPECT_EQ(mFactorOfLetter('I'), 0);
}

TEST(DesignCatalogue, ReadsGeneratorsAndBlockSets) {
  TwoLevelCatalogueLine line;
  ASSERT_TRUE(mParseTwoLevelLine(" 16  5  4 ABCD; AB AC BC", 16, 5, line));
  EXPECT_EQ(line.maxBlocks, 4);
  EXPECT_EQ(line.generators, std::vector<FactorWord>{A | B | C | D});
  ASSERT_EQ(line.blocks.size(), 2u);
  EXPECT_EQ(line.blocks[0], std::vector<FactorWord>{A | B});
  EXPECT_EQ(line.blocks[1], (std::vector<FactorWord>{A | C, B | C}));
  // A full factorial holds ";" in column 11; block words may name generated
  // factors (J is factor 9), and a line without blocks ends at its ";".
  ASSERT_TRUE(mParseTwoLevelLine("  8  3  2 ; ABC", 8, 3, line));
  EXPECT_TRUE(line.generators.empty());
  EXPECT_EQ(line.blocks[0], std::vector<FactorWord>{A | B | C});
  ASSERT_TRUE(mParseTwoLevelLine(" 16  9  2 ABC BCD ACD ABD ABCD; AJ", 16, 9, line));
  EXPECT_EQ(line.generators.size(), 5u);
  EXPECT_EQ(line.blocks[0], std::vector<FactorWord>{A | J});
  ASSERT_TRUE(mParseTwoLevelLine("  8  7  1 AB AC BC ABC;", 8, 7, line));
  EXPECT_TRUE(line.blocks.empty());
  ASSERT_TRUE(mParseTwoLevelLine("128  8 32 ABCDEFG; ABCD ACDF AFGH ADFG ACFH ABGH AFG BEG CF DE AFG BG CF DF EF", 128, 8, line));
  EXPECT_EQ(line.maxBlocks, 32);
  EXPECT_EQ(line.blocks[4].back(), E | F);
}

TEST(DesignCatalogue, RefusesDamagedLines) {
  struct Case {
    const char* line;
    INT4 runs, factors;
    const char* fault;
  };
  const Case cases[] = {
      {" 16  5  4 ABCD", 16, 5, "no ; after the generators"},
      {" 16  5", 16, 5, "short line"},
      {" 16  6  8 ABC; ABD ABF AE AD BD BF", 16, 6, "a generator word missing"},
      {" 16  6  8 ABC BCD ACD; ABD ABF AE AD BD BF", 16, 6, "a generator word too many"},
      {" 16  5  4 ABCI; AB AC BC", 16, 5, "the letter I"},
      {" 16  5  4 ABCD; AB AI BC", 16, 5, "the letter I in a block word"},
      {" 16  5  x ABCD; AB AC BC", 16, 5, "a bad digit in column 9"},
      {" 16  5x4 ABCD; AB AC BC", 16, 5, "a bad digit in column 8"},
      {" 16  5  3 ABCD; AB AC BC", 16, 5, "blocks not a power of 2"},
      {" 16  5  4 ABCD; AB AC", 16, 5, "a block set that runs past the line"},
      {" 16  5  4 ABCD; AB AC BC AD", 16, 5, "a block word beyond the largest number of blocks"},
      {" 16  5  4 ABCD;  AB AC BC", 16, 5, "two blanks"},
      {" 16  5  4 ABCE; AB AC BC", 16, 5, "a generator letter beyond the base factors"},
      {" 16  5  4 ABCD; AB AC BF", 16, 5, "a block letter beyond the factors"},
      {" 16  5  4 ABCD; AB AA BC", 16, 5, "a letter twice"},
      {" 16  5  4 abcd; AB AC BC", 16, 5, "lower-case letters"},
      {" 16  5  4 ABCD; AB AC BC", 16, 16, "no such design"},
  };
  for (const Case& c : cases) {
    TwoLevelCatalogueLine line;
    EXPECT_FALSE(mParseTwoLevelLine(c.line, c.runs, c.factors, line)) << c.fault;
  }
}

// Plackett and Burman's generating row of 12 runs, ++-+++---+-.
constexpr const char* kRow12 = " + + - + + + - - - + -";

TEST(DesignCatalogue, PlackettBurmanRows) {
  std::vector<INT4> row;
  ASSERT_TRUE(mParsePlackettBurmanRow(kRow12, 11, row));
  EXPECT_EQ(row, (std::vector<INT4>{1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1}));
  EXPECT_FALSE(mParsePlackettBurmanRow(" + + - + + + - - - +", 11, row));    // short
  EXPECT_FALSE(mParsePlackettBurmanRow(" + + - + + + - - - + x", 11, row));  // not a sign
  EXPECT_EQ(mPlackettBurmanLastLine(40), 4);
  EXPECT_EQ(mPlackettBurmanLastLine(28), 14);
  EXPECT_EQ(mPlackettBurmanLineCount(28), 9);
  EXPECT_EQ(mPlackettBurmanLastLine(10), 0);
}

// The 12-run design: column 1 is the row, column 2 the row shifted down by one
// (row 1 taking the last sign), the last run all -1; the columns orthogonal.
TEST(DesignCatalogue, CyclicDesignFromItsRow) {
  std::vector<INT4> row;
  ASSERT_TRUE(mParsePlackettBurmanRow(kRow12, 11, row));
  const std::vector<INT4> d = mPlackettBurmanDesign(12, {row});
  ASSERT_EQ(d.size(), 12u * 11u);
  EXPECT_EQ(std::vector<INT4>(d.begin(), d.begin() + 12), (std::vector<INT4>{1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1, -1}));
  EXPECT_EQ(std::vector<INT4>(d.begin() + 12, d.begin() + 24), (std::vector<INT4>{-1, 1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1}));
  for (size_t a = 0; a < 11; ++a)
    for (size_t b = a + 1; b < 11; ++b) {
      INT4 dot = 0;
      for (size_t r = 0; r < 12; ++r) dot += d[a * 12 + r] * d[b * 12 + r];
      EXPECT_EQ(dot, 0) << a << " " << b;
    }
}

// 40 runs: the 20-run design D as D, +1, D over D, -1, -D.
TEST(DesignCatalogue, FortyRunsDoubleTheTwentyRunDesign) {
  std::vector<INT4> row;
  ASSERT_TRUE(mParsePlackettBurmanRow(" + + - - + + + + - + - + - - - - + + -", 19, row));
  const std::vector<INT4> D = mPlackettBurmanDesign(20, {row});
  const std::vector<INT4> d = mPlackettBurmanDesign(40, {row});
  for (size_t r = 0; r < 20; ++r) {
    EXPECT_EQ(d[19 * 40 + r], 1);
    EXPECT_EQ(d[19 * 40 + r + 20], -1);
    for (size_t c = 0; c < 19; ++c) {
      EXPECT_EQ(d[c * 40 + r], D[c * 20 + r]);
      EXPECT_EQ(d[c * 40 + r + 20], D[c * 20 + r]);
      EXPECT_EQ(d[(c + 20) * 40 + r], D[c * 20 + r]);
      EXPECT_EQ(d[(c + 20) * 40 + r + 20], -D[c * 20 + r]);
    }
  }
}

// The catalogues read through the session files: a folder of the test's own stands
// for the program's folder.
class CatalogueFolder : public ProgramFolder {
 public:
  explicit CatalogueFolder(std::string folder) : folder_(std::move(folder)) {}
  std::string programFolder() override { return folder_; }

 private:
  std::string folder_;
};

class CatalogueFilesTest : public outtest::OutputTest {
 protected:
  void SetUp() override {
    outtest::OutputTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / "qvx_descatalogue_test";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    outtest::OutputTest::TearDown();
  }
  void Write(const std::vector<std::string>& lines, const char* name = kTwoLevelCatalogueName) {
    std::ofstream out(dir_ / name);
    for (const std::string& line : lines) out << line << "\n";
  }
  // Writes the catalogue and dates its last write `age` seconds back: a file
  // unchanged for a while, as a catalogue installed with the program is.
  void WriteAged(const std::vector<std::string>& lines, int age, const char* name = kTwoLevelCatalogueName) {
    Write(lines, name);
    std::filesystem::last_write_time(dir_ / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  std::string Folder() const { return dir_.string() + "\\"; }
  std::filesystem::path dir_;
};

// The shipped catalogue, beside the test program: the half fraction of 5 factors
// in 16 runs has the generator E = ABCD (resolution V), up to 4 blocks.
TEST_F(CatalogueFilesTest, ReadsTheShippedLine) {
  TwoLevelCatalogueLine line;
  ASSERT_TRUE(mReadTwoLevelCatalogue(16, 5, line));
  EXPECT_EQ(line.generators, std::vector<FactorWord>{A | B | C | D});
  EXPECT_EQ(line.maxBlocks, 4);
  std::vector<INT4> design;
  ASSERT_TRUE(mReadPlackettBurmanCatalogue(28, design));
  EXPECT_EQ(design.size(), 28u * 27u);
}

TEST_F(CatalogueFilesTest, DamagedOrMissingCatalogueEndsTheDesign) {
  CatalogueFolder folder(Folder());
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, folder);
  std::vector<std::string> lines(8, "  x  x  1 ;");
  Write(lines);
  TwoLevelCatalogueLine line;
  EXPECT_FALSE(mReadTwoLevelCatalogue(16, 5, line));
  EXPECT_EQ(Shown().back(), "* ERROR * Design catalogue QXS12FF.DES damaged (line 9).");
  Reset();
  lines.push_back(" 16  5  4 ABCD; AB AC");
  Write(lines);
  EXPECT_FALSE(mReadTwoLevelCatalogue(16, 5, line));
  EXPECT_EQ(Shown().back(), "* ERROR * Design catalogue QXS12FF.DES damaged (line 9).");
  Reset();
  std::vector<INT4> design;
  EXPECT_FALSE(mReadPlackettBurmanCatalogue(12, design));
  EXPECT_EQ(Shown().back(), "* ERROR * File not found: " + Folder() + kPlackettBurmanCatalogueName);
}

// Eight lines that the two-level line of 16 runs and 5 factors (line 9) follows.
std::vector<std::string> Lines16x5(const std::string& ninth) {
  std::vector<std::string> lines(8, "  x  x  1 ;");
  lines.push_back(ninth);
  return lines;
}

// A design command reads its catalogue each time it runs, and what it reads is
// the file as it is then: written again at once (within a step of the file
// system's clock) or long after, with the same size or another, removed, or
// replaced by a folder.
TEST_F(CatalogueFilesTest, EachReadSeesTheFileAsItIsThen) {
  CatalogueFolder folder(Folder());
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, folder);
  const std::string name = Folder() + kTwoLevelCatalogueName;
  enum class Step { kFresh, kRecent, kAged, kRemoved, kFolder };
  struct Case {
    Step step;
    const char* ninth;  // the line written for 16 runs and 5 factors
    int age;            // seconds back of its last write (kAged)
    FactorWord generator;
    INT4 maxBlocks;
    const char* error;  // the error line, "" when the design is read
  };
  const Case cases[] = {
      // Written again within a step of the file system's clock: the same size and
      // the same time (a second ago) for another content.
      {Step::kRecent, " 16  5  2 ABC; AB", 0, A | B | C, 2, ""},
      {Step::kRecent, " 16  5  2 ABD; AB", 0, A | B | D, 2, ""},
      {Step::kFresh, " 16  5  2 ABC; AB", 0, A | B | C, 2, ""},
      // The same size again at once: its times may not have moved.
      {Step::kFresh, " 16  5  2 ABD; AB", 0, A | B | D, 2, ""},
      {Step::kFresh, " 16  5  2 ACD; AB", 0, A | C | D, 2, ""},
      // Long unchanged, then changed to the same size with another old date.
      {Step::kAged, " 16  5  4 ABCD; AB AC BC", 7200, A | B | C | D, 4, ""},
      {Step::kAged, " 16  5  4 ABCD; AB AC BC", 7200, A | B | C | D, 4, ""},
      {Step::kAged, " 16  5  4 ABCD; AB AD BC", 3600, A | B | C | D, 4, ""},
      {Step::kAged, " 16  5  2 BCD; AB", 3600, B | C | D, 2, ""},
      // Changed now, after a read of a long unchanged file of the same size.
      {Step::kFresh, " 16  5  2 ABD; AB", 0, A | B | D, 2, ""},
      {Step::kRemoved, "", 0, 0, 0, "* ERROR * File not found: "},
      {Step::kAged, " 16  5  2 ABC; AB", 7200, A | B | C, 2, ""},
      // A folder in its place is not found as a file.
      {Step::kFolder, "", 0, 0, 0, "* ERROR * File not found: "},
      {Step::kAged, " 16  5  2 ACD; AB", 7000, A | C | D, 2, ""},
      {Step::kRemoved, "", 0, 0, 0, "* ERROR * File not found: "},
  };
  const auto recent = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Reset();
    std::filesystem::remove(dir_ / kTwoLevelCatalogueName);
    switch (c.step) {
      case Step::kFresh: Write(Lines16x5(c.ninth)); break;
      case Step::kRecent:
        Write(Lines16x5(c.ninth));
        std::filesystem::last_write_time(dir_ / kTwoLevelCatalogueName, recent);
        break;
      case Step::kAged: WriteAged(Lines16x5(c.ninth), c.age); break;
      case Step::kRemoved: break;
      case Step::kFolder: std::filesystem::create_directory(dir_ / kTwoLevelCatalogueName); break;
    }
    TwoLevelCatalogueLine line;
    const bool read = mReadTwoLevelCatalogue(16, 5, line);
    if (*c.error == '\0') {
      ASSERT_TRUE(read) << "case " << i;
      EXPECT_EQ(line.generators, std::vector<FactorWord>{c.generator}) << "case " << i;
      EXPECT_EQ(line.maxBlocks, c.maxBlocks) << "case " << i;
      EXPECT_EQ(Shown(), outtest::Lines{}) << "case " << i;
    } else {
      EXPECT_FALSE(read) << "case " << i;
      EXPECT_EQ(Shown(), outtest::Lines{c.error + name}) << "case " << i;
      EXPECT_GT(mErrorState().IERROR, 0) << "case " << i;
    }
    std::filesystem::remove(dir_ / kTwoLevelCatalogueName);
  }
}

// Lines past the end of a short catalogue are damage however often it is read,
// and the two catalogues are never taken for each other.
TEST_F(CatalogueFilesTest, ShortCataloguesAndBothKindsReadInTurn) {
  CatalogueFolder folder(Folder());
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, folder);
  WriteAged(Lines16x5(" 16  5  4 ABCD; AB AC BC"), 5000);
  // 12 runs: the second line, 11 signs in columns 2, 4, ..., 22.
  WriteAged({" + + + - + - -", " + - + + + - - - + - +"}, 5000, kPlackettBurmanCatalogueName);
  for (int round = 0; round < 3; ++round) {
    Reset();
    TwoLevelCatalogueLine line;
    ASSERT_TRUE(mReadTwoLevelCatalogue(16, 5, line)) << round;
    EXPECT_EQ(line.generators, std::vector<FactorWord>{A | B | C | D});
    std::vector<INT4> design;
    ASSERT_TRUE(mReadPlackettBurmanCatalogue(12, design)) << round;
    // Column 1, rows 1 to 11, holds the row's signs in order; row 12 is -1.
    const std::vector<INT4> first(design.begin(), design.begin() + 12);
    EXPECT_EQ(first, (std::vector<INT4>{1, -1, 1, 1, 1, -1, -1, -1, 1, -1, 1, -1})) << round;
    // 16 runs and 6 factors is line 10, past the end; 8 runs is line 1.
    EXPECT_FALSE(mReadTwoLevelCatalogue(16, 6, line)) << round;
    EXPECT_EQ(Shown().back(), "* ERROR * Design catalogue QXS12FF.DES damaged (line 10).") << round;
    Reset();
    ASSERT_TRUE(mReadPlackettBurmanCatalogue(8, design)) << round;
    EXPECT_EQ(std::vector<INT4>(design.begin(), design.begin() + 8), (std::vector<INT4>{1, 1, 1, -1, 1, -1, -1, -1}));
    EXPECT_FALSE(mReadPlackettBurmanCatalogue(16, design)) << round;
    EXPECT_EQ(Shown().back(), "* ERROR * Design catalogue QXS12PB.DES damaged (line 3).") << round;
  }
}

// FFDesign commands one after the other, the catalogue replaced or removed
// between them: each command builds its design from the file as it is then.
class CatalogueCommandsTest : public worktest::WorkAreaTest {
 protected:
  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / "qvx_descatalogue_commands";
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    worktest::WorkAreaTest::TearDown();
  }
  // The catalogue's first four lines, the fourth that of 4 factors in 8 runs,
  // unchanged for `age` seconds.
  void WriteAged(const std::string& fourth, int age) {
    {
      std::ofstream out(dir_ / kTwoLevelCatalogueName);
      out << "  4  2  2 ; AB\n  4  3  1 AB;\n  8  3  4 ; ABC AC BC\n" << fourth << "\n";
    }
    std::filesystem::last_write_time(dir_ / kTwoLevelCatalogueName,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  static std::vector<std::string> Run() {
    mTranscriptHost().Clear();
    mTranscriptHost().QueueLine("FFDESIGN 4 8;");
    mTranscriptHost().QueueLine("XMAT C1-C4.");
    mReadAndRunCommand(Work());
    return mTranscriptHost().Lines();
  }
  std::filesystem::path dir_;
};

TEST_F(CatalogueCommandsTest, EachCommandReadsTheCatalogueAsItIsThen) {
  CatalogueFolder folder(dir_.string() + "\\");
  ServiceOverride<ProgramFolder> installed(mProgramFolder, mSetProgramFolder, folder);
  // D, the fourth factor, in standard order: A changes every run, B every second,
  // C every fourth (-1 first); ABC and AB multiplied out by hand.
  const std::vector<double> abc{-1, 1, 1, -1, 1, -1, -1, 1}, ab{1, -1, -1, 1, 1, -1, -1, 1};
  const struct {
    const char* fourth;  // "" removes the file
    int age;
    std::vector<double> d;
  } cases[] = {
      {"  8  4  4 ABC; AB AC AD", 7200, abc},
      {"  8  4  4 ABC; AB AC AD", 7200, abc},
      {"  8  4  2 AB; AC", 3600, ab},
      {"", 0, {}},
      {"  8  4  4 ABC; AB AC AD", 5000, abc},
      {"  8  4  2 AB; AC", 0, ab},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    std::filesystem::remove(dir_ / kTwoLevelCatalogueName);
    if (*c.fourth != '\0') WriteAged(c.fourth, c.age);
    const std::vector<std::string> shown = Run();
    if (c.d.empty()) {
      const std::string missing = "* ERROR * File not found: " + dir_.string() + "\\" + kTwoLevelCatalogueName;
      EXPECT_NE(std::find(shown.begin(), shown.end(), missing), shown.end()) << "case " << i;
      continue;
    }
    EXPECT_EQ(mErrorState().IERROR, 0) << "case " << i;
    EXPECT_EQ(ColumnValues(4), c.d) << "case " << i;
  }
}

}  // namespace designcatalogue_test
