// LET statements of a running macro kept translated between their turns (see
// LetKeptStatements.h).
#include "datacmd/LetKeptStatements.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "datacmd/LetCommand.h"
#include "interp/InterpreterAccess.h"
#include "interp/ParsedCommand.h"
#include "qvxbase.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "interp/CommandKit.h"

struct LetKeptStatement {
  std::string text;  // the command line up to the statement's end
  char decimal = '.';
  char separator = ',';
  INT4 conditionColumn = 0;
  INT4 macroKind = 0;
  const Worksheet* worksheet = nullptr;
  std::vector<LetWord> words;
  LetEntry first;  // the first token: the target
  LetTable code;
  // The LET state's place after the translation.
  INT4 position = 0;
  INT4 line = 1;
  INT4 noArgumentPosition = 0;
  bool scalar = false;  // no whole column or matrix among its words
};

namespace {

// Only a global macro's lines are kept: there a word's variable is found without a
// message of its own (a reference read as written, or a worksheet name), so checking
// a word again can print nothing that a new scan would print a second time.
bool InMacro(INT4 kind) { return kind == 2; }

// The word still names what it named: a constant right of the "=" that holds text
// now would be read as that text.
bool SameMeaning(const char* line, const LetWord& word) {
  INT4 kind = 0, number = 0;
  LetResolveWord(line + word.start - 1, word.length, kind, number);
  if (kind != word.kind || number != word.number) return false;
  return !(word.valueSide && kind == VT_CONST && mIsConstText(number));
}

}  // namespace

bool LetScalarTokens(const LetTable& tokens) {
  for (INT4 k = 1; k < tokens.count; ++k) {
    const INT4 type = tokens.entries[k].type;
    if ((type == LT_COL || type == LT_MAT) && (k + 1 >= tokens.count || tokens.entries[k + 1].type != LT_LPAREN))
      return false;
  }
  return true;
}

LetKeptStatements& mLetKeptStatements() {
  static LetKeptStatements kept;
  return kept;
}

const LetTable& LetKeptCode(const LetKeptStatement& kept) { return kept.code; }
bool LetKeptScalar(const LetKeptStatement& kept) { return kept.scalar; }

std::shared_ptr<const LetKeptStatement> LetFindKept() {
  const INT4 macroKind = GETMACK();
  if (!InMacro(macroKind)) return nullptr;
  bool continues = false;
  const INT4 end = LetStatementEnd(continues);
  if (continues || end < 1) return nullptr;
  const char* line = mParsedCommand().InputLine.data();
  const std::string_view text(line, static_cast<size_t>(end));
  for (const std::shared_ptr<const LetKeptStatement>& slot : mLetKeptStatements().slots) {
    if (!slot || slot->text != text) continue;
    const LetKeptStatement& kept = *slot;
    if (kept.decimal != mGetInputDecimal() || kept.separator != mGetInputListSeparator() ||
        kept.conditionColumn != mLetConditionTarget().CondColumn || kept.macroKind != macroKind ||
        kept.worksheet != mGetCurrentWorksheet())
      return nullptr;
    for (const LetWord& word : kept.words)
      if (!SameMeaning(line, word)) return nullptr;
    LetState& st = mLetState();
    st.position = kept.position;
    st.line = kept.line;
    st.noArgumentPosition = kept.noArgumentPosition;
    LetNoteTarget(kept.first);
    return slot;
  }
  return nullptr;
}

void LetKeep(const LetTable& tokens, const LetTable& code) {
  const LetScanRecord& record = mLetScanRecord();
  const LetState& st = mLetState();
  const INT4 macroKind = GETMACK();
  if (!InMacro(macroKind) || !record.keepable || st.totalErrors > 0 || st.continuationUsed ||
      st.noArgumentPending || mErrorCount() > 0 || tokens.count < 1 || record.end < 1)
    return;
  // Text held in the work area belongs to this statement's turn alone.
  for (INT4 k = 0; k < tokens.count; ++k)
    if (tokens.entries[k].type == LT_CON && tokens.entries[k].value < 0) return;
  auto kept = std::make_shared<LetKeptStatement>();
  kept->text.assign(mParsedCommand().InputLine.data(), static_cast<size_t>(record.end));
  kept->decimal = mGetInputDecimal();
  kept->separator = mGetInputListSeparator();
  kept->conditionColumn = mLetConditionTarget().CondColumn;
  kept->macroKind = macroKind;
  kept->worksheet = mGetCurrentWorksheet();
  kept->words.assign(record.words, record.words + record.wordCount);
  kept->first = tokens.entries[0];
  kept->code = code;
  kept->position = st.position;
  kept->line = st.line;
  kept->noArgumentPosition = st.noArgumentPosition;
  kept->scalar = LetScalarTokens(tokens);
  // One slot a line: a line kept again (its words now name other variables) takes
  // the slot of its older form.
  LetKeptStatements& store = mLetKeptStatements();
  for (std::shared_ptr<const LetKeptStatement>& slot : store.slots)
    if (slot && slot->text == kept->text) {
      slot = std::move(kept);
      return;
    }
  store.slots[store.next] = std::move(kept);
  store.next = (store.next + 1) % LetKeptStatements::kSlots;
}
