// Rows of character graphs and the labels they show (see CharRow.h).
#include "graph/chargraph/CharRow.h"

#include "compute/VariableLabels.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"

void CharRow::Send() const {
  const size_t end = text_.find_last_not_of(' ');
  // The index of the last non-blank gives end + 1 characters to put: "ab" and six blanks give end
  // 1 and 2 characters. An all-blank row has no such index, so no text is put.
  if (end != std::string::npos) mPutText(std::string_view(text_).substr(0, end + 1));
  OUTLINE();
}

std::string mCharLabel(INT4 kind, INT4 value, WorkArea& WORK) {
  char label[9] = {};
  const INT4 width = 8;
  const INT4 nameOrNumber = 1;
  const INT4 left = -1;
  VARLBL(kind, value, FSTRING{label, width}, width, width, nameOrNumber, left, WORK, WORK);
  // Takes all 8 characters, blanks included, so the search below finds the label's end.
  std::string text(label, 8);
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
