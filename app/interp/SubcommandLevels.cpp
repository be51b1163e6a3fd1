// The subcommand reader's keyword levels (see Subcommands.h): pushing a level and
// its keyword lists into the work area, the round over the lists, popping a level
// and the search of the enclosing levels for the word just read.
//
// A stored level is a directory of integers taken from the work area: its first
// integer holds the number of lists, integer 1 + j the index of list j (0 until it
// is stored). A list holds its word count and then one keyword per integer, its
// four characters packed (CH4PUT).
#include <cstring>

#include "compute/WorkArea.h"
#include "compute/WorkText.h"
#include "interp/CommandKit.h"
#include "interp/ParsedCommand.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"

namespace {

// The directory of a level (from 1), 0 when the level is not stored.
INT4 Directory(INT4 level) {
  return level >= 1 && level <= kSubLevelSlots ? mParsedCommand().SubLevelStart[level - 1] : 0;
}

// The first four characters of cell i (from 1), blank padded when narrower.
void Cell(const char* keywords, INT4 width, INT4 i, char word[4]) {
  const char* cell = keywords + static_cast<size_t>(i - 1) * static_cast<size_t>(width);
  for (INT4 c = 0; c < 4; ++c) word[c] = c < width ? cell[c] : ' ';
}

}  // namespace

void SUBCSTORE(const INT4& m, const char* keywords, const INT4& width, const INT4& words, WorkArea& WORK,
               WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  ++pc.SubLevel;
  if (pc.SubLevel > pc.SubLevelLimit) subc::Check("637800");
  pc.SubResumeLevel = pc.SubLevel;
  pc.SubListNumber = 0;
  pc.SubListCount = m;
  // At the deepest level the keywords are counted but not kept.
  if (pc.SubLevel >= pc.SubLevelLimit || pc.SubLevel > kSubLevelSlots) return;
  INT4 directory = 0;
  const INT4 items = m + 1;
  WRKGET(items, kWorkIntegers, directory, WORK);
  if (Failed() || directory == 0) return;
  IWORK.SetInt(directory + 1, m);
  for (INT4 j = 1; j <= m; ++j) IWORK.SetInt(directory + 1 + j, 0);
  pc.SubLevelStart[pc.SubLevel - 1] = directory;
  SUBCARGS(keywords, width, words, WORK, IWORK);
}

void SUBCARGS(const char* keywords, const INT4& width, const INT4& words, WorkArea& WORK, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (Failed()) return;
  ++pc.SubListNumber;
  if (pc.SubListNumber > pc.SubListCount) {
    subc::Check("641700");
    return;
  }
  const INT4 directory = Directory(pc.SubLevel);
  if (directory == 0) return;
  INT4 list = 0;
  const INT4 items = words + 1;
  WRKGET(items, kWorkIntegers, list, WORK);
  if (Failed() || list == 0) return;
  IWORK.SetInt(directory + 1 + pc.SubListNumber, list);
  IWORK.SetInt(list + 1, words);
  for (INT4 i = 1; i <= words; ++i) {
    char word[4];
    Cell(keywords, width, i, word);
    INT4 packed = 0;
    const INT4 four = 4;
    CH4PUT(FSTRING{word, four}, four, packed);
    IWORK.SetInt(list + 1 + i, packed);
  }
}

void SUBCRESET() { mParsedCommand().SubListNumber = 0; }

void SUBCPOP(WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (pc.SubListNumber != 1) subc::Check("669600");
  if (pc.SubLevel < 1) return;
  const INT4 directory = Directory(pc.SubLevel);
  if (directory != 0) {
    // The blocks go back newest first. While an error is pending the work area is
    // left as it is (it is compacted before the next command).
    if (!Failed()) {
      const INT4 m = IWORK.Int(directory + 1);
      for (INT4 j = m; j >= 1; --j) {
        const INT4 list = IWORK.Int(directory + 1 + j);
        if (list == 0) continue;
        const INT4 items = IWORK.Int(list + 1) + 1;
        WRKRLS(items, kWorkIntegers, items, list);
      }
      const INT4 items = m + 1;
      WRKRLS(items, kWorkIntegers, items, directory);
    }
    pc.SubLevelStart[pc.SubLevel - 1] = 0;
  }
  --pc.SubLevel;
  const INT4 top = Directory(pc.SubLevel);
  pc.SubListCount = top != 0 ? IWORK.Int(top + 1) : 1;
}

void SUBCCLOSE(WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  if (pc.SubLevel < 1) {
    subc::Check("669600");
    return;
  }
  pc.SubListNumber = 1;  // the level's one list
  SUBCPOP(IWORK);
  pc.SubResumeLevel = pc.SubLevel;
}

void SUBCOUTER(INT4& found, WorkArea& IWORK) {
  ParsedCommand& pc = mParsedCommand();
  found = 0;
  for (INT4 level = pc.SubLevel - 1; level >= 1; --level) {
    const INT4 directory = Directory(level);
    if (directory == 0) continue;
    const INT4 m = IWORK.Int(directory + 1);
    for (INT4 j = 1; j <= m; ++j) {
      const INT4 list = IWORK.Int(directory + 1 + j);
      if (list == 0) continue;
      const INT4 words = IWORK.Int(list + 1);
      for (INT4 i = 1; i <= words; ++i) {
        char word[4];
        const INT4 four = 4;
        CH4GET(IWORK.Int(list + 1 + i), FSTRING{word, four}, four);
        if (std::memcmp(word, pc.CommandWord.data(), 4) != 0) continue;
        found = 1;
        pc.SubResumeLevel = level;
        pc.SubLineHeld = 3 + i;
        return;
      }
    }
  }
}
