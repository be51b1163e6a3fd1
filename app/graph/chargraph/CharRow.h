// One printed row of a character graph, composed column by column before it is put
// on the output line: a later character replaces an earlier one in its column.
#pragma once
#include <string>
#include <string_view>

#include "compute/WorkArea.h"
#include "qvxtypes.h"

class CharRow {
 public:
  explicit CharRow(INT4 width) : text_(static_cast<size_t>(width), ' ') {}
  // Puts c in column col (from 1); nothing outside the row.
  void Put(INT4 col, char c) {
    if (col >= 1 && col <= static_cast<INT4>(text_.size())) text_[static_cast<size_t>(col - 1)] = c;
  }
  // Puts the text from column col on.
  void Put(INT4 col, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) Put(col + static_cast<INT4>(i), text[i]);
  }
  // Puts the row on the output line up to its last non-blank column and ends the
  // line (an empty row gives an empty line).
  void Send() const;

 private:
  std::string text_;
};

// A variable's or a number's label as the interpreter writes it (8 characters,
// left-aligned, trailing blanks removed): kind 1 a number, 3 a column.
std::string mCharLabel(INT4 kind, INT4 value, WorkArea& WORK);
