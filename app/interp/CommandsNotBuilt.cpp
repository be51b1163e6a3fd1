// The commands whose subsystem is not built yet (see CommandsNotBuilt.h).
#include "interp/CommandsNotBuilt.h"

#include <vector>

#include "compute/ErrorRecorder.h"

namespace {

CommandSeamHooks g_hooks;

constexpr INT4 kMessageNotImplemented = 49;

// A command word as the lookup reports it: table and entry (DTYP of table 7 is
// found as table 1, entry 72; the commands of the command-definition file are
// table 7, entry 0).
struct Word {
  INT2 table;
  INT2 entry;
  const char* word;
};

struct Folder {
  const char* folder;
  std::span<const Word> words;
};

// The words still waiting, one list per owning folder. Remove a folder's words as
// its real routines replace the seams.

constexpr Word kDatacmd[] = {
    {2, 15, "CODE"}, {2, 16, "CONC"}, {2, 19, "CONV"}, {2, 20, "COPY"},
    {2, 27, "DELE"},
    {2, 106, "SORT"}, {2, 107, "STAC"}, {2, 126, "UNST"}, {6, 1, "AAAA"},
    {6, 2, "BBBB"}, {6, 3, "CCCC"}, {6, 4, "DDDD"}, {6, 5, "EEEE"}, {7, 12, "ATON"},
    {7, 13, "NTOA"}, {7, 46, "DSET"}, {7, 51, "TEXT"}, {7, 52, "DATE"}, {7, 53, "NUME"},
};
constexpr Word kStatsBasic[] = {
    {1, 1, "ABS"}, {1, 2, "ABSO"}, {1, 3, "ACOS"}, {1, 4, "ADD"}, {1, 5, "ANTI"}, {1, 6, "ASIN"},
    {1, 7, "ATAN"}, {1, 8, "AVER"}, {1, 9, "COS"}, {1, 10, "COSI"}, {1, 11, "COUN"}, {1, 12, "DIV"},
    {1, 13, "DIVI"}, {1, 14, "EXP"}, {1, 15, "EXPO"}, {1, 16, "LOG"}, {1, 17, "LOGE"},
    {1, 18, "LOGT"}, {1, 19, "MAX"}, {1, 20, "MAXI"}, {1, 21, "MEAN"}, {1, 22, "MIN"},
    {1, 23, "MINI"}, {1, 24, "MULT"}, {1, 25, "N"}, {1, 26, "NMIS"}, {1, 27, "RAIS"},
    {1, 28, "RANG"}, {1, 29, "RAVE"}, {1, 30, "RCOU"}, {1, 31, "RMAX"}, {1, 32, "RMEA"},
    {1, 33, "RMED"}, {1, 34, "RMIN"}, {1, 35, "RN"}, {1, 36, "RNMI"}, {1, 37, "ROUN"},
    {1, 38, "RRAN"}, {1, 39, "RSSQ"}, {1, 40, "RSTA"}, {1, 41, "RSTD"}, {1, 42, "RSUM"},
    {1, 43, "SIGN"}, {1, 44, "SIN"}, {1, 45, "SINE"}, {1, 46, "SQRT"}, {1, 47, "SSQ"},
    {1, 48, "STAN"}, {1, 49, "STD"}, {1, 50, "STDE"}, {1, 51, "SUB"}, {1, 52, "SUBT"},
    {1, 53, "SUM"}, {1, 54, "TAN"}, {1, 55, "TANG"}, {2, 12, "CDF"}, {2, 51, "INVC"},
    {2, 88, "PDF"}, {2, 91, "RAND"}, {2, 13, "CENT"}, {2, 14, "CHIS"}, {2, 22, "COVA"},
    {2, 28, "DESC"}, {2, 48, "INDI"}, {2, 49, "INFO"}, {2, 62, "MEDI"}, {2, 65, "MSSD"},
    {2, 66, "NAME"}, {2, 78, "NSCO"}, {2, 85, "PARP"}, {2, 86, "PARS"}, {2, 92, "RANK"},
    {2, 101, "RUNS"}, {2, 121, "TTES"}, {2, 122, "TWOS"}, {2, 123, "TWOT"}, {2, 137, "ZTES"},
    {2, 102, "SAMP"}, {2, 113, "SUBL"}, {2, 118, "TINT"}, {2, 136, "ZINT"}, {2, 127, "WALS"},
    {2, 128, "WDIF"}, {2, 134, "YESN"}, {7, 14, "STAT"}, {7, 19, "KSTW"}, {7, 22, "CATE"},
    {1, 72, "DTYP"},
};
constexpr Word kStatsRegress[] = {
    {2, 9, "BREG"}, {2, 94, "REGR"}, {2, 99, "RREG"}, {2, 109, "STEP"}, {7, 18, "MIXR"},
    {7, 41, "BLOG"}, {7, 47, "OLOG"}, {7, 48, "NLOG"}, {7, 58, "XDTY"},
};
constexpr Word kStatsAnova[] = {
    {2, 3, "ANCO"}, {2, 4, "ANOV"}, {2, 5, "AOVO"}, {2, 44, "GLM"}, {2, 67, "NEST"},
    {2, 80, "ONEW"}, {2, 124, "TWOW"},
};
constexpr Word kStatsTables[] = {
    {2, 23, "CPLO"}, {2, 24, "CTAB"}, {2, 43, "FRIE"}, {2, 55, "KRUS"}, {2, 60, "LVAL"},
    {2, 61, "MANN"}, {2, 63, "MOOD"}, {2, 64, "MPOL"}, {2, 97, "RLIN"}, {2, 98, "ROOT"},
    {2, 100, "RSMO"}, {2, 105, "SINT"}, {2, 110, "STES"}, {2, 116, "TABL"}, {2, 130, "WINT"},
    {2, 133, "WTES"}, {2, 132, "WSLO"},
};
constexpr Word kStatsMultivar[] = {
    {2, 31, "DISC"}, {2, 41, "FACT"}, {2, 87, "PCA"}, {7, 30, "CLUO"}, {7, 31, "CLUV"},
    {7, 32, "KMEA"}, {7, 49, "CA"}, {7, 50, "MCA"},
};
constexpr Word kStatsQuality[] = {
    {2, 1, "ACF"}, {2, 83, "PACF"}, {2, 6, "ARIM"}, {2, 11, "CCF"}, {2, 30, "DIFF"}, {2, 56, "LAG"},
    {4, 2, "CCHA"}, {4, 5, "EWMA"}, {4, 14, "ICHA"}, {4, 16, "MACH"}, {4, 17, "MRCH"},
    {4, 18, "NPCH"}, {4, 19, "PCHA"}, {4, 21, "RCHA"}, {4, 22, "SCHA"}, {4, 24, "UCHA"},
    {4, 25, "XBAR"}, {5, 2, "CCHA"}, {5, 3, "EWMA"}, {5, 5, "ICHA"}, {5, 7, "MACH"}, {5, 9, "MRCH"},
    {5, 11, "NPCH"}, {5, 12, "PCHA"}, {5, 14, "RCHA"}, {5, 15, "SCHA"}, {5, 18, "UCHA"},
    {5, 19, "XBAR"}, {7, 57, "DEFT"},
};
constexpr Word kStatsReliab[] = {
    {7, 66, "LREG"}, {7, 67, "LTES"}, {7, 68, "LTAB"}, {7, 61, "PROB"},
};
constexpr Word kDoeCompute[] = {
    {7, 16, "SCDE"}, {7, 17, "SLDE"}, {7, 70, "FDES"}, {8, 1, "FFDE"}, {8, 2, "PBDE"},
    {8, 3, "FFAC"}, {8, 4, "BBDE"}, {8, 5, "CCDE"}, {8, 6, "RSRE"},
};
constexpr Word kLinks[] = {
    {7, 24, "XDGE"}, {7, 25, "XDAD"}, {7, 26, "XDRE"}, {7, 27, "XDDE"}, {7, 28, "XDAC"},
    {7, 29, "XDEX"}, {7, 35, "XDPO"}, {7, 54, "ODBC"},
};
constexpr Word kFilesUi[] = {
    {2, 74, "NOOU"}, {2, 75, "NOPA"}, {2, 81, "OUTF"}, {2, 84, "PAPE"}, {2, 96, "RETR"},
    {2, 103, "SAVE"}, {7, 59, "NEW"},
};
constexpr Word kGraphEngine[] = {
    {4, 1, "BOXP"}, {4, 3, "CHAR"}, {4, 4, "ENDL"}, {4, 6, "GEXP"}, {4, 7, "GPAU"}, {4, 8, "GPRI"},
    {4, 11, "GVIE"}, {4, 12, "HARD"}, {4, 13, "HIST"}, {4, 15, "LAYO"}, {4, 20, "PLOT"},
    {4, 23, "TSPL"}, {7, 15, "GSCA"}, {7, 23, "MATR"}, {7, 36, "PLTX"}, {7, 37, "RSCO"},
    {7, 38, "SURF"}, {7, 40, "RSSU"}, {7, 60, "HCUT"}, {7, 20, "CONT"},
};
constexpr Word kGraphChargraph[] = {
    {2, 32, "DOTP"}, {2, 45, "GRID"}, {2, 108, "STEM"}, {5, 1, "BOXP"}, {5, 4, "HIST"},
    {5, 6, "LPLO"}, {5, 8, "MPLO"}, {5, 10, "MTSP"}, {5, 13, "PLOT"}, {5, 16, "TPLO"},
    {5, 17, "TSPL"}, {7, 39, "CONT"},
};
constexpr Word kMacro[] = {
    {7, 3, "SWAP"}, {7, 4, "PLUG"}, {7, 5, "DEBU"}, {7, 7, "NOSW"}, {7, 8, "NOPL"}, {7, 9, "NODE"},
};
constexpr Word kShell[] = {
    {2, 47, "HELP"},
};
constexpr Word kInterpCdl[] = {
    {2, 21, "CORR"}, {7, 64, "PAIR"}, {7, 65, "VORD"}, {7, 0, "PONE"}, {7, 0, "PTWO"},
    {7, 0, "MROP"}, {7, 0, "QMER"}, {7, 0, "WORK"}, {7, 0, "POWE"}, {7, 0, "SPLI"}, {7, 0, "TALL"},
    {7, 0, "SUBS"}, {7, 0, "WOPE"}, {7, 0, "WSAV"}, {7, 0, "VTWO"},
};

constexpr Folder kFolders[] = {
    {"datacmd", kDatacmd},
    {"stats/basic", kStatsBasic},
    {"stats/regress", kStatsRegress},
    {"stats/anova", kStatsAnova},
    {"stats/tables", kStatsTables},
    {"stats/multivar", kStatsMultivar},
    {"stats/quality", kStatsQuality},
    {"stats/reliab", kStatsReliab},
    {"doe/compute", kDoeCompute},
    {"links", kLinks},
    {"files/ui", kFilesUi},
    {"graph/engine", kGraphEngine},
    {"graph/chargraph", kGraphChargraph},
    {"macro", kMacro},
    {"shell", kShell},
    {"interp/cdl", kInterpCdl},
};

}  // namespace

CommandSeamHooks& mCommandSeamHooks() { return g_hooks; }

void mCommandNotBuilt(const char* routine) {
  if (g_hooks.reached) {
    g_hooks.reached(routine);
    return;
  }
  REPERR(kMessageNotImplemented, 4);
}

void mCommandExecutionNotBuilt(const char* routine) {
  if (g_hooks.reached) g_hooks.reached(routine);
}

std::span<const CommandNotBuilt> mCommandsNotBuilt() {
  static const std::vector<CommandNotBuilt> all = [] {
    std::vector<CommandNotBuilt> list;
    for (const Folder& f : kFolders)
      for (const Word& w : f.words) list.push_back({w.table, w.entry, w.word, f.folder});
    return list;
  }();
  return all;
}
