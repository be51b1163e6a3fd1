// The eight command tables as data (see CommandTables.h).
#include "interp/CommandTables.h"

#include <iterator>

namespace {

using G = GraphicsMode;

// Column functions: function code kind * 100 + function, kind 1 arithmetic, 2 column
// statistics, 3 functions, 4 row statistics.
constexpr CommandTableRow kTable1[] = {
    {"ABS", 1, 4, 0, 315}, {"ABSO", 2, 4, 0, 315}, {"ACOS", 3, 4, 0, 306}, {"ADD", 4, 4, 0, 105},
    {"ANTI", 5, 4, 0, 314}, {"ASIN", 6, 4, 0, 305}, {"ATAN", 7, 4, 0, 307}, {"AVER", 8, 4, 0, 202},
    {"COS", 9, 4, 0, 302}, {"COSI", 10, 4, 0, 302}, {"COUN", 11, 5, 11, 206}, {"DIV", 12, 4, 0, 102},
    {"DIVI", 13, 4, 0, 102}, {"EXP", 14, 4, 0, 310}, {"EXPO", 15, 4, 0, 310}, {"LOG", 16, 4, 0, 312},
    {"LOGE", 17, 4, 0, 312}, {"LOGT", 18, 4, 0, 313}, {"MAX", 19, 4, 25, 204}, {"MAXI", 20, 4, 25, 204},
    {"MEAN", 21, 4, 26, 202}, {"MIN", 22, 4, 28, 205}, {"MINI", 23, 4, 28, 205}, {"MULT", 24, 4, 0, 106},
    {"N", 25, 5, 32, 210}, {"NMIS", 26, 5, 33, 208}, {"RAIS", 27, 4, 0, 103}, {"RANG", 28, 4, 39, 207},
    {"RAVE", 29, 4, 0, 403}, {"RCOU", 30, 4, 0, 411}, {"RMAX", 31, 4, 0, 406}, {"RMEA", 32, 4, 0, 403},
    {"RMED", 33, 4, 0, 408}, {"RMIN", 34, 4, 0, 405}, {"RN", 35, 4, 0, 410}, {"RNMI", 36, 4, 0, 409},
    {"ROUN", 37, 4, 0, 316}, {"RRAN", 38, 4, 0, 407}, {"RSSQ", 39, 4, 0, 412}, {"RSTA", 40, 4, 0, 404},
    {"RSTD", 41, 4, 0, 404}, {"RSUM", 42, 4, 0, 402}, {"SIGN", 43, 4, 0, 317}, {"SIN", 44, 4, 0, 301},
    {"SINE", 45, 4, 0, 301}, {"SQRT", 46, 4, 0, 309}, {"SSQ", 47, 4, 46, 209}, {"STAN", 48, 4, 47, 203},
    {"STD", 49, 4, 47, 203}, {"STDE", 50, 4, 47, 203}, {"SUB", 51, 4, 0, 101}, {"SUBT", 52, 4, 0, 101},
    {"SUM", 53, 4, 51, 201}, {"TAN", 54, 4, 0, 303}, {"TANG", 55, 4, 0, 303},
};

// Classic commands. CONS stands twice (entries 17 and 18, alike). Entry 117 (TALL)
// is never taken from here: the lookup goes on and finds TALL in table 7.
constexpr CommandTableRow kTable2[] = {
    {"ACF", 1, 4, 1}, {"ALPH", 2, 4, 0}, {"ANCO", 3, 6, 2}, {"ANOV", 4, 6, 3},
    {"AOVO", 5, 4, 4}, {"ARIM", 6, 4, 5}, {"BASE", 7, 4, 0}, {"BATC", 8, 5, 0},
    {"BREG", 9, 4, 6}, {"BRIE", 10, 4, 0}, {"CCF", 11, 4, 7}, {"CDF", 12, 4, 69},
    {"CENT", 13, 4, 0}, {"CHIS", 14, 4, 8}, {"CODE", 15, 6, 0}, {"CONC", 16, 5, 0},
    {"CONS", 17, 4, 0}, {"CONS", 18, 4, 0}, {"CONV", 19, 5, 0}, {"COPY", 20, 5, 0},
    {"CORR", 21, 5, 10}, {"COVA", 22, 4, 12}, {"CPLO", 23, 4, 92}, {"CTAB", 24, 4, 93},
    {"DAAA", 25, 5, 0}, {"DEFI", 26, 4, 0}, {"DELE", 27, 5, 0}, {"DESC", 28, 5, 13},
    {"DIAG", 29, 4, 0}, {"DIFF", 30, 4, 0}, {"DISC", 31, 5, 14}, {"DOTP", 32, 4, 15},
    {"DUMP", 33, 5, 0}, {"ECHO", 34, 5, 0}, {"EIGE", 35, 5, 0}, {"END", 36, 6, 0},
    {"ENDO", 37, 6, 0}, {"ERAS", 38, 5, 0}, {"EXEC", 39, 5, 0}, {"EXIT", 40, 4, 0},
    {"FACT", 41, 4, 73}, {"FINI", 42, 4, 0}, {"FRIE", 43, 5, 17}, {"GLM", 44, 6, 18},
    {"GRID", 45, 4, 0}, {"HEIG", 46, 4, 0}, {"HELP", 47, 6, 0}, {"INDI", 48, 5, 0},
    {"INFO", 49, 5, 20}, {"INSE", 50, 5, 0}, {"INVC", 51, 4, 76}, {"INVE", 52, 4, 0},
    {"IW", 53, 4, 0}, {"JOUR", 54, 5, 0}, {"KRUS", 55, 5, 21}, {"LAG", 56, 4, 0},
    {"LC", 57, 5, 0}, {"LET", 58, 6, 0}, {"LOGL", 59, 4, 0}, {"LVAL", 60, 4, 23},
    {"MANN", 61, 4, 24}, {"MEDI", 62, 4, 27}, {"MOOD", 63, 5, 29}, {"MPOL", 64, 4, 0},
    {"MSSD", 65, 4, 0}, {"NAME", 66, 7, 0}, {"NEST", 67, 5, 99}, {"NEWP", 68, 5, 0},
    {"NEWS", 69, 5, 0}, {"NOBR", 70, 4, 0}, {"NOCO", 71, 5, 0}, {"NOEC", 72, 5, 0},
    {"NOJO", 73, 5, 0}, {"NOOU", 74, 5, 0}, {"NOPA", 75, 5, 0}, {"NOTE", 76, 7, 0},
    {"NRC", 77, 4, 0}, {"NSCO", 78, 4, 0}, {"OH", 79, 4, 0}, {"ONEW", 80, 5, 34},
    {"OUTF", 81, 5, 0}, {"OW", 82, 4, 0}, {"PACF", 83, 4, 35}, {"PAPE", 84, 5, 0},
    {"PARP", 85, 4, 0}, {"PARS", 86, 4, 0}, {"PCA", 87, 4, 36}, {"PDF", 88, 4, 37},
    {"PRIN", 89, 5, 84}, {"QUIT", 90, 4, 0}, {"RAND", 91, 4, 0}, {"RANK", 92, 4, 0},
    {"READ", 93, 5, 0}, {"REGR", 94, 4, 40}, {"REST", 95, 4, 0}, {"RETR", 96, 5, 0},
    {"RLIN", 97, 4, 41}, {"ROOT", 98, 4, 42}, {"RREG", 99, 4, 100}, {"RSMO", 100, 4, 0},
    {"RUNS", 101, 4, 44}, {"SAMP", 102, 5, 0}, {"SAVE", 103, 5, 0}, {"SET", 104, 5, 0},
    {"SINT", 105, 4, 45}, {"SORT", 106, 5, 0}, {"STAC", 107, 5, 0}, {"STEM", 108, 4, 48},
    {"STEP", 109, 4, 49}, {"STES", 110, 4, 50}, {"STOP", 111, 5, 0}, {"STOR", 112, 5, 0},
    {"SUBL", 113, 4, 0}, {"SYS", 114, 6, 0}, {"SYST", 115, 6, 0}, {"TABL", 116, 5, 52},
    {"TALL", 117, 5, 53}, {"TINT", 118, 4, 54}, {"TRAN", 119, 4, 0}, {"TSHA", 120, 5, 0},
    {"TTES", 121, 4, 57}, {"TWOS", 122, 4, 58}, {"TWOT", 123, 5, 59}, {"TWOW", 124, 5, 60},
    {"UC", 125, 5, 0}, {"UNST", 126, 5, 0}, {"WALS", 127, 4, 0}, {"WDIF", 128, 4, 0},
    {"WIDT", 129, 4, 0}, {"WINT", 130, 4, 61}, {"WRIT", 131, 5, 90}, {"WSLO", 132, 4, 0},
    {"WTES", 133, 4, 62}, {"YESN", 134, 4, 0}, {"ZERR", 135, 5, 0}, {"ZINT", 136, 4, 63},
    {"ZTES", 137, 4, 64},
};

// Operating-system commands; ZZZZ is a word without a command.
constexpr CommandTableRow kTable3[] = {
    {"TYPE", 1, 3, 0}, {"DIR", 2, 3, 0}, {"CHDI", 3, 3, 0}, {"CD", 4, 3, 0}, {"ZZZZ", 5, 5, 0},
};

// High-resolution graph and chart commands.
constexpr CommandTableRow kTable4[] = {
    {"BOXP", 1, 11, 66}, {"CCHA", 2, 8, 0},  {"CHAR", 3, 11, 0}, {"ENDL", 4, 9, 0},   {"EWMA", 5, 8, 0},
    {"GEXP", 6, 9, 0},   {"GPAU", 7, 9, 0},  {"GPRI", 8, 9, 0},  {"GPRO", 9, 9, 0},   {"GSTD", 10, 9, 0},
    {"GVIE", 11, 9, 0},  {"HARD", 12, 9, 0}, {"HIST", 13, 10, 19}, {"ICHA", 14, 8, 0}, {"LAYO", 15, 9, 0},
    {"MACH", 16, 8, 0},  {"MRCH", 17, 8, 0}, {"NPCH", 18, 8, 0}, {"PCHA", 19, 8, 0},  {"PLOT", 20, 10, 38},
    {"RCHA", 21, 8, 0},  {"SCHA", 22, 8, 0}, {"TSPL", 23, 10, 56}, {"UCHA", 24, 8, 0}, {"XBAR", 25, 8, 0},
};

// Character graph and chart commands.
constexpr CommandTableRow kTable5[] = {
    {"BOXP", 1, 4, 66},  {"CCHA", 2, 4, 68},  {"EWMA", 3, 4, 72},  {"HIST", 4, 4, 19},  {"ICHA", 5, 4, 75},
    {"LPLO", 6, 4, 22},  {"MACH", 7, 4, 78},  {"MPLO", 8, 4, 30},  {"MRCH", 9, 4, 80},  {"MTSP", 10, 4, 31},
    {"NPCH", 11, 4, 81}, {"PCHA", 12, 4, 83}, {"PLOT", 13, 4, 38}, {"RCHA", 14, 4, 85}, {"SCHA", 15, 4, 87},
    {"TPLO", 16, 4, 55}, {"TSPL", 17, 4, 56}, {"UCHA", 18, 4, 89}, {"XBAR", 19, 4, 91},
};

// Reserved words: the hidden commands that pass a row-subset definition.
constexpr CommandTableRow kTable6[] = {
    {"AAAA", 1, 5, 0}, {"BBBB", 2, 5, 0}, {"CCCC", 3, 5, 0}, {"DDDD", 4, 5, 0}, {"EEEE", 5, 5, 0},
};

// Newer commands and interpreter switches, compared in this order. Entry 0 marks
// the commands of the command-definition file. CONT has one row for each graphics
// mode; DTYP is a column statistic of table 1 (kind 2, function 11).
constexpr CommandTableRow kTable7[] = {
    {"MC", 1, 3, 0},     {"MCEX", 2, 3, 0},   {"SWAP", 3, 4, 0},   {"PLUG", 4, 4, 0},   {"DEBU", 5, 4, 0},
    {"NOPR", 6, 4, 0},   {"NOSW", 7, 4, 0},   {"NOPL", 8, 4, 0},   {"NODE", 9, 4, 0},   {"YIEL", 10, 4, 0},
    {"NOYI", 11, 4, 0},  {"ATON", 12, 9, 0},  {"NTOA", 13, 9, 0},  {"DSET", 46, 9, 0},  {"TEXT", 51, 9, 0},
    {"DATE", 52, 9, 0},  {"NUME", 53, 9, 0},  {"STAT", 14, 5, 0},  {"GSCA", 15, 5, 0},  {"SCDE", 16, 4, 86},
    {"SLDE", 17, 4, 88}, {"MIXR", 18, 4, 79}, {"KSTW", 19, 5, 0},
    {"CONT", 20, 10, 9, 0, 0, G::kProfessionalOnly},
    {"HIER", 21, 4, 0},  {"CATE", 22, 4, 0},  {"MATR", 23, 10, 0}, {"XDGE", 24, 9, 0},  {"XDAD", 25, 9, 0},
    {"XDRE", 26, 9, 0},  {"XDDE", 27, 9, 0},  {"XDAC", 28, 9, 0},  {"XDEX", 29, 9, 0},  {"CLUO", 30, 8, 70},
    {"CLUV", 31, 8, 71}, {"KMEA", 32, 8, 77}, {"TITL", 33, 5, 0},  {"NOTI", 34, 5, 0},  {"XDPO", 35, 9, 0},
    // The right half of the table.
    {"PLTX", 36, 10, 0}, {"RSCO", 37, 10, 0}, {"SURF", 38, 10, 0},
    {"CONT", 39, 4, 9, 0, 0, G::kStandardOnly},
    {"RSSU", 40, 10, 0},  {"BLOG", 41, 11, 94}, {"OLOG", 47, 11, 95}, {"NLOG", 48, 11, 96}, {"CA", 49, 5, 97},
    {"MCA", 50, 5, 98},   {"ODBC", 54, 9, 0},   {"DEFT", 57, 9, 0},   {"XDTY", 58, 9, 0},   {"XTA", 999, 4, 0},
    {"NEW", 59, 9, 0},    {"HCUT", 60, 9, 0},   {"PROB", 61, 11, 105}, {"PONE", 0, 9, 103}, {"PTWO", 0, 9, 104},
    {"PAIR", 64, 9, 102}, {"VORD", 65, 9, 0},
    {"DTYP", 72, 9, 0, 211, 1},
    {"LREG", 66, 11, 106}, {"LTES", 67, 11, 107}, {"LTAB", 68, 11, 108}, {"TSET", 69, 9, 0},  {"FDES", 70, 9, 74},
    {"MROP", 0, 9, 0},     {"QMER", 0, 9, 0},     {"WORK", 0, 9, 0},     {"POWE", 0, 9, 101}, {"SPLI", 0, 9, 0},
    {"TALL", 0, 9, 53},    {"SUBS", 0, 9, 0},     {"WOPE", 0, 9, 0},     {"WSAV", 0, 9, 0},   {"VTWO", 0, 9, 0},
};

// Design-of-experiments commands.
constexpr CommandTableRow kTable8[] = {
    {"FFDE", 1, 4, 74}, {"PBDE", 2, 4, 82}, {"FFAC", 3, 6, 16}, {"BBDE", 4, 4, 65}, {"CCDE", 5, 4, 67}, {"RSRE", 6, 6, 43},
};

struct TableInfo {
  std::span<const CommandTableRow> rows;
  bool sorted;
};

constexpr TableInfo kTables[kCommandTableCount] = {
    {kTable1, true}, {kTable2, true}, {kTable3, false}, {kTable4, true},
    {kTable5, true}, {kTable6, false}, {kTable7, false}, {kTable8, false},
};

static_assert(std::size(kTable1) == 55 && std::size(kTable2) == 137 && std::size(kTable4) == 25 &&
              std::size(kTable5) == 19 && std::size(kTable7) == 76);

}  // namespace

std::span<const CommandTableRow> mCommandTableRows(INT4 t) {
  if (t < 1 || t > kCommandTableCount) return {};
  return kTables[t - 1].rows;
}

MBOOL mCommandTableSorted(INT4 t) { return t >= 1 && t <= kCommandTableCount && kTables[t - 1].sorted ? MTRUE : MFALSE; }

INT4 mCompareCommandWord(const char* word4, const char* stored) {
  bool storedEnded = false;
  for (int i = 0; i < 4; ++i) {
    if (!storedEnded && stored[i] == '\0') storedEnded = true;
    const unsigned char a = static_cast<unsigned char>(word4[i]);
    const unsigned char b = storedEnded ? ' ' : static_cast<unsigned char>(stored[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}
