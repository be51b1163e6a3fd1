// The generator context of an open dialog: a snapshot of the current worksheet
// (which variable numbers are in use, which variables are named, sorted by name for
// lookup) and the item table that the edit boxes are parsed into.
#pragma once
#include <string>
#include <vector>

#include "dialogs/TextBoxItems.h"
#include "qvxtypes.h"

struct ClgContext {
  bool open = false;
  std::vector<char> usedColumns, usedConstants, usedMatrices;  // index = number (from 1)
  std::vector<ClgItem> items;
  struct Name {
    UINT2 number = 0;
    std::string name;
  };
  std::vector<Name> names;  // columns, then constants, then matrices
  INT4 namedColumns = 0, namedConstants = 0, namedMatrices = 0;
  std::vector<UINT2> index;  // positions of names, sorted by upper-cased name
};
ClgContext& mClgContext();

// Opens the context for a dialog (-1: none): 1 when ready.
INT4 mClgBeginContext(INT4 dialogId);
// Frees it.
void mClgEndContext(INT4 dialogId, bool saveTables);
void mClgFreeContext();
// Marks a variable (kind 1 column, 2 constant, 3 matrix) as used.
void mClgMarkUsed(INT4 kind, INT4 number);
bool mClgIsUsed(INT4 kind, INT4 number);
// The order of the name index: upper-cased names compared exactly.
bool mClgCompareNames(UINT2 a, UINT2 b);
std::string mClgUpperCopy(const std::string& text);
