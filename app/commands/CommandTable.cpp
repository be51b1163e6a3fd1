// The command table (see CommandTable.h).
#include "commands/CommandTable.h"

#include <iterator>

#include "commands/CommandAdapters.h"
#include "datacmd/DataCommands.h"
#include "datacmd/PatternedDataCommand.h"
#include "datacmd/WorksheetSplitHandlers.h"
#include "commands/DataEditorCommands.h"
#include "doe/compute/DoeCommands.h"
#include "doe/optimize/OptimizeCommands.h"
#include "files/ui/WorksheetFileCommands.h"
#include "files/ui/FileCommands.h"
#include "files/ui/SaveRetrieveCommands.h"
#include "graph/chargraph/CharGraphCommands.h"
#include "graph/elements/BoxplotCommand.h"
#include "graph/elements/ChartCommand.h"
#include "graph/elements/ContourElement.h"
#include "graph/elements/Scatter3DElement.h"
#include "graph/elements/SurfaceElement.h"
#include "graph/engine/GraphEngineCommands.h"
#include "graph/engine/scale/ScaleCommand.h"
#include "interp/InterpreterCommands.h"
#include "interp/OsCommands.h"
#include "interp/Reader.h"
#include "links/LinkCommands.h"
#include "links/odbc/OdbcCommand.h"
#include "stats/anova/AnovaCommands.h"
#include "stats/basic/BasicStatCommands.h"
#include "stats/basic/BasicStatHandlers.h"
#include "stats/glm/BalancedCommand.h"
#include "stats/glm/GlmCommand.h"
#include "stats/multivar/MultivariateCommands.h"
#include "stats/quality/ArimaCommand.h"
#include "stats/quality/ControlChartCommands.h"
#include "stats/quality/TimeSeries.h"
#include "stats/regress/RegressionCommands.h"
#include "stats/reliab/ReliabilityCommands.h"
#include "stats/tables/TablesCommands.h"

namespace {

using namespace commands;

// The data editor's handlers, reached through the interface it installs.
INT4 DataEditorWorksheet(CDLQVXCommand& command) { return mDataEditorCommands().worksheet(command); }
// The wrapper asks mDataEditorCommands() anew on each call. The rows are compile-time constants
// and can hold only a fixed function address, while the data editor's interface is put in place as
// the program runs. That interface has to be installed before VORD is carried out; the handler's
// INT4 result goes back unchanged.
INT4 DataEditorValueOrder(CDLQVXCommand& command) { return mDataEditorCommands().valueOrder(command); }
using enum Run;
using G = GraphicsMode;
using By = BySubcommand;

// The folders whose routines run the commands.
constexpr const char* kInterp = "interp";
// The owner is the folder of the working routine, not of the function the row points at. INSE,
// READ and SET name DataEntryParse and DataEntryExec, and AAAA to EEEE name Subset; these are
// adapters that hand the work to READCMD, READROWS, SETVALUES and SUBSETCMD. Subset passes on the
// entry number, so AAAA with entry 1 calls SUBSETCMD(1, WORK), and renumbering those rows would
// change the step that runs.
constexpr const char* kDatacmd = "datacmd";
// Every row of table 1 has this owner, and many words share one routine, so the function code has
// to tell them apart. ABS and ABSO both carry 315, kind 3 and function 15, which makes them two
// spellings of one function; SQRT calls the same COLFUNCCMD with 309. A new word there needs a
// routine and a code that agree, as 202 does with COLSTATCMD.
constexpr const char* kBasic = "stats/basic";
// BLOG, OLOG and NLOG have a parse each and share LOGIEXEC. PROB runs LOGIEXEC too, but its owner
// is stats/reliab, so the owner cannot be read off the execution routine, and a change to LOGIEXEC
// touches rows of two folders.
constexpr const char* kRegress = "stats/regress";
// AOVO and NEST name routines that end in EXEC but give only one, so R stores it in routine and
// not in exec. ONEW and TWOW hand over a pair. The number of routines given decides the shape, not
// their names.
constexpr const char* kAnova = "stats/anova";
// ANCO, ANOV and GLM are set up alike, with a parse and an execution routine, kLines and attribute
// code 6. They differ in routines, entry and output title (2, 3 and 18).
constexpr const char* kGlm = "stats/glm";
// Words can share a pair here: SINT and STES both run SIGNPARSE and SIGNEXEC, WINT and WTES both
// run WILCPARSE and WILCEXEC. Such rows differ only in word, entry and title, for instance entry
// 105 with title 45 for SINT against entry 110 with title 50 for STES. Swapping two of these
// entries would still compile and still reach the same routines.
constexpr const char* kTables = "stats/tables";
// The rows of this owner all pair a parse with an execution routine and take kWhileParsing, in
// table 2 as in table 7. The attribute code is not uniform: 5 for DISC, CA and MCA, 4 for FACT and
// PCA, 8 for CLUO, CLUV and KMEA. It cannot simply be copied from another row with the same owner.
constexpr const char* kMultivar = "stats/multivar";
// Eleven charts stand in table 4 and again in table 5 with the same routines. XBAR has entry 25,
// attribute 8 and title 0 in table 4, but entry 19, attribute 4 and title 91 in table 5. Word and
// routines therefore do not say which kind of chart was asked for, and a change to XBARPARSE or
// XBAREXEC affects both. ACF and PACF likewise share ACFCMD, with entries 1 and 83.
constexpr const char* kQuality = "stats/quality";
// LTES and LTAB have their own parses, LTESTPARSE and LTABPARSE, but one execution, LTESTEXEC. The
// options that either parse returns must therefore be of a form LTESTEXEC accepts. PROBITPARSE is
// bound in the same way to LOGIEXEC, which also serves the logistic rows of stats/regress.
constexpr const char* kReliab = "stats/reliab";
// The owner spans tables 7 and 8. FDES in table 7 and FFDE in table 8 carry the same output title,
// 74, with different routines, so a title does not identify a row. RSCO and RSSU give one routine
// and attribute code 10, as SURF does, while the other rows here have a parse and an execution.
constexpr const char* kDoe = "doe/compute";
// MROP and QMER are both definition-driven, with a CDL handler in place of work-area routines.
// They share table 7 and entry 0 with other such commands, so table and entry together are not a
// unique key; the word and the handler tell these rows apart.
constexpr const char* kOptimize = "doe/optimize";
constexpr const char* kFilesStore = "files/store";
// VORD and WORK go through the wrappers above instead of naming a handler of the data editor
// directly. VORD has entry 65 and WORK entry 0, yet both are definition-driven, so a non-zero
// entry in table 7 does not prove that a command has classic routines.
constexpr const char* kDataedit = "dataedit";
// XDGE, XDAD, XDRE, XDDE, XDAC and XDPO share DDECMDS and DDECMDSEXEC, with the same attribute and
// title. Besides the word, only the entries 24 to 28 and 35 distinguish their rows. XDEX, entry
// 29, follows in number but has a routine of its own, so the shared entries are not one unbroken
// range.
constexpr const char* kLinks = "links";
// OUTFCMD serves four words, NOOU, NOPA, OUTF and PAPE, and RETR and SAVE share SAVRPARSE and
// SAVREXEC with entries 96 and 103. A change to a shared routine has to hold for each of its
// words. WOPE and WSAV name CDL handlers of their own instead.
constexpr const char* kFilesUi = "files/ui";
// In table 4 only GPRI and GVIE among this owner's rows have two stages. GPRINTCHK and GVIEWCHK
// fill the parse place, so they must have the type of a parse and return command options, although
// their names speak of a check. The owner's other rows there do their work in one routine.
constexpr const char* kGraphEngine = "graph/engine";
// CONT stands twice in table 7. Entry 20 has this owner, GCONTOURCMD and kProfessionalOnly; entry
// 39 belongs to graph/chargraph, with CONTOURCMD and kStandardOnly. A match on the word alone
// would stop at entry 20 in either mode, so the graphics mode has to be part of the match. Both
// rows have title 9, but their attribute codes are 10 and 4.
constexpr const char* kGraphElements = "graph/elements";
// LPLO, MPLO, PLOT and TPLO share PLOTPARSE and PLOTEXEC and differ in entry and title. BOXP,
// HIST, PLOT and TSPL also occur in table 4 with other routines, so for them the table searched
// decides what runs: HIST is GHISTOGRAMCMD in table 4 and HISTOGRAMCMD in table 5, with title 19
// in both.
constexpr const char* kCharGraph = "graph/chargraph";
// The six rows call MacroSwitch, which adds 2 to the entry: SWAP, entry 3, gives code 5 and NODE,
// entry 9, gives 11. The entries are thus part of the behaviour and cannot be renumbered freely.
// NOPR takes entry 6 among them but is the interpreter's, so these rows do not produce code 8. MC
// and MCEX run through kRunMacro and are listed under the interpreter too.
constexpr const char* kMacro = "macro";
constexpr const char* kShell = "shell";

// Whether the owner's routines are built or still seams (message 49); every row
// is built.
constexpr bool kBuilt = true;
constexpr bool kNotBuilt = false;

// Used with one routine (AOVO, STEM) and with a parse and execution pair (ANOV, CHIS). It has to
// be given explicitly: a row without it, such as KRUS, gets kNone from R and is then described as
// reading no further lines.
constexpr Reads kLines = Reads::kLines;
// Stands only in rows with a parse and an execution routine, such as REGR and ARIM, since it
// supposes a separate parse step. The choice is made for each row and not for each owner: in
// stats/tables, MPOL, RLIN and RSMO take it, MANN, MOOD and FRIE take kLines, and KRUS takes
// neither.
constexpr Reads kWhileParsing = Reads::kLinesWhileParsing;

// A command's only routine (with kLines when it reads further lines), or its
// parse and execution routines (interp/CommandProtocol.h).
constexpr CommandRoutines R(CommandRoutine routine, Reads reads = Reads::kNone) {
  // Members not named here, among them parse, exec and definition, keep the defaults of
  // CommandRoutines. C++20 wants the named ones in the order of their declaration, which is why
  // reads comes before routine although the parameters run the other way; reordering the struct
  // can break these initialisers. R(STEMCMD, kLines) gives run kRoutines, reads kLines and routine
  // STEMCMD.
  return {.run = kRoutines, .reads = reads, .routine = routine};
}
// The second argument picks the overload: a Reads value goes to the form above, a routine to this
// one, so R(INFOCMD, kLines) is a single routine and R(CHISPARSE, CHISEXEC, kLines) a pair. A
// parse takes the work area and returns options, while an execution takes the work area and those
// options, as DataEntryParse and DataEntryExec do. Arguments in the wrong order therefore fail to
// compile.
constexpr CommandRoutines R(ParseRoutine parse, ExecRoutine exec, Reads reads = Reads::kNone) {
  // The run is kRoutines, as for a single routine, so run alone does not tell the two shapes
  // apart; the members that are filled do. The execution takes its options by reference and can be
  // called only when the parse returned some. DataEntryParse shows the other case: it does the
  // closing work itself and returns null.
  return {.run = kRoutines, .parse = parse, .exec = exec, .reads = reads};
}
// A definition-driven command with its handler.
constexpr CommandRoutines D(CDLHandler handler) { return {.run = kDefinition, .definition = handler}; }
// A run the dispatcher carries out itself, with the routines it calls.
constexpr CommandRoutines S(Run run, CommandRoutine routine = nullptr) { return {.run = run, .routine = routine}; }
// STEP is the one row that uses this form. The number of arguments separates it from the form
// above, which takes at most one routine: S(kStop) leaves routine null and S(kPrint, PRINTCMD)
// fills it. A run that needs its own parse has to come through here, because the other form leaves
// parse and exec at their defaults.
constexpr CommandRoutines S(Run run, ParseRoutine parse, ExecRoutine exec) {
  // There is no reads parameter, so reads keeps the default of CommandRoutines. STEP differs in
  // this from REGR and BREG, which have the same owner and state kWhileParsing.
  return {.run = run, .parse = parse, .exec = exec};
}

// The columns: table, word, entry, attribute code, output title, owning folder,
// built, how it runs; then, where there are any, the function code, the table a
// match reports, the graphics mode in which the row applies and what the
// subcommand reader makes of a BY subcommand.
constexpr CommandTableRow kRows[] = {
    // Table 1, column functions: function code kind * 100 + function, kind 1
    // arithmetic (ARITHCMD), 2 column statistics (COLSTATCMD), 3 functions
    // (COLFUNCCMD), 4 row statistics (ROWSTATCMD). Sorted.
    {1, "ABS",  1,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 315},
    {1, "ABSO", 2,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 315},
    {1, "ACOS", 3,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 306},
    {1, "ADD",  4,   4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 105},
    {1, "ANTI", 5,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 314},
    {1, "ASIN", 6,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 305},
    {1, "ATAN", 7,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 307},
    {1, "AVER", 8,   4,  0,   kBasic,       kBuilt,    R(COLSTATCMD), 202},
    {1, "COS",  9,   4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 302},
    {1, "COSI", 10,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 302},
    {1, "COUN", 11,  5,  11,  kBasic,       kBuilt,    R(COLSTATCMD), 206},
    {1, "DIV",  12,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 102},
    {1, "DIVI", 13,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 102},
    {1, "EXP",  14,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 310},
    {1, "EXPO", 15,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 310},
    {1, "LOG",  16,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 312},
    {1, "LOGE", 17,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 312},
    {1, "LOGT", 18,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 313},
    {1, "MAX",  19,  4,  25,  kBasic,       kBuilt,    R(COLSTATCMD), 204},
    {1, "MAXI", 20,  4,  25,  kBasic,       kBuilt,    R(COLSTATCMD), 204},
    {1, "MEAN", 21,  4,  26,  kBasic,       kBuilt,    R(COLSTATCMD), 202},
    {1, "MIN",  22,  4,  28,  kBasic,       kBuilt,    R(COLSTATCMD), 205},
    {1, "MINI", 23,  4,  28,  kBasic,       kBuilt,    R(COLSTATCMD), 205},
    {1, "MULT", 24,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 106},
    {1, "N",    25,  5,  32,  kBasic,       kBuilt,    R(COLSTATCMD), 210},
    {1, "NMIS", 26,  5,  33,  kBasic,       kBuilt,    R(COLSTATCMD), 208},
    {1, "RAIS", 27,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 103},
    {1, "RANG", 28,  4,  39,  kBasic,       kBuilt,    R(COLSTATCMD), 207},
    {1, "RAVE", 29,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 403},
    {1, "RCOU", 30,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 411},
    {1, "RMAX", 31,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 406},
    {1, "RMEA", 32,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 403},
    {1, "RMED", 33,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 408},
    {1, "RMIN", 34,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 405},
    {1, "RN",   35,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 410},
    {1, "RNMI", 36,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 409},
    {1, "ROUN", 37,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 316},
    {1, "RRAN", 38,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 407},
    {1, "RSSQ", 39,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 412},
    {1, "RSTA", 40,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 404},
    {1, "RSTD", 41,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 404},
    {1, "RSUM", 42,  4,  0,   kBasic,       kBuilt,    R(ROWSTATCMD), 402},
    {1, "SIGN", 43,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 317},
    {1, "SIN",  44,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 301},
    {1, "SINE", 45,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 301},
    {1, "SQRT", 46,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 309},
    {1, "SSQ",  47,  4,  46,  kBasic,       kBuilt,    R(COLSTATCMD), 209},
    {1, "STAN", 48,  4,  47,  kBasic,       kBuilt,    R(COLSTATCMD), 203},
    {1, "STD",  49,  4,  47,  kBasic,       kBuilt,    R(COLSTATCMD), 203},
    {1, "STDE", 50,  4,  47,  kBasic,       kBuilt,    R(COLSTATCMD), 203},
    {1, "SUB",  51,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 101},
    {1, "SUBT", 52,  4,  0,   kBasic,       kBuilt,    R(ARITHCMD), 101},
    {1, "SUM",  53,  4,  51,  kBasic,       kBuilt,    R(COLSTATCMD), 201},
    {1, "TAN",  54,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 303},
    {1, "TANG", 55,  4,  0,   kBasic,       kBuilt,    R(COLFUNCCMD), 303},

    // Table 2, classic commands. Sorted. CONS stands twice (entries 17 and 18,
    // alike). TALL (entry 117) holds its place here, but the lookup goes on and finds
    // TALL in table 7.
    {2, "ACF",  1,   4,  1,   kQuality,     kBuilt,    R(ACFCMD)},
    {2, "ALPH", 2,   4,  0,   kInterp,      kBuilt,    S(kUnknownWord)},
    {2, "ANCO", 3,   6,  2,   kGlm,         kBuilt,    R(ANCOPARSE, ANCOEXEC, kLines)},
    {2, "ANOV", 4,   6,  3,   kGlm,         kBuilt,    R(ANOVPARSE, ANOVEXEC, kLines)},
    {2, "AOVO", 5,   4,  4,   kAnova,       kBuilt,    R(AOVOEXEC, kLines)},
    {2, "ARIM", 6,   4,  5,   kQuality,     kBuilt,    R(ARIMAPARSE, ARIMAEXEC, kWhileParsing)},
    {2, "BASE", 7,   4,  0,   kInterp,      kBuilt,    R(BASECMD)},
    {2, "BATC", 8,   5,  0,   kInterp,      kBuilt,    R(BATCHCMD)},
    {2, "BREG", 9,   4,  6,   kRegress,     kBuilt,    R(BREGPARSE, BREGEXEC, kWhileParsing)},
    {2, "BRIE", 10,  4,  0,   kInterp,      kBuilt,    R(BRIEFCMD)},
    {2, "CCF",  11,  4,  7,   kQuality,     kBuilt,    R(CCFCMD)},
    {2, "CDF",  12,  4,  69,  kBasic,       kBuilt,    R(CDFPARSE, CDFEXEC)},
    {2, "CENT", 13,  4,  0,   kBasic,       kBuilt,    R(CENTPARSE, CENTEXEC)},
    {2, "CHIS", 14,  4,  8,   kBasic,       kBuilt,    R(CHISPARSE, CHISEXEC, kLines)},
    {2, "CODE", 15,  6,  0,   kDatacmd,     kBuilt,    R(CODECMD)},
    {2, "CONC", 16,  5,  0,   kDatacmd,     kBuilt,    R(CONCCMD)},
    {2, "CONS", 17,  4,  0,   kInterp,      kBuilt,    R(CONSTANTCMD)},
    {2, "CONS", 18,  4,  0,   kInterp,      kBuilt,    R(CONSTANTCMD)},
    {2, "CONV", 19,  5,  0,   kDatacmd,     kBuilt,    R(CONVCMD)},
    {2, "COPY", 20,  5,  0,   kDatacmd,     kBuilt,    R(COPYPARSE, COPYEXEC)},
    {2, "CORR", 21,  5,  10,  kBasic,       kBuilt,    D(mCorrelationCommand)},
    {2, "COVA", 22,  4,  12,  kBasic,       kBuilt,    R(COVACMD)},
    {2, "CPLO", 23,  4,  92,  kTables,      kBuilt,    R(CPLOTPARSE, CPLOTEXEC)},
    {2, "CTAB", 24,  4,  93,  kTables,      kBuilt,    R(CTABPARSE, CTABEXEC)},
    {2, "DAAA", 25,  5,  0,   kInterp,      kBuilt,    S(kUnknownWord)},
    {2, "DEFI", 26,  4,  0,   kDatacmd,     kBuilt,    R(DEFINECMD)},
    {2, "DELE", 27,  5,  0,   kDatacmd,     kBuilt,    R(DELETECMD)},
    {2, "DESC", 28,  5,  13,  kBasic,       kBuilt,    R(DESCPARSE, DESCEXEC, kLines), 0, 0, G::kAny, By::kCommands},
    {2, "DIAG", 29,  4,  0,   kDatacmd,     kBuilt,    R(DIAGONALCMD)},
    {2, "DIFF", 30,  4,  0,   kQuality,     kBuilt,    R(DIFFCMD)},
    {2, "DISC", 31,  5,  14,  kMultivar,    kBuilt,    R(DISCPARSE, DISCEXEC, kWhileParsing)},
    {2, "DOTP", 32,  4,  15,  kCharGraph,   kBuilt,    R(DOTPLOTCMD, kLines), 0, 0, G::kAny, By::kCommands},
    {2, "DUMP", 33,  5,  0,   kInterp,      kBuilt,    S(kUnknownWord)},
    {2, "ECHO", 34,  5,  0,   kInterp,      kBuilt,    R(ECHOCMD)},
    {2, "EIGE", 35,  5,  0,   kDatacmd,     kBuilt,    R(EIGENCMD)},
    {2, "END",  36,  6,  0,   kInterp,      kBuilt,    S(kNothing)},
    {2, "ENDO", 37,  6,  0,   kInterp,      kBuilt,    S(kNothing)},
    {2, "ERAS", 38,  5,  0,   kInterp,      kBuilt,    R(ERASECMD)},
    {2, "EXEC", 39,  5,  0,   kInterp,      kBuilt,    R(EXECFILECMD)},
    {2, "EXIT", 40,  4,  0,   kInterp,      kBuilt,    S(kStop)},
    {2, "FACT", 41,  4,  73,  kMultivar,    kBuilt,    R(FACTPARSE, FACTEXEC, kWhileParsing)},
    {2, "FINI", 42,  4,  0,   kInterp,      kBuilt,    R(FINISHCMD)},
    {2, "FRIE", 43,  5,  17,  kTables,      kBuilt,    R(FRIEDPARSE, FRIEDEXEC, kLines)},
    {2, "GLM",  44,  6,  18,  kGlm,         kBuilt,    R(GLMPARSE, GLMEXEC, kLines)},
    {2, "GRID", 45,  4,  0,   kCharGraph,   kBuilt,    R(GRIDCMD)},
    {2, "HEIG", 46,  4,  0,   kInterp,      kBuilt,    R(HEIGHTCMD)},
    {2, "HELP", 47,  6,  0,   kInterp,      kBuilt,    S(kHelp)},
    {2, "INDI", 48,  5,  0,   kBasic,       kBuilt,    R(INDICMD)},
    {2, "INFO", 49,  5,  20,  kBasic,       kBuilt,    R(INFOCMD, kLines)},
    {2, "INSE", 50,  5,  0,   kDatacmd,     kBuilt,    R(DataEntryParse, DataEntryExec)},
    {2, "INVC", 51,  4,  76,  kBasic,       kBuilt,    R(CDFPARSE, CDFEXEC)},
    {2, "INVE", 52,  4,  0,   kDatacmd,     kBuilt,    R(INVERTCMD)},
    {2, "IW",   53,  4,  0,   kInterp,      kBuilt,    R(IWCMD)},
    {2, "JOUR", 54,  5,  0,   kInterp,      kBuilt,    R(JOURNALCMD)},
    {2, "KRUS", 55,  5,  21,  kTables,      kBuilt,    R(KRUSCMD)},
    {2, "LAG",  56,  4,  0,   kQuality,     kBuilt,    R(LAGCMD)},
    {2, "LC",   57,  5,  0,   kInterp,      kBuilt,    R(LCCMD)},
    {2, "LET",  58,  6,  0,   kDatacmd,     kBuilt,    R(LETCMD)},
    {2, "LOGL", 59,  4,  0,   kInterp,      kBuilt,    S(kUnknownWord)},
    {2, "LVAL", 60,  4,  23,  kTables,      kBuilt,    R(LVALSCMD)},
    {2, "MANN", 61,  4,  24,  kTables,      kBuilt,    R(MANNPARSE, MANNEXEC, kLines)},
    {2, "MEDI", 62,  4,  27,  kBasic,       kBuilt,    R(MEDIANCMD)},
    {2, "MOOD", 63,  5,  29,  kTables,      kBuilt,    R(MOODPARSE, MOODEXEC, kLines)},
    {2, "MPOL", 64,  4,  0,   kTables,      kBuilt,    R(MPOLPARSE, MPOLEXEC, kWhileParsing)},
    {2, "MSSD", 65,  4,  0,   kBasic,       kBuilt,    R(MSSDCMD)},
    {2, "NAME", 66,  7,  0,   kBasic,       kBuilt,    R(NAMECMD)},
    {2, "NEST", 67,  5,  99,  kAnova,       kBuilt,    R(NESTEXEC)},
    {2, "NEWP", 68,  5,  0,   kInterp,      kBuilt,    R(NEWPAGECMD)},
    {2, "NEWS", 69,  5,  0,   kInterp,      kBuilt,    R(NOTSUPPORTEDCMD)},
    {2, "NOBR", 70,  4,  0,   kInterp,      kBuilt,    R(NOBRIEFCMD)},
    {2, "NOCO", 71,  5,  0,   kInterp,      kBuilt,    R(NOCONSTANTCMD)},
    {2, "NOEC", 72,  5,  0,   kInterp,      kBuilt,    R(NOECHOCMD)},
    {2, "NOJO", 73,  5,  0,   kInterp,      kBuilt,    R(NoJournal)},
    {2, "NOOU", 74,  5,  0,   kFilesUi,     kBuilt,    R(OUTFCMD)},
    {2, "NOPA", 75,  5,  0,   kFilesUi,     kBuilt,    R(OUTFCMD)},
    {2, "NOTE", 76,  7,  0,   kInterp,      kBuilt,    R(NOTECMD)},
    {2, "NRC",  77,  4,  0,   kInterp,      kBuilt,    S(kNothing)},
    {2, "NSCO", 78,  4,  0,   kBasic,       kBuilt,    R(NSCORESCMD)},
    {2, "OH",   79,  4,  0,   kInterp,      kBuilt,    R(OHCMD)},
    {2, "ONEW", 80,  5,  34,  kAnova,       kBuilt,    R(ONEWPARSE, ONEWEXEC, kLines)},
    {2, "OUTF", 81,  5,  0,   kFilesUi,     kBuilt,    R(OUTFCMD)},
    {2, "OW",   82,  4,  0,   kInterp,      kBuilt,    R(OWCMD)},
    {2, "PACF", 83,  4,  35,  kQuality,     kBuilt,    R(ACFCMD)},
    {2, "PAPE", 84,  5,  0,   kFilesUi,     kBuilt,    R(OUTFCMD)},
    {2, "PARP", 85,  4,  0,   kBasic,       kBuilt,    R(PARTSUMCMD)},
    {2, "PARS", 86,  4,  0,   kBasic,       kBuilt,    R(PARTSUMCMD)},
    {2, "PCA",  87,  4,  36,  kMultivar,    kBuilt,    R(PCAPARSE, PCAEXEC, kWhileParsing)},
    {2, "PDF",  88,  4,  37,  kBasic,       kBuilt,    R(CDFPARSE, CDFEXEC)},
    {2, "PRIN", 89,  5,  84,  kDatacmd,     kBuilt,    S(kPrint, PRINTCMD)},
    {2, "QUIT", 90,  4,  0,   kInterp,      kBuilt,    S(kStop)},
    {2, "RAND", 91,  4,  0,   kBasic,       kBuilt,    R(CDFPARSE, CDFEXEC)},
    {2, "RANK", 92,  4,  0,   kBasic,       kBuilt,    R(RANKCMD)},
    {2, "READ", 93,  5,  0,   kDatacmd,     kBuilt,    R(DataEntryParse, DataEntryExec)},
    {2, "REGR", 94,  4,  40,  kRegress,     kBuilt,    R(REGRPARSE, REGREXEC, kWhileParsing)},
    {2, "REST", 95,  4,  0,   kInterp,      kBuilt,    S(kRestart)},
    {2, "RETR", 96,  5,  0,   kFilesUi,     kBuilt,    R(SAVRPARSE, SAVREXEC)},
    {2, "RLIN", 97,  4,  41,  kTables,      kBuilt,    R(RLINEPARSE, RLINEEXEC, kWhileParsing)},
    {2, "ROOT", 98,  4,  42,  kTables,      kBuilt,    R(ROOTPARSE, ROOTEXEC)},
    {2, "RREG", 99,  4,  100, kRegress,     kBuilt,    R(RREGPARSE, RREGEXEC)},
    {2, "RSMO", 100, 4,  0,   kTables,      kBuilt,    R(RSMOPARSE, RSMOEXEC, kWhileParsing)},
    {2, "RUNS", 101, 4,  44,  kBasic,       kBuilt,    R(SIMPTESTPARSE, SIMPTESTEXEC, kLines)},
    {2, "SAMP", 102, 5,  0,   kBasic,       kBuilt,    R(SAMPPARSE, SAMPLECMD)},
    {2, "SAVE", 103, 5,  0,   kFilesUi,     kBuilt,    R(SAVRPARSE, SAVREXEC)},
    {2, "SET",  104, 5,  0,   kDatacmd,     kBuilt,    R(DataEntryParse, DataEntryExec)},
    {2, "SINT", 105, 4,  45,  kTables,      kBuilt,    R(SIGNPARSE, SIGNEXEC)},
    {2, "SORT", 106, 5,  0,   kDatacmd,     kBuilt,    R(SORTPARSE, SORTEXEC), 0, 0, G::kAny, By::kCommands},
    {2, "STAC", 107, 5,  0,   kDatacmd,     kBuilt,    R(STACKPARSE, STACKEXEC)},
    {2, "STEM", 108, 4,  48,  kCharGraph,   kBuilt,    R(STEMCMD, kLines)},
    {2, "STEP", 109, 4,  49,  kRegress,     kBuilt,    S(kStepwise, STEPPARSE, STEPEXEC)},
    {2, "STES", 110, 4,  50,  kTables,      kBuilt,    R(SIGNPARSE, SIGNEXEC)},
    {2, "STOP", 111, 5,  0,   kInterp,      kBuilt,    S(kStop)},
    {2, "STOR", 112, 5,  0,   kInterp,      kBuilt,    R(NOTSUPPORTEDCMD)},
    {2, "SUBL", 113, 4,  0,   kBasic,       kBuilt,    R(SUBLCMD)},
    {2, "SYS",  114, 6,  0,   kInterp,      kBuilt,    R(SYSTEMCMD)},
    {2, "SYST", 115, 6,  0,   kInterp,      kBuilt,    R(SYSTEMCMD)},
    {2, "TABL", 116, 5,  52,  kTables,      kBuilt,    R(TABLEPARSE, TABLEEXEC, kLines)},
    {2, "TALL", 117, 5,  53,  kInterp,      kBuilt,    S(kFoundElsewhere)},
    {2, "TINT", 118, 4,  54,  kBasic,       kBuilt,    R(TZINTCMD, kLines)},
    {2, "TRAN", 119, 4,  0,   kDatacmd,     kBuilt,    R(TRANSPOSECMD)},
    {2, "TSHA", 120, 5,  0,   kInterp,      kBuilt,    R(TSHARECMD)},
    {2, "TTES", 121, 4,  57,  kBasic,       kBuilt,    R(SIMPTESTPARSE, SIMPTESTEXEC, kLines)},
    {2, "TWOS", 122, 4,  58,  kBasic,       kBuilt,    R(SIMPTESTPARSE, SIMPTESTEXEC, kLines)},
    {2, "TWOT", 123, 5,  59,  kBasic,       kBuilt,    R(SIMPTESTPARSE, SIMPTESTEXEC, kLines)},
    {2, "TWOW", 124, 5,  60,  kAnova,       kBuilt,    R(TWOWPARSE, TWOWEXEC, kLines)},
    {2, "UC",   125, 5,  0,   kInterp,      kBuilt,    R(UCCMD)},
    {2, "UNST", 126, 5,  0,   kDatacmd,     kBuilt,    R(UNSTACKPARSE, UNSTACKEXEC), 0, 0, G::kAny, By::kCodedGroups},
    {2, "WALS", 127, 4,  0,   kBasic,       kBuilt,    R(WALSHCMD)},
    {2, "WDIF", 128, 4,  0,   kBasic,       kBuilt,    R(WDIFFCMD)},
    {2, "WIDT", 129, 4,  0,   kInterp,      kBuilt,    R(WIDTHCMD)},
    {2, "WINT", 130, 4,  61,  kTables,      kBuilt,    R(WILCPARSE, WILCEXEC)},
    {2, "WRIT", 131, 5,  90,  kDatacmd,     kBuilt,    R(WRITECMD)},
    {2, "WSLO", 132, 4,  0,   kTables,      kBuilt,    R(WSLOPECMD)},
    {2, "WTES", 133, 4,  62,  kTables,      kBuilt,    R(WILCPARSE, WILCEXEC)},
    {2, "YESN", 134, 4,  0,   kBasic,       kBuilt,    R(YESNOCMD)},
    {2, "ZERR", 135, 5,  0,   kInterp,      kBuilt,    S(kClearErrors)},
    {2, "ZINT", 136, 4,  63,  kBasic,       kBuilt,    R(TZINTCMD, kLines)},
    {2, "ZTES", 137, 4,  64,  kBasic,       kBuilt,    R(SIMPTESTPARSE, SIMPTESTEXEC, kLines)},

    // Table 3, operating-system commands; ZZZZ is a word without a command.
    {3, "TYPE", 1,   3,  0,   kInterp,      kBuilt,    R(TYPECMD)},
    {3, "DIR",  2,   3,  0,   kInterp,      kBuilt,    R(Dir)},
    {3, "CHDI", 3,   3,  0,   kInterp,      kBuilt,    R(ChangeDirectory)},
    {3, "CD",   4,   3,  0,   kInterp,      kBuilt,    R(ChangeDirectory)},
    {3, "ZZZZ", 5,   5,  0,   kInterp,      kBuilt,    S(kUnknownWord)},

    // Table 4, high-resolution graphs and charts. Sorted. The graphs run in the graph
    // layout engine, the charts in the control charts; GPRO and GSTD are the
    // interpreter's.
    {4, "BOXP", 1,   11, 66,  kGraphElements, kBuilt, R(GBOXPLOTCMD)},
    {4, "CCHA", 2,   8,  0,   kQuality,     kBuilt, R(CCHARTPARSE, CCHARTEXEC)},
    {4, "CHAR", 3,   11, 0,   kGraphElements, kBuilt, R(GCHARTCMD)},
    {4, "ENDL", 4,   9,  0,   kGraphEngine, kBuilt, R(ENDLAYOUTCMD)},
    {4, "EWMA", 5,   8,  0,   kQuality,     kBuilt, R(EWMAPARSE, EWMAEXEC)},
    {4, "GEXP", 6,   9,  0,   kGraphEngine, kBuilt, R(GEXPORTCMD)},
    {4, "GPAU", 7,   9,  0,   kGraphEngine, kBuilt, R(GPAUSECMD)},
    {4, "GPRI", 8,   9,  0,   kGraphEngine, kBuilt, R(GPRINTCHK, GPRINTCMD)},
    {4, "GPRO", 9,   9,  0,   kInterp,      kBuilt,    R(GPROCMD)},
    {4, "GSTD", 10,  9,  0,   kInterp,      kBuilt,    R(GSTDCMD)},
    {4, "GVIE", 11,  9,  0,   kGraphEngine, kBuilt, R(GVIEWCHK, GVIEWCMD)},
    {4, "HARD", 12,  9,  0,   kGraphEngine, kBuilt, R(GHARDCOPYCMD)},
    {4, "HIST", 13,  10, 19,  kGraphEngine, kBuilt, R(GHISTOGRAMCMD)},
    {4, "ICHA", 14,  8,  0,   kQuality,     kBuilt, R(ICHARTPARSE, ICHARTEXEC)},
    {4, "LAYO", 15,  9,  0,   kGraphEngine, kBuilt, R(LAYOUTCMD)},
    {4, "MACH", 16,  8,  0,   kQuality,     kBuilt, R(MACHARTPARSE, MACHARTEXEC)},
    {4, "MRCH", 17,  8,  0,   kQuality,     kBuilt, R(MRCHARTPARSE, MRCHARTEXEC)},
    {4, "NPCH", 18,  8,  0,   kQuality,     kBuilt, R(NPCHARTPARSE, NPCHARTEXEC)},
    {4, "PCHA", 19,  8,  0,   kQuality,     kBuilt, R(PCHARTPARSE, PCHARTEXEC)},
    {4, "PLOT", 20,  10, 38,  kGraphEngine, kBuilt,    R(GPLOTCMD)},
    {4, "RCHA", 21,  8,  0,   kQuality,     kBuilt, R(RCHARTPARSE, RCHARTEXEC)},
    {4, "SCHA", 22,  8,  0,   kQuality,     kBuilt, R(SCHARTPARSE, SCHARTEXEC)},
    {4, "TSPL", 23,  10, 56,  kGraphEngine, kBuilt,    R(GTSPLOTCMD)},
    {4, "UCHA", 24,  8,  0,   kQuality,     kBuilt, R(UCHARTPARSE, UCHARTEXEC)},
    {4, "XBAR", 25,  8,  0,   kQuality,     kBuilt, R(XBARPARSE, XBAREXEC)},

    // Table 5, character graphs and charts; the charts share the routines of table
    // 4. Sorted.
    {5, "BOXP", 1,   4,  66,  kCharGraph,   kBuilt,    R(BOXPLOTCMD, kLines), 0, 0, G::kAny, By::kCommands},
    {5, "CCHA", 2,   4,  68,  kQuality,     kBuilt, R(CCHARTPARSE, CCHARTEXEC)},
    {5, "EWMA", 3,   4,  72,  kQuality,     kBuilt, R(EWMAPARSE, EWMAEXEC)},
    {5, "HIST", 4,   4,  19,  kCharGraph,   kBuilt,    R(HISTOGRAMCMD, kLines), 0, 0, G::kAny, By::kCommands},
    {5, "ICHA", 5,   4,  75,  kQuality,     kBuilt, R(ICHARTPARSE, ICHARTEXEC)},
    {5, "LPLO", 6,   4,  22,  kCharGraph,   kBuilt,    R(PLOTPARSE, PLOTEXEC, kWhileParsing)},
    {5, "MACH", 7,   4,  78,  kQuality,     kBuilt, R(MACHARTPARSE, MACHARTEXEC)},
    {5, "MPLO", 8,   4,  30,  kCharGraph,   kBuilt,    R(PLOTPARSE, PLOTEXEC, kWhileParsing)},
    {5, "MRCH", 9,   4,  80,  kQuality,     kBuilt, R(MRCHARTPARSE, MRCHARTEXEC)},
    {5, "MTSP", 10,  4,  31,  kCharGraph,   kBuilt,    R(MTSPLOTCMD, kLines)},
    {5, "NPCH", 11,  4,  81,  kQuality,     kBuilt, R(NPCHARTPARSE, NPCHARTEXEC)},
    {5, "PCHA", 12,  4,  83,  kQuality,     kBuilt, R(PCHARTPARSE, PCHARTEXEC)},
    {5, "PLOT", 13,  4,  38,  kCharGraph,   kBuilt,    R(PLOTPARSE, PLOTEXEC, kWhileParsing)},
    {5, "RCHA", 14,  4,  85,  kQuality,     kBuilt, R(RCHARTPARSE, RCHARTEXEC)},
    {5, "SCHA", 15,  4,  87,  kQuality,     kBuilt, R(SCHARTPARSE, SCHARTEXEC)},
    {5, "TPLO", 16,  4,  55,  kCharGraph,   kBuilt,    R(PLOTPARSE, PLOTEXEC, kWhileParsing)},
    {5, "TSPL", 17,  4,  56,  kCharGraph,   kBuilt,    R(TSPLOTCMD, kLines)},
    {5, "UCHA", 18,  4,  89,  kQuality,     kBuilt, R(UCHARTPARSE, UCHARTEXEC)},
    {5, "XBAR", 19,  4,  91,  kQuality,     kBuilt, R(XBARPARSE, XBAREXEC)},

    // Table 6, reserved words: the hidden commands that pass a row-subset definition.
    {6, "AAAA", 1,   5,  0,   kDatacmd,     kBuilt,    R(Subset)},
    {6, "BBBB", 2,   5,  0,   kDatacmd,     kBuilt,    R(Subset)},
    {6, "CCCC", 3,   5,  0,   kDatacmd,     kBuilt,    R(Subset)},
    {6, "DDDD", 4,   5,  0,   kDatacmd,     kBuilt,    R(Subset)},
    {6, "EEEE", 5,   5,  0,   kDatacmd,     kBuilt,    R(Subset)},

    // Table 7, newer commands and interpreter switches, compared in this order. Entry
    // 0 (and PAIR, VORD) marks the commands of the command-definition file. CONT has
    // one row for each graphics mode. DTYP is looked up as a column statistic of table
    // 1 (kind 2, function 11) that no command describes: it is LET's function, and the
    // word answers as unknown.
    {7, "MC",   1,   3,  0,   kInterp,      kBuilt,    S(kRunMacro)},
    {7, "MCEX", 2,   3,  0,   kInterp,      kBuilt,    S(kRunMacro)},
    {7, "SWAP", 3,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "PLUG", 4,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "DEBU", 5,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "NOPR", 6,   4,  0,   kInterp,      kBuilt,    R(NOPROMPTCMD)},
    {7, "NOSW", 7,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "NOPL", 8,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "NODE", 9,   4,  0,   kMacro,       kBuilt,    R(MacroSwitch)},
    {7, "YIEL", 10,  4,  0,   kInterp,      kBuilt,    R(YIELDCMD)},
    {7, "NOYI", 11,  4,  0,   kInterp,      kBuilt,    R(NOYIELDCMD)},
    {7, "ATON", 12,  9,  0,   kDatacmd,     kBuilt,    R(ATONPARSE, ATONEXEC)},
    {7, "NTOA", 13,  9,  0,   kDatacmd,     kBuilt,    R(NTOAPARSE, NTOAEXEC)},
    {7, "DSET", 46,  9,  0,   kDatacmd,     kBuilt,    R(DSETPARSE, DSETEXEC)},
    {7, "TEXT", 51,  9,  0,   kDatacmd,     kBuilt,    R(TEXTPARSE, TEXTEXEC)},
    {7, "DATE", 52,  9,  0,   kDatacmd,     kBuilt,    R(DATEPARSE, DATEEXEC)},
    {7, "NUME", 53,  9,  0,   kDatacmd,     kBuilt,    R(NUMEPARSE, NUMEEXEC)},
    {7, "STAT", 14,  5,  0,   kBasic,       kBuilt,    R(STATSPARSE, STATSEXEC)},
    {7, "GSCA", 15,  5,  0,   kGraphEngine, kBuilt,    R(GSCALEPARSE, GSCALEEXEC)},
    {7, "SCDE", 16,  4,  86,  kDoe,         kBuilt,    R(SCDEPARSE, SCDEEXEC)},
    {7, "SLDE", 17,  4,  88,  kDoe,         kBuilt,    R(SLDEPARSE, SLDEEXEC)},
    {7, "MIXR", 18,  4,  79,  kRegress,     kBuilt,    R(MIXRPARSE, MIXREXEC)},
    {7, "KSTW", 19,  5,  0,   kBasic,       kBuilt,    R(KSTWOPARSE, KSTWOEXEC)},
    {7, "CONT", 20,  10, 9,   kGraphElements, kBuilt, R(GCONTOURCMD), 0, 0, G::kProfessionalOnly},
    {7, "HIER", 21,  4,  0,   kInterp,      kBuilt,    S(kNothing)},
    {7, "CATE", 22,  4,  0,   kBasic,       kBuilt,    R(CATEPARSE, CATEEXEC)},
    {7, "MATR", 23,  10, 0,   kGraphEngine, kBuilt,    R(MATRIXPLOTCMD)},
    {7, "XDGE", 24,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    {7, "XDAD", 25,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    {7, "XDRE", 26,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    {7, "XDDE", 27,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    {7, "XDAC", 28,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    {7, "XDEX", 29,  9,  0,   kLinks,       kBuilt,    R(DDEEXEC)},
    {7, "CLUO", 30,  8,  70,  kMultivar,    kBuilt,    R(CLUOPARSE, CLUOEXEC, kWhileParsing)},
    {7, "CLUV", 31,  8,  71,  kMultivar,    kBuilt,    R(CLUVPARSE, CLUVEXEC, kWhileParsing)},
    {7, "KMEA", 32,  8,  77,  kMultivar,    kBuilt,    R(KMEAPARSE, KMEAEXEC, kWhileParsing)},
    {7, "TITL", 33,  5,  0,   kInterp,      kBuilt,    R(TITLECMD)},
    {7, "NOTI", 34,  5,  0,   kInterp,      kBuilt,    R(NOTITLECMD)},
    {7, "XDPO", 35,  9,  0,   kLinks,       kBuilt,    R(DDECMDS, DDECMDSEXEC)},
    // The right half of the table.
    {7, "PLTX", 36,  10, 0,   kGraphElements, kBuilt, R(PLOTXCMD)},
    {7, "RSCO", 37,  10, 0,   kDoe,         kBuilt,    R(RSCONTOURCMD)},
    {7, "SURF", 38,  10, 0,   kGraphElements, kBuilt, R(SURFACECMD)},
    {7, "CONT", 39,  4,  9,   kCharGraph,   kBuilt,    R(CONTOURCMD, kLines), 0, 0, G::kStandardOnly},
    {7, "RSSU", 40,  10, 0,   kDoe,         kBuilt,    R(RSSURFACECMD)},
    {7, "BLOG", 41,  11, 94,  kRegress,     kBuilt,    R(BLOGPARSE, LOGIEXEC)},
    {7, "OLOG", 47,  11, 95,  kRegress,     kBuilt,    R(OLOGPARSE, LOGIEXEC)},
    {7, "NLOG", 48,  11, 96,  kRegress,     kBuilt,    R(NLOGPARSE, LOGIEXEC)},
    {7, "CA",   49,  5,  97,  kMultivar,    kBuilt,    R(CAPARSE, CAEXEC, kWhileParsing)},
    {7, "MCA",  50,  5,  98,  kMultivar,    kBuilt,    R(MCAPARSE, MCAEXEC, kWhileParsing)},
    {7, "ODBC", 54,  9,  0,   kLinks,       kBuilt,    R(ODBCPARSE, ODBCEXEC)},
    {7, "DEFT", 57,  9,  0,   kQuality,     kBuilt, R(DEFTCMD)},
    {7, "XDTY", 58,  9,  0,   kRegress,     kBuilt,    R(XDTYSTUB)},
    {7, "XTA",  999, 4,  0,   kInterp,      kBuilt,    R(XTACMD)},
    {7, "NEW",  59,  9,  0,   kFilesUi,     kBuilt,    R(NEWPARSE, NEWEXEC)},
    {7, "HCUT", 60,  9,  0,   kGraphEngine, kBuilt, R(HCUTCMD)},
    {7, "PROB", 61,  11, 105, kReliab,      kBuilt,    R(PROBITPARSE, LOGIEXEC)},
    {7, "PONE", 0,   9,  103, kBasic,       kBuilt,    D(mOnePropCommand)},
    {7, "PTWO", 0,   9,  104, kBasic,       kBuilt,    D(mProp2Command)},
    {7, "PAIR", 64,  9,  102, kBasic,       kBuilt,    D(mPairedTCommand)},
    {7, "VORD", 65,  9,  0,   kDataedit,    kBuilt,    D(DataEditorValueOrder)},
    {7, "DTYP", 72,  9,  0,   kInterp,      kBuilt,    S(kUnknownWord), 211, 1},
    {7, "LREG", 66,  11, 106, kReliab,      kBuilt,    R(LREGPARSE, LREGEXEC)},
    {7, "LTES", 67,  11, 107, kReliab,      kBuilt,    R(LTESTPARSE, LTESTEXEC)},
    {7, "LTAB", 68,  11, 108, kReliab,      kBuilt,    R(LTABPARSE, LTESTEXEC)},
    {7, "TSET", 69,  9,  0,   kDatacmd,     kBuilt,    R(TSETPARSE, TSETEXEC)},
    {7, "FDES", 70,  9,  74,  kDoe,         kBuilt,    R(FDESPARSE, FDESEXEC)},
    {7, "MROP", 0,   9,  0,   kOptimize,    kBuilt,    D(mMROptCommand)},
    {7, "QMER", 0,   9,  0,   kOptimize,    kBuilt,    D(mQMergeCommand)},
    {7, "WORK", 0,   9,  0,   kDataedit,    kBuilt,    D(DataEditorWorksheet)},
    {7, "POWE", 0,   9,  101, kBasic,       kBuilt,    D(mPowerCommand)},
    {7, "SPLI", 0,   9,  0,   kDatacmd,     kBuilt,    D(mSplitCommand)},
    {7, "TALL", 0,   9,  53,  kBasic,       kBuilt,    D(mTallyCommand)},
    {7, "SUBS", 0,   9,  0,   kDatacmd,     kBuilt,    D(mSubsetCommand)},
    {7, "WOPE", 0,   9,  0,   kFilesUi,     kBuilt,    D(mCDLWorksheetOpen)},
    {7, "WSAV", 0,   9,  0,   kFilesUi,     kBuilt,    D(mCDLWorksheetSave)},
    {7, "VTWO", 0,   9,  0,   kBasic,       kBuilt,    D(mVar2Command)},

    // Table 8, design of experiments.
    {8, "FFDE", 1,   4,  74,  kDoe,         kBuilt,    R(FFDEPARSE, FFDEEXEC)},
    {8, "PBDE", 2,   4,  82,  kDoe,         kBuilt,    R(PBDEPARSE, PBDEEXEC)},
    {8, "FFAC", 3,   6,  16,  kDoe,         kBuilt,    R(FFACPARSE, FFACEXEC)},
    {8, "BBDE", 4,   4,  65,  kDoe,         kBuilt,    R(BBDEPARSE, BBDEEXEC)},
    {8, "CCDE", 5,   4,  67,  kDoe,         kBuilt,    R(CCDEPARSE, CCDEEXEC)},
    {8, "RSRE", 6,   6,  43,  kDoe,         kBuilt,    R(RSREPARSE, RSREEXEC)},
};

// The terms are the row counts of tables 1 to 8 in turn, 328 in all. Adding or dropping a row
// stops the build until its table's term is changed. Only the total is checked: a row moved to
// another table, a repeated word or a wrong entry number passes. In the other tables the count
// equals the last entry number, such as 137 for ZTES, but table 7 has 76 rows whose entries have
// gaps, repeat 0 and reach 999.
static_assert(std::size(kRows) == 55 + 137 + 5 + 25 + 19 + 5 + 76 + 6);

}  // namespace

// The span refers to the constant array itself, so nothing is copied and it stays valid for the
// whole run. Rows come out in the order written, and the word is not a key: CONS has two like rows
// in table 2, CONT has two in table 7 for different graphics modes, and TALL appears in table 2 as
// kFoundElsewhere ahead of its working row in table 7. Entry 0 of table 7 is shared by twelve
// definition-driven rows.
std::span<const CommandTableRow> mCommandTable() { return kRows; }
