// The catalogue of command routines (see CommandCatalogue.h).
#include "interp/CommandCatalogue.h"

#include <iterator>

#include "datacmd/PatternedDataCommand.h"
#include "datacmd/DataCommands.h"
#include "doe/compute/DoeCommands.h"
#include "files/ui/FileCommands.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/engine/GraphEngineCommands.h"
#include "interp/InterpreterCommands.h"
#include "interp/OsCommands.h"
#include "interp/Reader.h"
#include "links/LinkCommands.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/quality/QualityCommands.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/tables/TablesCommands.h"

namespace {

// NOJOURNAL takes no work area.
void NoJournal(WorkArea&) { NOJOURNALCMD(); }

constexpr CommandRoutines R(CommandRoutine parse, CommandRoutine exec = nullptr, Reads reads = Reads::kNone) {
  return {Run::kRoutines, parse, exec, reads};
}
constexpr CommandRoutines S(Run run, Reads reads = Reads::kNone) { return {run, nullptr, nullptr, reads}; }

constexpr Reads kLines = Reads::kLines;
constexpr Reads kWhileParsing = Reads::kLinesWhileParsing;

constexpr CommandRoutines kTable2[] = {
    /*   1 ACF  */ R(ACFCMD),
    /*   2 ALPH */ S(Run::kUnknownWord),
    /*   3 ANCO */ R(ANCOPARSE, ANCOEXEC),
    /*   4 ANOV */ R(ANOVPARSE, ANOVEXEC),
    /*   5 AOVO */ R(AOVOEXEC, nullptr, kLines),
    /*   6 ARIM */ R(ARIMAPARSE, ARIMAEXEC, kWhileParsing),
    /*   7 BASE */ R(BASECMD),
    /*   8 BATC */ R(BATCHCMD),
    /*   9 BREG */ R(BREGPARSE, BREGEXEC),
    /*  10 BRIE */ R(BRIEFCMD),
    /*  11 CCF  */ R(CCFCMD),
    /*  12 CDF  */ R(CDFPARSE, CDFEXEC),
    /*  13 CENT */ R(CENTPARSE, CENTEXEC),
    /*  14 CHIS */ R(CHISPARSE, CHISEXEC, kLines),
    /*  15 CODE */ R(CODECMD),
    /*  16 CONC */ R(CONCCMD),
    /*  17 CONS */ R(CONSTANTCMD),
    /*  18 CONS */ R(CONSTANTCMD),
    /*  19 CONV */ R(CONVCMD),
    /*  20 COPY */ R(COPYPARSE, COPYEXEC),
    /*  21 CORR */ S(Run::kDefinition),
    /*  22 COVA */ R(COVACMD),
    /*  23 CPLO */ R(CPLOTPARSE, CPLOTEXEC),
    /*  24 CTAB */ R(CTABPARSE, CTABEXEC),
    /*  25 DAAA */ S(Run::kUnknownWord),
    /*  26 DEFI */ R(DEFINECMD),
    /*  27 DELE */ R(DELETECMD),
    /*  28 DESC */ R(DESCPARSE, DESCEXEC, kLines),
    /*  29 DIAG */ R(DIAGONALCMD),
    /*  30 DIFF */ R(DIFFCMD),
    /*  31 DISC */ R(DISCPARSE, DISCEXEC),
    /*  32 DOTP */ R(DOTPLOTCMD),
    /*  33 DUMP */ S(Run::kUnknownWord),
    /*  34 ECHO */ R(ECHOCMD),
    /*  35 EIGE */ R(EIGENCMD),
    /*  36 END  */ S(Run::kNothing),
    /*  37 ENDO */ S(Run::kNothing),
    /*  38 ERAS */ R(ERASECMD),
    /*  39 EXEC */ R(EXECFILECMD),
    /*  40 EXIT */ S(Run::kStop),
    /*  41 FACT */ R(FACTPARSE, FACTEXEC),
    /*  42 FINI */ R(FINISHCMD),
    /*  43 FRIE */ R(FRIEDPARSE, FRIEDEXEC),
    /*  44 GLM  */ R(GLMPARSE, GLMEXEC),
    /*  45 GRID */ R(GRIDCMD),
    /*  46 HEIG */ R(HEIGHTCMD),
    /*  47 HELP */ S(Run::kHelp, kLines),
    /*  48 INDI */ R(INDICMD),
    /*  49 INFO */ R(INFOCMD, nullptr, kLines),
    /*  50 INSE */ S(Run::kDataEntry),
    /*  51 INVC */ R(CDFPARSE, CDFEXEC),
    /*  52 INVE */ R(INVERTCMD),
    /*  53 IW   */ R(IWCMD),
    /*  54 JOUR */ R(JOURNALCMD),
    /*  55 KRUS */ R(KRUSCMD),
    /*  56 LAG  */ R(LAGCMD),
    /*  57 LC   */ R(LCCMD),
    /*  58 LET  */ R(LETCMD),
    /*  59 LOGL */ S(Run::kUnknownWord),
    /*  60 LVAL */ R(LVALSCMD),
    /*  61 MANN */ R(MANNPARSE, MANNEXEC, kLines),
    /*  62 MEDI */ R(MEDIANCMD),
    /*  63 MOOD */ R(MOODPARSE, MOODEXEC),
    /*  64 MPOL */ R(MPOLPARSE, MPOLEXEC, kWhileParsing),
    /*  65 MSSD */ R(MSSDCMD),
    /*  66 NAME */ R(NAMECMD),
    /*  67 NEST */ R(NESTEXEC),
    /*  68 NEWP */ R(NEWPAGECMD),
    /*  69 NEWS */ R(NOTSUPPORTEDCMD),
    /*  70 NOBR */ R(NOBRIEFCMD),
    /*  71 NOCO */ R(NOCONSTANTCMD),
    /*  72 NOEC */ R(NOECHOCMD),
    /*  73 NOJO */ R(NoJournal),
    /*  74 NOOU */ R(NOOUTFILE),
    /*  75 NOPA */ R(NOOUTFILE),
    /*  76 NOTE */ R(NOTECMD),
    /*  77 NRC  */ S(Run::kNothing),
    /*  78 NSCO */ R(NOPCMD),
    /*  79 OH   */ R(OHCMD),
    /*  80 ONEW */ R(ONEWPARSE, ONEWEXEC, kLines),
    /*  81 OUTF */ R(OUTFILE),
    /*  82 OW   */ R(OWCMD),
    /*  83 PACF */ R(ACFCMD),
    /*  84 PAPE */ R(OUTFILE),
    /*  85 PARP */ R(PARTSUMCMD),
    /*  86 PARS */ R(PARTSUMCMD),
    /*  87 PCA  */ R(PCAPARSE, PCAEXEC),
    /*  88 PDF  */ R(CDFPARSE, CDFEXEC),
    /*  89 PRIN */ S(Run::kPrint),
    /*  90 QUIT */ S(Run::kStop),
    /*  91 RAND */ R(CDFPARSE, CDFEXEC),
    /*  92 RANK */ R(RANKCMD),
    /*  93 READ */ S(Run::kDataEntry),
    /*  94 REGR */ R(REGRPARSE, REGREXEC),
    /*  95 REST */ S(Run::kRestart),
    /*  96 RETR */ R(RETRIEVECMD),
    /*  97 RLIN */ R(RLINEPARSE, RLINEEXEC, kWhileParsing),
    /*  98 ROOT */ R(ROOTPARSE, ROOTEXEC),
    /*  99 RREG */ R(RREGPARSE, RREGEXEC),
    /* 100 RSMO */ R(RSMOPARSE, RSMOEXEC, kWhileParsing),
    /* 101 RUNS */ R(SIMPTESTPARSE, SIMPTESTEXEC, kLines),
    /* 102 SAMP */ R(SAMPPARSE, SAMPEXEC),
    /* 103 SAVE */ R(SAVECMD),
    /* 104 SET  */ S(Run::kDataEntry),
    /* 105 SINT */ R(SIGNPARSE, SIGNEXEC),
    /* 106 SORT */ R(SORTPARSE, SORTEXEC),
    /* 107 STAC */ R(STACKPARSE, STACKEXEC),
    /* 108 STEM */ R(STEMCMD, nullptr, kLines),
    /* 109 STEP */ S(Run::kStepwise),
    /* 110 STES */ R(SIGNPARSE, SIGNEXEC),
    /* 111 STOP */ S(Run::kStop),
    /* 112 STOR */ R(NOTSUPPORTEDCMD),
    /* 113 SUBL */ R(SUBLCMD),
    /* 114 SYS  */ R(SYSTEMCMD),
    /* 115 SYST */ R(SYSTEMCMD),
    /* 116 TABL */ R(TABLEPARSE, TABLEEXEC, kLines),
    /* 117 TALL */ S(Run::kNothing),  // never looked up here (the dispatcher refuses it)
    /* 118 TINT */ R(TZINTCMD, nullptr, kLines),
    /* 119 TRAN */ R(TRANSPOSECMD),
    /* 120 TSHA */ R(TSHARECMD),
    /* 121 TTES */ R(SIMPTESTPARSE, SIMPTESTEXEC, kLines),
    /* 122 TWOS */ R(SIMPTESTPARSE, SIMPTESTEXEC, kLines),
    /* 123 TWOT */ R(SIMPTESTPARSE, SIMPTESTEXEC, kLines),
    /* 124 TWOW */ R(TWOWPARSE, TWOWEXEC, kLines),
    /* 125 UC   */ R(UCCMD),
    /* 126 UNST */ R(UNSTACKPARSE, UNSTACKEXEC),
    /* 127 WALS */ R(WALSHCMD),
    /* 128 WDIF */ R(WDIFFCMD),
    /* 129 WIDT */ R(WIDTHCMD),
    /* 130 WINT */ R(WILCPARSE, WILCEXEC),
    /* 131 WRIT */ R(WRITECMD),
    /* 132 WSLO */ R(WSLOPECMD),
    /* 133 WTES */ R(WILCPARSE, WILCEXEC),
    /* 134 YESN */ R(YESNOCMD),
    /* 135 ZERR */ S(Run::kClearErrors),
    /* 136 ZINT */ R(TZINTCMD, nullptr, kLines),
    /* 137 ZTES */ R(SIMPTESTPARSE, SIMPTESTEXEC, kLines),
};

// High-resolution graphs run in the graph layout engine, the charts in the control
// charts; GPRO and GSTD are the interpreter's.
constexpr CommandRoutines kTable4[] = {
    /*  1 BOXP */ R(GBOXPLOTCMD),
    /*  2 CCHA */ R(CCHARTPARSE, CCHARTEXEC),
    /*  3 CHAR */ R(GCHARTCMD),
    /*  4 ENDL */ R(ENDLAYOUTCMD),
    /*  5 EWMA */ R(EWMAPARSE, EWMAEXEC),
    /*  6 GEXP */ R(GEXPORTCMD),
    /*  7 GPAU */ R(GPAUSECMD),
    /*  8 GPRI */ R(GPRINTCMD),
    /*  9 GPRO */ R(GPROCMD),
    /* 10 GSTD */ R(GSTDCMD),
    /* 11 GVIE */ R(GVIEWCMD),
    /* 12 HARD */ R(GHARDCOPYCMD),
    /* 13 HIST */ R(GHISTOGRAMCMD),
    /* 14 ICHA */ R(ICHARTPARSE, ICHARTEXEC),
    /* 15 LAYO */ R(LAYOUTCMD),
    /* 16 MACH */ R(MACHARTPARSE, MACHARTEXEC),
    /* 17 MRCH */ R(MRCHARTPARSE, MRCHARTEXEC),
    /* 18 NPCH */ R(NPCHARTPARSE, NPCHARTEXEC),
    /* 19 PCHA */ R(PCHARTPARSE, PCHARTEXEC),
    /* 20 PLOT */ R(GPLOTCMD),
    /* 21 RCHA */ R(RCHARTPARSE, RCHARTEXEC),
    /* 22 SCHA */ R(SCHARTPARSE, SCHARTEXEC),
    /* 23 TSPL */ R(GTSPLOTCMD),
    /* 24 UCHA */ R(UCHARTPARSE, UCHARTEXEC),
    /* 25 XBAR */ R(XBARPARSE, XBAREXEC),
};

// Character graphs; the charts share the routines of table 4.
constexpr CommandRoutines kTable5[] = {
    /*  1 BOXP */ R(BOXPLOTCMD),
    /*  2 CCHA */ R(CCHARTPARSE, CCHARTEXEC),
    /*  3 EWMA */ R(EWMAPARSE, EWMAEXEC),
    /*  4 HIST */ R(HISTOGRAMCMD),
    /*  5 ICHA */ R(ICHARTPARSE, ICHARTEXEC),
    /*  6 LPLO */ R(PLOTPARSE, PLOTEXEC),
    /*  7 MACH */ R(MACHARTPARSE, MACHARTEXEC),
    /*  8 MPLO */ R(PLOTPARSE, PLOTEXEC),
    /*  9 MRCH */ R(MRCHARTPARSE, MRCHARTEXEC),
    /* 10 MTSP */ R(MTSPLOTCMD),
    /* 11 NPCH */ R(NPCHARTPARSE, NPCHARTEXEC),
    /* 12 PCHA */ R(PCHARTPARSE, PCHARTEXEC),
    /* 13 PLOT */ R(PLOTPARSE, PLOTEXEC),
    /* 14 RCHA */ R(RCHARTPARSE, RCHARTEXEC),
    /* 15 SCHA */ R(SCHARTPARSE, SCHARTEXEC),
    /* 16 TPLO */ R(PLOTPARSE, PLOTEXEC),
    /* 17 TSPL */ R(TSPLOTCMD),
    /* 18 UCHA */ R(UCHARTPARSE, UCHARTEXEC),
    /* 19 XBAR */ R(XBARPARSE, XBAREXEC),
};

// Table 7 entries with routines of their own, by entry number.
constexpr NumberedRoutines kTable7[] = {
    {12, R(ATONPARSE, ATONEXEC)},     // ATON
    {13, R(NTOAPARSE, NTOAEXEC)},     // NTOA
    {14, R(STATSPARSE, STATSEXEC)},   // STAT
    {15, R(GSCALECMD)},               // GSCA
    {16, R(SCDEPARSE, SCDEEXEC)},     // SCDE
    {17, R(SLDEPARSE, SLDEEXEC)},     // SLDE
    {18, R(MIXRPARSE, MIXREXEC)},     // MIXR
    {19, R(KSTWOPARSE, KSTWOEXEC)},   // KSTW
    {20, R(GCONTOURCMD)},             // CONT with professional graphics
    {22, R(CATEPARSE, CATEEXEC)},     // CATE
    {23, R(MATRIXPLOTCMD)},           // MATR
    {24, R(DDECMD)},                  // XDGE
    {25, R(DDECMD)},                  // XDAD
    {26, R(DDECMD)},                  // XDRE
    {27, R(DDECMD)},                  // XDDE
    {28, R(DDECMD)},                  // XDAC
    {29, R(DDEEXECUTECMD)},           // XDEX
    {30, R(CLUOPARSE, CLUOEXEC)},     // CLUO
    {31, R(CLUVPARSE, CLUVEXEC)},     // CLUV
    {32, R(KMEAPARSE, KMEAEXEC)},     // KMEA
    {35, R(DDECMD)},                  // XDPO
    {36, R(PLOTXCMD)},                // PLTX
    {37, R(RSCONTOURCMD)},            // RSCO
    {38, R(SURFACECMD)},              // SURF
    {39, R(CONTOURCMD)},              // CONT with standard graphics: the character contour
    {40, R(RSSURFACECMD)},            // RSSU
    {41, R(BLOGPARSE, LOGIEXEC)},     // BLOG
    {46, R(DSETPARSE, DSETEXEC)},     // DSET
    {47, R(OLOGPARSE, LOGIEXEC)},     // OLOG
    {48, R(NLOGPARSE, LOGIEXEC)},     // NLOG
    {49, R(CAPARSE, CAEXEC)},         // CA
    {50, R(MCAPARSE, MCAEXEC)},       // MCA
    {51, R(TEXTPARSE, TEXTEXEC)},     // TEXT
    {52, R(DATEPARSE, DATEEXEC)},     // DATE
    {53, R(NUMEPARSE, NUMEEXEC)},     // NUME
    {54, R(ODBCPARSE, ODBCEXEC)},     // ODBC
    {57, R(DEFTCMD)},                 // DEFT
    {58, R(XDTYSTUB)},                // XDTY
    {59, R(NEWPROJECTCMD)},           // NEW
    {60, R(HCUTCMD)},                 // HCUT
    {61, R(PROBITPARSE, LOGIEXEC)},   // PROB
    {66, R(LREGPARSE, LREGEXEC)},     // LREG
    {67, R(LTESTPARSE, LTESTEXEC)},   // LTES
    {68, R(LTABPARSE, LTESTEXEC)},    // LTAB
    {69, R(TSETPARSE, TSETEXEC)},     // TSET
    {70, R(FDESPARSE, FDESEXEC)},     // FDES
};

constexpr CommandRoutines kTable8[] = {
    /* 1 FFDE */ R(FFDEPARSE, FFDEEXEC),
    /* 2 PBDE */ R(PBDEPARSE, PBDEEXEC),
    /* 3 FFAC */ R(FFACPARSE, FFACEXEC),
    /* 4 BBDE */ R(BBDEPARSE, BBDEEXEC),
    /* 5 CCDE */ R(CCDEPARSE, CCDEEXEC),
    /* 6 RSRE */ R(RSREPARSE, RSREEXEC),
};

static_assert(std::size(kTable2) == 137 && std::size(kTable4) == 25 && std::size(kTable5) == 19 &&
              std::size(kTable8) == 6);

}  // namespace

std::span<const CommandRoutines> mTable2Routines() { return kTable2; }
std::span<const CommandRoutines> mTable4Routines() { return kTable4; }
std::span<const CommandRoutines> mTable5Routines() { return kTable5; }
std::span<const NumberedRoutines> mTable7Routines() { return kTable7; }
std::span<const CommandRoutines> mTable8Routines() { return kTable8; }
