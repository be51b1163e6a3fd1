// The command lookup (see CommandLookup.h).
#include "interp/CommandLookup.h"

#include "compute/ErrorRecorder.h"
#include "interp/InternalCheck.h"
#include "interp/SessionSwitches.h"
#include "interp/ParsedCommand.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kReadModeStore = 20;  // lines copied to a file: nothing is refused

const char* Word() { return mParsedCommand().CommandWord.data(); }

bool ProfessionalGraphics() { return mSessionSwitches().ProfessionalGraphics != 0; }

// Records a match of `row` found in table t.
void Take(INT4 t, const CommandTableRow& row, INT4& code) {
  ParsedCommand& pc = mParsedCommand();
  pc.CommandTable = row.reportsTable != 0 ? row.reportsTable : t;
  pc.CommandEntry = row.entry;
  pc.TitleNumber = row.title;
  code = row.attribute;
  if (row.function != 0) {
    // The function's kind shares the word that tells the execution step whether
    // to run; the dispatcher chooses the kind's routine by it.
    pc.SkipExecution = row.function / 100;
    pc.Table1Function = row.function % 100;
  }
}

bool RowApplies(const CommandTableRow& row) {
  switch (row.graphics) {
    case GraphicsMode::kProfessionalOnly: return ProfessionalGraphics();
    case GraphicsMode::kStandardOnly: return !ProfessionalGraphics();
    default: return true;
  }
}

// Row number (from 1) of the sorted table t that holds the word; 0 none (an
// installed command table without rows in table t holds no word of it).
INT4 SearchSorted(INT4 t) {
  const auto rows = mCommandTableRows(t);
  if (rows.empty()) return 0;
  const INT4 size = static_cast<INT4>(rows.size());
  INT4 position = 0;
  CMDBSRCH(rows.data(), size, position);
  return position;
}

// Searches sorted table t; true on a match.
bool LookUpSorted(INT4 t, INT4& code) {
  const INT4 position = SearchSorted(t);
  if (position == 0) return false;
  Take(t, mCommandTableRows(t)[position - 1], code);
  return true;
}

// Searches table t row after row; true on a match.
bool LookUpInOrder(INT4 t, INT4& code) {
  for (const CommandTableRow& row : mCommandTableRows(t)) {
    if (mCompareCommandWord(Word(), row.word) == 0 && RowApplies(row)) {
      Take(t, row, code);
      return true;
    }
  }
  return false;
}

void LookUpOrClear(INT4 t, INT4& code) {
  if (!LookUpInOrder(t, code)) mParsedCommand().CommandTable = 0;
}

bool Found() { return mParsedCommand().CommandTable != 0; }

// Tables 4 and 5 in the order the graphics mode gives; a word found only among the
// character graphs while professional graphics are on is refused.
void LookUpGraphs(INT4& code) {
  if (!ProfessionalGraphics()) {
    LOOKUPT5(code);
    if (!Found()) LOOKUPT4(code);
    return;
  }
  LOOKUPT4(code);
  if (Found()) return;
  LOOKUPT5(code);
  ParsedCommand& pc = mParsedCommand();
  if (Found() && pc.CommandState != -1 && mParsedCommand().ReadMode != kReadModeStore) {
    REPERR(msg::kStandardGraphicsOff, sev::kSevere);
    pc.CommandState = -1;
  }
}

// Loads the output title while titles are on. A title whose text cannot be found
// gets number 0, so that no stale title text is printed for this command.
void LoadTitle() {
  ParsedCommand& pc = mParsedCommand();
  if (!mSessionSwitches().TitlesOn) {
    pc.TitleNumber = 0;
    return;
  }
  mGetCommandTitle(pc.TitleNumber, FSTRING{pc.TitleText.data(), kTitleLength});
  if (pc.TitleNumber > 0) pc.TitleNumber = 0;
}

}  // namespace

void CMDBSRCH(const CommandTableRow* table, const INT4& size, INT4& position) {
  position = 0;
  if (size < 1) {
    OUTASSERT(FSTRING{const_cast<char*>("FREEREAD"), 8}, 8, FSTRING{const_cast<char*>("681800"), 6}, 6);
    return;
  }
  INT4 low = 1;
  INT4 high = size;
  while (low <= high) {
    const INT4 mid = (low + high) / 2;
    const INT4 order = mCompareCommandWord(Word(), table[mid - 1].word);
    if (order < 0) {
      high = mid - 1;
    } else if (order == 0) {
      position = mid;
      return;
    } else {
      low = mid + 1;
    }
  }
}

void LOOKUPT1(INT4& code) { LookUpSorted(1, code); }

void LOOKUPT2(INT4& code) {
  const INT4 position = SearchSorted(2);
  if (position == 0) return;
  const CommandTableRow& row = mCommandTableRows(2)[position - 1];
  if (row.routines.run == Run::kFoundElsewhere) return;  // TALLY belongs to table 7
  Take(2, row, code);
}

void LOOKUPT3(INT4& code) { LookUpInOrder(3, code); }
void LOOKUPT4(INT4& code) { LookUpSorted(4, code); }
void LOOKUPT5(INT4& code) { LookUpSorted(5, code); }
void LOOKUPT6(INT4& code) { LookUpOrClear(6, code); }
void LOOKUPT7(INT4& code) { LookUpOrClear(7, code); }
void LOOKUPT8(INT4& code) { LookUpOrClear(8, code); }

void LOOKUPCMD() {
  ParsedCommand& pc = mParsedCommand();
  pc.ParseStyle = 1;
  pc.ArgumentMode = 1;
  pc.CommandState = 0;
  pc.CommandTable = 0;
  pc.TextColumnsAccepted = -1;
  pc.CommandEntry = 0;

  INT4 code = 0;
  LOOKUPT1(code);
  if (!Found()) LOOKUPT2(code);
  if (!Found()) LookUpGraphs(code);
  // Each further table only while no earlier one knew the word (tables 6 to 8 clear
  // the table number when they do not match, so a later search must not follow a
  // match).
  if (!Found()) LOOKUPT3(code);
  if (!Found()) LOOKUPT6(code);
  if (!Found()) LOOKUPT7(code);
  if (!Found()) LOOKUPT8(code);
  if (!Found()) return;  // unknown word: CommandState stays 0

  LoadTitle();
  if (pc.CommandState != 0) return;  // refused above
  pc.CommandState = 1;
  ATTRSPLIT(code, pc.ParseStyle, pc.ArgumentMode, pc.TextColumnsAccepted);
}

void ATTRCODE(const INT4& style, const INT4& mode, const INT4& textFlag, INT4& code) {
  code = (2 * style + mode) * 2 - 2 + textFlag;
}

void ATTRSPLIT(const INT4& code, INT4& style, INT4& mode, INT4& textFlag) {
  style = code / 4;
  mode = (code % 4) / 2 + 1;
  textFlag = code % 2;
}
