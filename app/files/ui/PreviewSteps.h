// What the worksheet preview and merge preview dialogs do with the transfer state
// of an import: the lines each of the four shown columns lists, the names, types
// and target columns the user types taken into the column entries, and the checks
// of OK. The dialogs themselves ("PREVIEWDLG", "MERGEPREVIEWDLG") are the
// program's windows over these steps (FileMenuDialogs::preview).
#pragma once
#include <string>
#include <vector>

#include "filelib/include/qvxfile.h"

inline constexpr UINT4 kPreviewPlaces = 4;      // columns shown at a time
inline constexpr UINT4 kPreviewMostRows = 100;  // data rows listed per column
inline constexpr size_t kPreviewNameLimit = 31;
inline constexpr size_t kPreviewLabelLimit = 5;
inline constexpr UINT4 kHelpPreview = 13902;

// 1 for the native worksheet types (current and older native worksheets and the
// portable worksheet): their names, types and columns are not edited when opened.
bool mIsNativeWorksheetType(UINT4 type);
// 1 when the preview's names, types and columns may be edited: not a native
// worksheet opened as a new worksheet.
bool mPreviewEditable();

// The 0-based worksheet column the text names ("C7", "c12", blanks around it
// allowed, cut to 5 characters), entering it in the label table for the column
// of the index; -1 after a box that says why not: "Please specify a column." for
// an empty text, "\"C5\" is already used for Column 2." when another column of the
// file has it, "\"D5\" is not a valid column." otherwise (owner: dialog).
INT4 mParseColumnLabel(UINT4 index, const char* text, MHWND dialog);

// A name or column text typed for the column of the index, taken when it differs
// (case ignored) from the entry's: the old one leaves its table, the edited flag is
// set for a text that is not empty; an empty column text leaves the column out
// (worksheet column 0). Both texts lose their leading and trailing blanks.
void mPreviewTakeName(UINT4 index, const std::string& text);
void mPreviewTakeLabel(UINT4 index, const std::string& text);
// A type chosen for the column: true when it changed the entry's (a numeric
// column then gets its display format).
bool mPreviewTakeType(UINT4 index, UINT4 type);

// OK's checks of every edited name and column text, from the first column: the
// index of the first column that failed (its box shown) and whether its name
// failed, or column -1 when all passed.
struct PreviewRefusal {
  INT4 column = -1;
  bool name = false;
};
PreviewRefusal mPreviewAccept(MHWND dialog);
// The first visible column that shows the column of the index.
UINT4 mPreviewFirstVisibleFor(UINT4 index, UINT4 columns);

// The texts a shown column lists: heading rows first unless data rows only, then at
// most 100 data rows; with the row list's labels (filled for the first place) and
// the item selected (the first data row).
struct PreviewColumnLines {
  std::vector<std::string> cells;
  std::vector<std::string> rows;
  INT4 selected = 0;
};
PreviewColumnLines mPreviewColumnLines(UINT4 column);
// The row list's item that marks the names row ("%3u" of its index + 1, "   " for
// a native worksheet); "" when the options ask for no names.
std::string mPreviewNamesRowLabel();
// The type list's texts and the one a type shows as.
const std::vector<std::string>& mPreviewTypeNames();
std::string mPreviewTypeName(UINT4 type);
