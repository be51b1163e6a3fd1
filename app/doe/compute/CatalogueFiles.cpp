// Reading the design catalogues (see CatalogueFiles.h).
#include "doe/compute/CatalogueFiles.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "interp/SessionFileSlots.h"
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

// A catalogue's lines as last read from its file, with the file's stamp then. A
// design command reads its catalogue every time it runs, and opening a file costs
// many times more than stamping it (most of a small design's time under Wine), so
// the copy serves again while the file's stamp stays what it was. A file written
// shortly before it was read is not kept (mFileStampSettled): its stamp might not
// show the next change.
struct KeptCatalogue {
  bool kept = false;
  FileStamp stamp;
  std::vector<std::string> lines;  // from line 1, up to the first line that could not be read
};

KeptCatalogue& Kept(INT4 kind) {
  static KeptCatalogue twoLevel, plackettBurman;
  return kind == kFileTwoLevelCatalogue ? twoLevel : plackettBurman;
}

INT4 LinesOf(INT4 kind) {
  return kind == kFileTwoLevelCatalogue ? kTwoLevelCatalogueLines : kPlackettBurmanCatalogueLines;
}

// Reads the catalogue's file through OPNFIL into `kept`: every line a design can
// need, up to the first that cannot be read. A line the caller needs (up to
// `last`) that cannot be read is reported as damage before the file is closed.
bool ReadFile(INT4 kind, INT4 last, KeptCatalogue& kept) {
  kept.kept = false;
  kept.lines.clear();
  INT4 unit = 0;
  OPNFIL(kind, kInput, unit);
  if (Failed() || unit == 0) return false;
  for (INT4 n = 1; n <= LinesOf(kind); ++n) {
    char text[kLineCapacity];
    INT4 length = 0;
    if (mUnitReadLine(unit, text, kLineCapacity, length) != 0) break;
    kept.lines.emplace_back(text, static_cast<size_t>(length < kLineCapacity ? length : kLineCapacity));
  }
  const INT4 read = static_cast<INT4>(kept.lines.size());
  if (read < last) Damaged(kind, read + 1);
  OPNFIL(kind, kClose, unit);
  return read >= last;
}

// Lines first to last of the catalogue; false after an error (reported). The
// checks and errors of opening the file are those of OPNFIL whether the lines come
// from the file or from the copy kept of it.
bool ReadLines(INT4 kind, INT4 first, INT4 last, std::vector<std::string>& lines) {
  KeptCatalogue& kept = Kept(kind);
  FileStamp stamp;
  const bool stamped = mKindFileStamp(kind, stamp);
  if (!stamped && Failed()) return false;
  if (!(stamped && kept.kept && kept.stamp == stamp)) {
    if (!ReadFile(kind, last, kept)) return false;
    kept.stamp = stamp;
    kept.kept = stamped && mFileStampSettled(stamp);
  } else if (static_cast<INT4>(kept.lines.size()) < last) {
    Damaged(kind, static_cast<INT4>(kept.lines.size()) + 1);
    return false;
  }
  lines.assign(kept.lines.begin() + (first - 1), kept.lines.begin() + last);
  return true;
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
