// The command text of an accepted analyse-design dialog: the analysis settings
// record becomes FFactorial, RSRegress, MixRegress or GLM text with the selected
// terms as crossed columns, the subcommands of the chosen graphs, results and
// storage, and a Name command in front that names the new storage columns
// (FITS1, RESI1, ... with the first free suffixes), queued to run as if typed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "doe/dialogs/GeneratedText.h"
#include "qvxtypes.h"

struct DOEHolder;

// What the text needs to know of the worksheet's columns; the default asks the
// current worksheet, a test replaces it whole.
class DOEColumnSpace {
 public:
  virtual ~DOEColumnSpace() = default;
  // Whether a column, constant or matrix has this name (any case).
  virtual bool NameInUse(const std::string& name);
  virtual INT4 LastColumnInUse();
  // Whether the column holds anything.
  virtual bool ColumnInUse(INT4 column);
  virtual INT4 LastMatrixInUse();
};
DOEColumnSpace& mDOEColumnSpace();
void mSetDOEColumnSpace(DOEColumnSpace* space);  // nullptr restores the default

// 1 when a name must be quoted in command text: it begins with a digit, holds a
// character other than a letter or digit, or is C, K or M followed by digits.
MBOOL mDOENameNeedsQuotes(std::string_view text);
// Smallest n >= 1 such that prefix+n ... prefix+(n+k-1) are all free (up to 9999).
INT4 mDOEFirstFreeSuffix(std::string_view prefix, INT4 k);
// First of n new columns (matrices) after the last one in use; 0 after message
// 7302 (7303) when that passes C1000 (M100).
INT4 mDOEFindFreeColumns(INT4 n);
INT4 mDOEFindFreeMatrices(INT4 n);
// Columns and matrices the storage choices of the current analysis settings make.
void mDOECountStorage(INT4& columns, INT4& matrices);

// keyword, a blank, the list in command form (names of variables quoted, ranges
// kept), ";" and a line feed.
void mDOEAppendColumnList(DOECommandText& text, std::string_view keyword, std::string_view list);
// The selected terms as crossed columns, then ";" and a line feed.
void mDOEAppendTermList(DOECommandText& text, DOEHolder& holder, const UINT4* flags, INT4 count);
// The factors (index 1 to factors) that take part in a term whose flag is set.
std::vector<bool> mDOESelectedFactors(const UINT4* flags, INT4 count);
// "  Levels " with the low and high level of each selected factor (numbers with
// the decimals they need, texts in double quotes), ";" and a line feed.
void mDOEAnalysisLevelsSubcommand(DOECommandText& text, const std::vector<bool>& selected);
// InUnit (0 when the columns are coded), the Levels of the selected factors and
// CTPT with the centre-point column: what a two-level analysis is told of units.
void mDOETwoLevelUnitSubcommands(DOECommandText& text, DOEHolder& holder, const std::vector<bool>& selected);
// Queues the text in the design dialogs' generated-command slot, pending as a
// dialog's; an empty text queues nothing.
void mDOEQueueGeneratedText(const std::string& text);

// The Name line of the storage columns from the first free column and matrix.
void mDOENameStorageColumns(DOECommandText& text, INT4 column, INT4 matrix);
void mDOEStorageSubcommands(DOECommandText& text);

// The analysis text of the current records, with the Name line of its storage in
// front (empty when nothing is stored); the record changes that go with it are
// made. false (after its message) when there is no room for the storage.
bool mDOEAnalyzeCommandText(DOEHolder& holder, std::string& name, std::string& command);
// Builds the text for the current worksheet's holder and queues it; 1 when queued.
MBOOL mDOEBuildAnalyzeCommands();
