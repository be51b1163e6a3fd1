// The items of the term-list dialogs, kept free of window code: the terms of a
// response-surface model with their model flags (restored from the analysis
// settings or set by the "Include the following terms" choice), the check of a
// response-surface selection, and the least-squares-means items of the factorial
// results dialogs with the highest order their alias table can show.
#pragma once
#include <string>
#include <vector>

#include "qvxtypes.h"

struct DOEHolder;

struct DOETermItem {
  std::string text;  // at most 39 characters are shown
  UINT4 flag = 0;    // 1: in the "Selected" list
  INT4 position = 0;  // the term's position in the design's term table
};

// "A:Temperature": factor f's letter (two wide with 26 or more factors), a colon
// and its name.
std::string mDOEMainEffectText(INT4 f);

// The response-surface terms of the current design: main effects, squares, then
// interactions. restore: each flag is the term's model flag; else the flags of
// combo entry `entry` (1 linear, 2 linear + squares, 3 linear + interactions, 4
// full quadratic).
std::vector<DOETermItem> mDOESurfaceTermItems(bool restore, INT4 entry);
// Empty when the selection is a model; else message 7319 (nothing selected) or
// 7317 naming the first term and the letter of a main effect it lacks.
std::string mDOECheckSurfaceTerms(const std::vector<DOETermItem>& items);
// Stores the flags as the model, drops the means of terms left out, recounts and
// keeps the combo entry (0-based) as the terms order.
void mDOEStoreSurfaceTerms(const std::vector<DOETermItem>& items, INT4 comboIndex);

// The model's terms (main effects first, then the others by their term-name
// entry), each flagged with its least-squares-means flag.
std::vector<DOETermItem> mDOEMeansItems(const DOEHolder& holder);
// Stores each item's flag as its term's means flag and recounts the means terms.
void mDOEStoreMeans(const std::vector<DOETermItem>& items);
// The highest order in the term table: the length of the last term name (with 26
// or more factors its count of "*" plus one); 1 with main effects only.
INT4 mDOEAliasHighestOrder(const DOEHolder& holder);
