// The command table and the lookup: every word of the eight command tables,
// written out below by hand (grouped by function kind, attribute code and title,
// not taken from the command table), has exactly one row and is found with its
// table, entry, attribute code and title; the eight tables hold the rows in search
// order; the graphics-mode rules; words that no table knows; output titles.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "commands/CommandTable.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandLookup.h"
#include "interp/CommandTables.h"
#include "interp/InternalCheck.h"
#include "interp/SessionSwitches.h"
#include "interp/ParsedCommand.h"
#include "worksheet/tests/session_state_test_support.h"
#include "interp/tests/internal_check_test_support.h"
#include "qvxservice.h"
#include "resources/ProgramStrings.h"
#include "interp/SessionServices.h"

namespace {

// One expected lookup result.
struct Expected {
  std::string word;
  INT4 table;
  INT4 entry;
  INT4 code;
  INT4 title;
  INT4 function;  // kind * 100 + function for the column functions, else 0
  bool professional = true;  // graphics mode in which the word is looked up
};

// Splits "A, B and C" into words.
std::vector<std::string> Words(const std::string& list) {
  std::vector<std::string> words;
  std::string word;
  for (char c : list + " ") {
    if (c >= 'A' && c <= 'Z') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::string Padded(std::string word) {
  word.resize(4, ' ');
  return word;
}

// Table 1: per kind, "words function" groups; 55 words, sorted, the entry being
// the position in blank-padded character order.
std::vector<Expected> Table1() {
  struct Group {
    INT4 kind;
    const char* words;
    INT4 function;
  } groups[] = {
      {1, "SUB SUBT", 1}, {1, "DIV DIVI", 2}, {1, "RAIS", 3}, {1, "ADD", 5}, {1, "MULT", 6},
      {2, "SUM", 1}, {2, "MEAN AVER", 2}, {2, "STAN STD STDE", 3}, {2, "MAX MAXI", 4}, {2, "MIN MINI", 5},
      {2, "COUN", 6}, {2, "RANG", 7}, {2, "NMIS", 8}, {2, "SSQ", 9}, {2, "N", 10},
      {3, "SIN SINE", 1}, {3, "COS COSI", 2}, {3, "TAN TANG", 3}, {3, "ASIN", 5}, {3, "ACOS", 6},
      {3, "ATAN", 7}, {3, "SQRT", 9}, {3, "EXP EXPO", 10}, {3, "LOG LOGE", 12}, {3, "LOGT", 13},
      {3, "ANTI", 14}, {3, "ABS ABSO", 15}, {3, "ROUN", 16}, {3, "SIGN", 17},
      {4, "RSUM", 2}, {4, "RAVE RMEA", 3}, {4, "RSTA RSTD", 4}, {4, "RMIN", 5}, {4, "RMAX", 6},
      {4, "RRAN", 7}, {4, "RMED", 8}, {4, "RNMI", 9}, {4, "RN", 10}, {4, "RCOU", 11}, {4, "RSSQ", 12},
  };
  struct Title {
    const char* words;
    INT4 title;
  } titles[] = {{"COUN", 11}, {"MAX MAXI", 25}, {"MEAN", 26}, {"MIN MINI", 28}, {"N", 32},
                {"NMIS", 33}, {"RANG", 39}, {"SSQ", 46}, {"STAN STD STDE", 47}, {"SUM", 51}};
  std::vector<Expected> rows;
  for (const Group& g : groups)
    for (const std::string& w : Words(g.words)) rows.push_back({w, 1, 0, 4, 0, g.kind * 100 + g.function});
  std::sort(rows.begin(), rows.end(), [](const Expected& a, const Expected& b) { return Padded(a.word) < Padded(b.word); });
  for (size_t i = 0; i < rows.size(); ++i) {
    Expected& r = rows[i];
    r.entry = static_cast<INT4>(i) + 1;
    if (r.word == "COUN" || r.word == "N" || r.word == "NMIS") r.code = 5;
    for (const Title& t : titles)
      for (const std::string& w : Words(t.words))
        if (w == r.word) r.title = t.title;
  }
  return rows;
}

// Table 2: entries by attribute code, then the titles. Entry 117 (TALL) is left
// out: the lookup finds TALL in table 7.
std::vector<Expected> Table2() {
  const std::pair<INT4, const char*> byCode[] = {
      {4, "1 ACF, 2 ALPH, 5 AOVO, 6 ARIM, 7 BASE, 9 BREG, 10 BRIE, 11 CCF, 12 CDF, 13 CENT, 14 CHIS, 17 CONS, "
          "18 CONS, 22 COVA, 23 CPLO, 24 CTAB, 26 DEFI, 29 DIAG, 30 DIFF, 32 DOTP, 40 EXIT, 41 FACT, 42 FINI, "
          "45 GRID, 46 HEIG, 51 INVC, 52 INVE, 53 IW, 56 LAG, 59 LOGL, 60 LVAL, 61 MANN, 62 MEDI, 64 MPOL, "
          "65 MSSD, 70 NOBR, 77 NRC, 78 NSCO, 79 OH, 82 OW, 83 PACF, 85 PARP, 86 PARS, 87 PCA, 88 PDF, 90 QUIT, "
          "91 RAND, 92 RANK, 94 REGR, 95 REST, 97 RLIN, 98 ROOT, 99 RREG, 100 RSMO, 101 RUNS, 105 SINT, "
          "108 STEM, 109 STEP, 110 STES, 113 SUBL, 118 TINT, 119 TRAN, 121 TTES, 122 TWOS, 127 WALS, 128 WDIF, "
          "129 WIDT, 130 WINT, 132 WSLO, 133 WTES, 134 YESN, 136 ZINT, 137 ZTES"},
      {5, "8 BATC, 16 CONC, 19 CONV, 20 COPY, 21 CORR, 25 DAAA, 27 DELE, 28 DESC, 31 DISC, 33 DUMP, 34 ECHO, "
          "35 EIGE, 38 ERAS, 39 EXEC, 43 FRIE, 48 INDI, 49 INFO, 50 INSE, 54 JOUR, 55 KRUS, 57 LC, 63 MOOD, "
          "67 NEST, 68 NEWP, 69 NEWS, 71 NOCO, 72 NOEC, 73 NOJO, 74 NOOU, 75 NOPA, 80 ONEW, 81 OUTF, 84 PAPE, "
          "89 PRIN, 93 READ, 96 RETR, 102 SAMP, 103 SAVE, 104 SET, 106 SORT, 107 STAC, 111 STOP, 112 STOR, "
          "116 TABL, 117 TALL, 120 TSHA, 123 TWOT, 124 TWOW, 125 UC, 126 UNST, 131 WRIT, 135 ZERR"},
      {6, "3 ANCO, 4 ANOV, 15 CODE, 36 END, 37 ENDO, 44 GLM, 47 HELP, 58 LET, 114 SYS, 115 SYST"},
      {7, "66 NAME, 76 NOTE"},
  };
  const char* titles =
      "ACF 1, ANCO 2, ANOV 3, AOVO 4, ARIM 5, BREG 6, CCF 7, CDF 69, CHIS 8, CORR 10, COVA 12, CPLO 92, "
      "CTAB 93, DESC 13, DISC 14, DOTP 15, FACT 73, FRIE 17, GLM 18, INFO 20, INVC 76, KRUS 21, LVAL 23, "
      "MANN 24, MEDI 27, MOOD 29, NEST 99, ONEW 34, PACF 35, PCA 36, PDF 37, PRIN 84, REGR 40, RLIN 41, "
      "ROOT 42, RREG 100, RUNS 44, SINT 45, STEM 48, STEP 49, STES 50, TABL 52, TALL 53, TINT 54, TTES 57, "
      "TWOS 58, TWOT 59, TWOW 60, WINT 61, WRIT 90, WTES 62, ZINT 63, ZTES 64";
  std::vector<Expected> rows;
  for (const auto& [code, list] : byCode) {
    std::string text = list;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find(", ", at);
      if (end == std::string::npos) end = text.size();
      const std::string item = text.substr(at, end - at);
      const size_t blank = item.find(' ');
      const INT4 entry = std::stoi(item.substr(0, blank));
      if (entry != 117) rows.push_back({item.substr(blank + 1), 2, entry, code, 0, 0});
      at = end + 2;
    }
  }
  std::string text = titles;
  for (Expected& r : rows) {
    const size_t at = text.find(r.word + " ");
    if (at != std::string::npos && (at == 0 || text[at - 1] == ' ')) r.title = std::stoi(text.substr(at + r.word.size()));
  }
  return rows;
}

// Tables 3 to 8 (word, table, entry, code, title).
std::vector<Expected> Tables3To8() {
  std::vector<Expected> rows = {
      {"TYPE", 3, 1, 3, 0, 0}, {"DIR", 3, 2, 3, 0, 0}, {"CHDI", 3, 3, 3, 0, 0}, {"CD", 3, 4, 3, 0, 0}, {"ZZZZ", 3, 5, 5, 0, 0},
      {"AAAA", 6, 1, 5, 0, 0}, {"BBBB", 6, 2, 5, 0, 0}, {"CCCC", 6, 3, 5, 0, 0}, {"DDDD", 6, 4, 5, 0, 0}, {"EEEE", 6, 5, 5, 0, 0},
      {"FFDE", 8, 1, 4, 74, 0}, {"PBDE", 8, 2, 4, 82, 0}, {"FFAC", 8, 3, 6, 16, 0},
      {"BBDE", 8, 4, 4, 65, 0}, {"CCDE", 8, 5, 4, 67, 0}, {"RSRE", 8, 6, 6, 43, 0},
  };
  // Table 4, looked up with professional graphics on.
  const Expected table4[] = {
      {"BOXP", 4, 1, 11, 66, 0}, {"CCHA", 4, 2, 8, 0, 0},  {"CHAR", 4, 3, 11, 0, 0},  {"ENDL", 4, 4, 9, 0, 0},
      {"EWMA", 4, 5, 8, 0, 0},   {"GEXP", 4, 6, 9, 0, 0},  {"GPAU", 4, 7, 9, 0, 0},   {"GPRI", 4, 8, 9, 0, 0},
      {"GPRO", 4, 9, 9, 0, 0},   {"GSTD", 4, 10, 9, 0, 0}, {"GVIE", 4, 11, 9, 0, 0},  {"HARD", 4, 12, 9, 0, 0},
      {"HIST", 4, 13, 10, 19, 0}, {"ICHA", 4, 14, 8, 0, 0}, {"LAYO", 4, 15, 9, 0, 0}, {"MACH", 4, 16, 8, 0, 0},
      {"MRCH", 4, 17, 8, 0, 0},  {"NPCH", 4, 18, 8, 0, 0}, {"PCHA", 4, 19, 8, 0, 0},  {"PLOT", 4, 20, 10, 38, 0},
      {"RCHA", 4, 21, 8, 0, 0},  {"SCHA", 4, 22, 8, 0, 0}, {"TSPL", 4, 23, 10, 56, 0}, {"UCHA", 4, 24, 8, 0, 0},
      {"XBAR", 4, 25, 8, 0, 0},
  };
  rows.insert(rows.end(), std::begin(table4), std::end(table4));
  // Table 5 (word, then title; code 4), looked up with professional graphics off.
  const std::pair<const char*, INT4> table5[] = {
      {"BOXP", 66}, {"CCHA", 68}, {"EWMA", 72}, {"HIST", 19}, {"ICHA", 75}, {"LPLO", 22}, {"MACH", 78},
      {"MPLO", 30}, {"MRCH", 80}, {"MTSP", 31}, {"NPCH", 81}, {"PCHA", 83}, {"PLOT", 38}, {"RCHA", 85},
      {"SCHA", 87}, {"TPLO", 55}, {"TSPL", 56}, {"UCHA", 89}, {"XBAR", 91}};
  INT4 entry = 0;
  for (const auto& [word, title] : table5) rows.push_back({word, 5, ++entry, 4, title, 0, false});
  // Table 7 in search order; the switches have code 4 and no title.
  const Expected table7[] = {
      {"MC", 7, 1, 3, 0, 0},     {"MCEX", 7, 2, 3, 0, 0},   {"SWAP", 7, 3, 4, 0, 0},   {"PLUG", 7, 4, 4, 0, 0},
      {"DEBU", 7, 5, 4, 0, 0},   {"NOPR", 7, 6, 4, 0, 0},   {"NOSW", 7, 7, 4, 0, 0},   {"NOPL", 7, 8, 4, 0, 0},
      {"NODE", 7, 9, 4, 0, 0},   {"YIEL", 7, 10, 4, 0, 0},  {"NOYI", 7, 11, 4, 0, 0},  {"ATON", 7, 12, 9, 0, 0},
      {"NTOA", 7, 13, 9, 0, 0},  {"DSET", 7, 46, 9, 0, 0},  {"TEXT", 7, 51, 9, 0, 0},  {"DATE", 7, 52, 9, 0, 0},
      {"NUME", 7, 53, 9, 0, 0},  {"STAT", 7, 14, 5, 0, 0},  {"GSCA", 7, 15, 5, 0, 0},  {"SCDE", 7, 16, 4, 86, 0},
      {"SLDE", 7, 17, 4, 88, 0}, {"MIXR", 7, 18, 4, 79, 0}, {"KSTW", 7, 19, 5, 0, 0},  {"CONT", 7, 20, 10, 9, 0},
      {"HIER", 7, 21, 4, 0, 0},  {"CATE", 7, 22, 4, 0, 0},  {"MATR", 7, 23, 10, 0, 0}, {"XDGE", 7, 24, 9, 0, 0},
      {"XDAD", 7, 25, 9, 0, 0},  {"XDRE", 7, 26, 9, 0, 0},  {"XDDE", 7, 27, 9, 0, 0},  {"XDAC", 7, 28, 9, 0, 0},
      {"XDEX", 7, 29, 9, 0, 0},  {"CLUO", 7, 30, 8, 70, 0}, {"CLUV", 7, 31, 8, 71, 0}, {"KMEA", 7, 32, 8, 77, 0},
      {"TITL", 7, 33, 5, 0, 0},  {"NOTI", 7, 34, 5, 0, 0},  {"XDPO", 7, 35, 9, 0, 0},
      {"PLTX", 7, 36, 10, 0, 0}, {"RSCO", 7, 37, 10, 0, 0}, {"SURF", 7, 38, 10, 0, 0},
      {"CONT", 7, 39, 4, 9, 0, false},
      {"RSSU", 7, 40, 10, 0, 0},  {"BLOG", 7, 41, 11, 94, 0}, {"OLOG", 7, 47, 11, 95, 0}, {"NLOG", 7, 48, 11, 96, 0},
      {"CA", 7, 49, 5, 97, 0},    {"MCA", 7, 50, 5, 98, 0},   {"ODBC", 7, 54, 9, 0, 0},   {"DEFT", 7, 57, 9, 0, 0},
      {"XDTY", 7, 58, 9, 0, 0},   {"XTA", 7, 999, 4, 0, 0},   {"NEW", 7, 59, 9, 0, 0},    {"HCUT", 7, 60, 9, 0, 0},
      {"PROB", 7, 61, 11, 105, 0}, {"PONE", 7, 0, 9, 103, 0}, {"PTWO", 7, 0, 9, 104, 0}, {"PAIR", 7, 64, 9, 102, 0},
      {"VORD", 7, 65, 9, 0, 0},
      {"DTYP", 1, 72, 9, 0, 211},  // a column statistic: kind 2, function 11
      {"LREG", 7, 66, 11, 106, 0}, {"LTES", 7, 67, 11, 107, 0}, {"LTAB", 7, 68, 11, 108, 0}, {"TSET", 7, 69, 9, 0, 0},
      {"FDES", 7, 70, 9, 74, 0},   {"MROP", 7, 0, 9, 0, 0},     {"QMER", 7, 0, 9, 0, 0},     {"WORK", 7, 0, 9, 0, 0},
      {"POWE", 7, 0, 9, 101, 0},   {"SPLI", 7, 0, 9, 0, 0},     {"TALL", 7, 0, 9, 53, 0},    {"SUBS", 7, 0, 9, 0, 0},
      {"WOPE", 7, 0, 9, 0, 0},     {"WSAV", 7, 0, 9, 0, 0},     {"VTWO", 7, 0, 9, 0, 0},
  };
  rows.insert(rows.end(), std::begin(table7), std::end(table7));
  return rows;
}

class LookupTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override { mInstallCommandTable(mCommandTable()); }
  // Between the cases of a test: the records as a fresh session has them.
  static void Reset() { qvxtest::FreshRecordsForTest(); }

  // Looks up the word as the reader leaves it: its first four letters, blank-padded.
  static ParsedCommand& LookUp(const std::string& word, bool professional = true) {
    const std::string padded = Padded(word.substr(0, std::min<size_t>(word.size(), 4)));
    std::copy(padded.begin(), padded.end(), mParsedCommand().CommandWord.begin());
    mSessionSwitches().ProfessionalGraphics = professional ? 1 : 0;
    LOOKUPCMD();
    return mParsedCommand();
  }

  static std::string TitleText() {
    std::string text(mParsedCommand().TitleText.begin(), mParsedCommand().TitleText.end());
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

void ExpectFound(const Expected& x, const ParsedCommand& pc) {
  SCOPED_TRACE(x.word + " in table " + std::to_string(x.table));
  EXPECT_EQ(pc.CommandTable, x.table);
  EXPECT_EQ(pc.CommandEntry, x.entry);
  EXPECT_EQ(pc.CommandState, 1);
  // The attribute code as decoded fields: code / 4, (code mod 4) / 2 + 1, code mod 2.
  EXPECT_EQ(pc.ParseStyle, x.code / 4);
  EXPECT_EQ(pc.ArgumentMode, (x.code % 4) / 2 + 1);
  EXPECT_EQ(pc.TextColumnsAccepted, x.code % 2);
  // Titles are on at session start: a title is loaded and pending (negative).
  EXPECT_EQ(pc.TitleNumber, -x.title);
  if (x.function != 0) {
    EXPECT_EQ(pc.SkipExecution, x.function / 100);
    EXPECT_EQ(pc.Table1Function, x.function % 100);
  }
}

TEST_F(LookupTest, EveryWordOfEveryTableIsFound) {
  std::vector<Expected> all = Table1();
  const std::vector<Expected> t2 = Table2();
  const std::vector<Expected> rest = Tables3To8();
  all.insert(all.end(), t2.begin(), t2.end());
  all.insert(all.end(), rest.begin(), rest.end());
  ASSERT_EQ(all.size(), 55u + 136u + 5u + 25u + 19u + 5u + 76u + 6u);
  for (const Expected& x : all) {
    // CONS stands twice (entries 17 and 18); either may be found.
    if (x.word == "CONS") continue;
    Reset();
    ExpectFound(x, LookUp(x.word, x.professional));
    EXPECT_EQ(mErrorState().MSGPND, 0) << x.word;
  }
  const ParsedCommand& cons = LookUp("CONSTANT");
  EXPECT_EQ(cons.CommandTable, 2);
  EXPECT_TRUE(cons.CommandEntry == 17 || cons.CommandEntry == 18);
}

// Every word of the lists above, and TALL as entry 117 of table 2, in the order the
// lookup searches them: table t's list for t = 1 to 8. DTYP, which the lookup
// reports as table 1, stands among the rows of table 7, where it is searched.
std::vector<Expected> AllWordsBySearchedTable() {
  std::vector<Expected> all = Table1();
  std::vector<Expected> t2 = Table2();
  t2.push_back({"TALL", 2, 117, 5, 53, 0});
  std::sort(t2.begin(), t2.end(), [](const Expected& a, const Expected& b) { return a.entry < b.entry; });
  all.insert(all.end(), t2.begin(), t2.end());
  std::vector<Expected> rest = Tables3To8();
  std::stable_sort(rest.begin(), rest.end(), [](const Expected& a, const Expected& b) {
    auto searched = [](const Expected& x) { return x.word == "DTYP" ? 7 : x.table; };
    return searched(a) < searched(b);
  });
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

TEST_F(LookupTest, EveryCommandWordHasExactlyOneRow) {
  using Key = std::tuple<INT4, INT4, std::string>;  // reported table, entry, word
  std::map<Key, Expected> expected;
  for (const Expected& x : AllWordsBySearchedTable()) EXPECT_TRUE(expected.insert({{x.table, x.entry, x.word}, x}).second) << x.word;
  ASSERT_EQ(expected.size(), 55u + 137u + 5u + 25u + 19u + 5u + 76u + 6u);

  std::map<Key, INT4> rows;
  for (const CommandTableRow& row : mInstalledCommandTable()) {
    const Key key{row.ReportedTable(), row.entry, row.word};
    ++rows[key];
    const auto x = expected.find(key);
    if (x == expected.end()) {
      ADD_FAILURE() << "row not in the lists: " << row.word << " table " << row.table << " entry " << row.entry;
      continue;
    }
    SCOPED_TRACE(x->second.word + " in table " + std::to_string(x->second.table));
    EXPECT_EQ(row.attribute, x->second.code);
    EXPECT_EQ(row.title, x->second.title);
    EXPECT_EQ(row.function, x->second.function);
    EXPECT_NE(row.owner, nullptr);
  }
  for (const auto& [key, x] : expected) EXPECT_EQ(rows[key], 1) << x.word << " table " << x.table << " entry " << x.entry;
}

TEST_F(LookupTest, TheEightTablesHoldTheRowsInSearchOrder) {
  std::vector<std::pair<INT4, std::string>> want[kCommandTableCount + 1];
  for (const Expected& x : AllWordsBySearchedTable()) want[x.word == "DTYP" ? 7 : x.table].push_back({x.entry, x.word});
  size_t total = 0;
  for (INT4 t = 1; t <= kCommandTableCount; ++t) {
    std::vector<std::pair<INT4, std::string>> got;
    for (const CommandTableRow& row : mCommandTableRows(t)) {
      EXPECT_EQ(row.table, t) << row.word;
      got.push_back({row.entry, row.word});
    }
    EXPECT_EQ(got, want[t]) << "table " << t;
    total += got.size();
  }
  EXPECT_EQ(total, mInstalledCommandTable().size());
}

TEST_F(LookupTest, OnlyTheFirstFourLettersCount) {
  for (const char* word : {"PRIN", "PRINT", "PRINTOUT"}) {
    const ParsedCommand& pc = LookUp(word);
    EXPECT_EQ(pc.CommandTable, 2) << word;
    EXPECT_EQ(pc.CommandEntry, 89) << word;
  }
  // SUM is a column function, found before table 2 is searched.
  const ParsedCommand& sum = LookUp("SUM");
  EXPECT_EQ(sum.CommandTable, 1);
  EXPECT_EQ(sum.SkipExecution, 2);
  EXPECT_EQ(sum.Table1Function, 1);
  // TALLY is found in table 7, not as entry 117 of table 2.
  const ParsedCommand& tally = LookUp("TALLY");
  EXPECT_EQ(tally.CommandTable, 7);
  EXPECT_EQ(tally.CommandEntry, 0);
  EXPECT_EQ(tally.TitleNumber, -53);
}

TEST_F(LookupTest, WordsThatNoTableKnows) {
  // Abbreviations shorter than the stored word, near misses, a line that began with
  // a digit (the reader leaves the word blank) and lower case (the reader upper-cases).
  for (const char* word : {"DES", "PRI", "ST", "XYZQ", "    ", "desc", "AAA", "ZZZ", "EEEF"}) {
    Reset();
    mParsedCommand().CommandTable = 5;  // left from an earlier command
    mParsedCommand().CommandEntry = 9;
    const ParsedCommand& pc = LookUp(word);
    SCOPED_TRACE(word);
    EXPECT_EQ(pc.CommandState, 0);
    EXPECT_EQ(pc.CommandTable, 0);
    EXPECT_EQ(pc.CommandEntry, 0);
    EXPECT_EQ(pc.ParseStyle, 1);
    EXPECT_EQ(pc.ArgumentMode, 1);
    EXPECT_EQ(pc.TextColumnsAccepted, -1);
    EXPECT_EQ(pc.TitleNumber, 0);
    EXPECT_EQ(mErrorState().MSGPND, 0);
  }
}

TEST_F(LookupTest, GraphicsModeChoosesBetweenTablesFourAndFive) {
  struct Case {
    const char* word;
    bool professional;
    INT4 table, entry, state;
  } cases[] = {
      {"PLOT", true, 4, 20, 1},   {"PLOT", false, 5, 13, 1}, {"HIST", true, 4, 13, 1}, {"HIST", false, 5, 4, 1},
      {"CONTOUR", true, 7, 20, 1}, {"CONTOUR", false, 7, 39, 1},
      {"GPRO", false, 4, 9, 1},   // only in table 4: found there with either mode
      {"LPLOT", true, 5, 6, 1},   // character-only: refused, see below
  };
  for (const Case& c : cases) {
    Reset();
    const ParsedCommand& pc = LookUp(c.word, c.professional);
    SCOPED_TRACE(c.word);
    EXPECT_EQ(pc.CommandTable, c.table);
    EXPECT_EQ(pc.CommandEntry, c.entry);
  }
}

TEST_F(LookupTest, CharacterGraphWithProfessionalGraphicsIsRefused) {
  for (const char* word : {"LPLOT", "MPLOT", "MTSPLOT", "TPLOT"}) {
    Reset();
    const ParsedCommand& pc = LookUp(word, true);
    SCOPED_TRACE(word);
    EXPECT_EQ(pc.CommandState, -1);
    EXPECT_EQ(pc.TextColumnsAccepted, -1);  // the attribute fields are not set
    EXPECT_EQ(mErrorState().ERNUM[0], 143);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
    EXPECT_EQ(mErrorState().IERROR, 1);
  }
  // Lines copied to a file (read mode 20) are not refused.
  Reset();
  mParsedCommand().ReadMode = 20;
  EXPECT_EQ(LookUp("LPLOT", true).CommandState, 1);
  EXPECT_EQ(mErrorState().MSGPND, 0);
}

TEST_F(LookupTest, TitlesLoadedOnlyWhileTitlesAreOn) {
  const ParsedCommand& pc = LookUp("DESCRIBE");
  EXPECT_EQ(pc.TitleNumber, -13);
  EXPECT_EQ(TitleText(), mProgramString(29013));
  EXPECT_EQ(TitleText(), "Descriptive Statistics");

  // A command without a title gets a blank title.
  LookUp("ERASE");
  EXPECT_EQ(mParsedCommand().TitleNumber, 0);
  EXPECT_EQ(TitleText(), "");

  mSessionSwitches().TitlesOn = 0;
  LookUp("DESCRIBE");
  EXPECT_EQ(mParsedCommand().TitleNumber, 0);
}

TEST_F(LookupTest, TitleThatCannotBeLoadedGivesNoTitle) {
  // The title loader leaves number and text as they were when the title string is
  // missing; the lookup then drops the number so that no stale text is printed.
  struct MissingTitles : CommandTitles {
    void getCommandTitle(INT4&, FSTRING) override {}
  } titles;
  ServiceOverride installed(mCommandTitles, mSetCommandTitles, titles);
  const ParsedCommand& pc = LookUp("DESCRIBE");
  EXPECT_EQ(pc.TitleNumber, 0);
  EXPECT_EQ(pc.CommandState, 1);
}

TEST_F(LookupTest, EveryTitleNumberOfTheTablesHasATitle) {
  for (INT4 t = 1; t <= kCommandTableCount; ++t) {
    for (const CommandTableRow& row : mCommandTableRows(t)) {
      if (row.title == 0) continue;
      const std::string text = mProgramString(29000 + static_cast<UINT4>(row.title));
      EXPECT_FALSE(text.empty()) << row.word << " title " << row.title;
      EXPECT_LE(text.size(), 80u) << row.word;
    }
  }
}

TEST_F(LookupTest, BinarySearchOfAnEmptyTableIsAnInternalError) {
  checktest::RecordedInternalChecks recorded;
  const std::vector<std::string>& reports = recorded.checks;
  INT4 position = 7;
  const INT4 size = 0;
  CMDBSRCH(mCommandTableRows(2).data(), size, position);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(reports, std::vector<std::string>{"FREEREAD 681800"});
}

TEST_F(LookupTest, AttributeCodesComposeAndSplit) {
  // (style, mode, text flag) for each attribute code in use, by what the fields
  // mean: 3 no parsing, 4/5 free grammar, 6/7 left unparsed, 8 to 11 strict.
  struct Case {
    INT4 code, style, mode, text;
  } cases[] = {{3, 0, 2, 1}, {4, 1, 1, 0}, {5, 1, 1, 1}, {6, 1, 2, 0}, {7, 1, 2, 1},
               {8, 2, 1, 0}, {9, 2, 1, 1}, {10, 2, 2, 0}, {11, 2, 2, 1}};
  for (const Case& c : cases) {
    INT4 style = 0, mode = 0, text = 0, code = 0;
    ATTRSPLIT(c.code, style, mode, text);
    EXPECT_EQ(style, c.style) << c.code;
    EXPECT_EQ(mode, c.mode) << c.code;
    EXPECT_EQ(text, c.text) << c.code;
    ATTRCODE(style, mode, text, code);
    EXPECT_EQ(code, c.code);
  }
}

}  // namespace
