// Reading the design catalogues (see CatalogueFiles.h).
#include "doe/compute/CatalogueFiles.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/SessionFiles.h"
#include "interp/SessionUnits.h"

namespace {

constexpr INT4 kInput = 1, kClose = -1;
// Longer than any line the layout allows; a longer line is cut and so refused.
constexpr INT4 kLineCapacity = 256;

void Damaged(INT4 kind, INT4 line) {
  // Appended piece by piece: GCC 12 warns falsely on a chain of + over a literal.
  std::string text = "Design catalogue ";
  text += kind == kFileTwoLevelCatalogue ? kTwoLevelCatalogueName : kPlackettBurmanCatalogueName;
  text += " damaged (line ";
  text += std::to_string(line);
  text += ").";
  mPutError(text);
}

// Lines first to last of the catalogue; false after an error (reported).
bool ReadLines(INT4 kind, INT4 first, INT4 last, std::vector<std::string>& lines) {
  INT4 unit = 0;
  OPNFIL(kind, kInput, unit);
  if (Failed() || unit == 0) return false;
  bool complete = true;
  for (INT4 n = 1; n <= last; ++n) {
    char text[kLineCapacity];
    INT4 length = 0;
    if (mUnitReadLine(unit, text, kLineCapacity, length) != 0) {
      Damaged(kind, n);
      complete = false;
      break;
    }
    if (n >= first) lines.emplace_back(text, static_cast<size_t>(length < kLineCapacity ? length : kLineCapacity));
  }
  OPNFIL(kind, kClose, unit);
  return complete;
}

}  // namespace

bool mReadTwoLevelCatalogue(INT4 runs, INT4 factors, TwoLevelCatalogueLine& line) {
  const INT4 n = mTwoLevelCatalogueLine(runs, factors);
  std::vector<std::string> lines;
  if (n == 0 || !ReadLines(kFileTwoLevelCatalogue, n, n, lines)) return false;
  if (mParseTwoLevelLine(lines[0], runs, factors, line)) return true;
  Damaged(kFileTwoLevelCatalogue, n);
  return false;
}

bool mReadPlackettBurmanCatalogue(INT4 runs, std::vector<INT4>& design) {
  const INT4 last = mPlackettBurmanLastLine(runs);
  const INT4 count = mPlackettBurmanLineCount(runs);
  std::vector<std::string> lines;
  if (last == 0 || !ReadLines(kFilePlackettBurmanCatalogue, last - count + 1, last, lines)) return false;
  const INT4 signs = runs == 40 ? 19 : runs - 1;
  std::vector<std::vector<INT4>> rows(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!mParsePlackettBurmanRow(lines[i], signs, rows[i])) {
      Damaged(kFilePlackettBurmanCatalogue, last - count + 1 + static_cast<INT4>(i));
      return false;
    }
  }
  design = mPlackettBurmanDesign(runs, rows);
  return true;
}
