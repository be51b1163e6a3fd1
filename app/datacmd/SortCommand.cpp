// SORT (see SortCommand.h).
#include "datacmd/SortCommand.h"

#include <algorithm>
#include <cstring>

#include "compute/ColumnSort.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/WorkIntegers.h"
#include "compute/WorkText.h"
#include "compute/ColumnAttributes.h"
#include "datacmd/DataCommands.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterAccess.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// Reorders rows through a permutation instead of moving the inputs. SORTPARSE collects columns,
// addresses, widths and options, and SORTEXEC passes them to SORTRUN. SORTRUN validates keys and
// lengths, builds one permutation in the work area and refines it key by key. SORTCOPY then
// applies that same permutation to every input, so rows stay together across the outputs.
constexpr INT4 kHere = 0;

// Each keyword takes four characters, blank-padded. Its place in the string gives its number, so
// this order must match kPatterns and the Keyword enum.
constexpr char kKeywords[] = "BY  DESCNOCAASCI";
constexpr INT4 kKeywordCount = 4;
// BY and DESC: one or more columns, numeric or text; NOCA and ASCI: no arguments.
constexpr INT4 kPatterns[kKeywordCount] = {11920, 11920, 50, 50};
enum Keyword { kBy = 1, kDesc, kNoca, kAsci };

// BY and DESC replace the whole list held so far rather than adding to it. ASCI also clears an
// earlier NOCA, while a NOCA that follows ASCI sets ignoreCase again.
void OnKeyword(SortOptions& s, INT4 keyword) {
  switch (keyword) {
    case kBy: s.keys = mArgRefs(); break;
    case kDesc: s.descending = mArgRefs(); break;
    case kNoca: s.ignoreCase = 1; break;
    case kAsci:
      s.characterCodes = 1;
      s.ignoreCase = 0;
      break;
    default: break;
  }
}

}  // namespace

std::unique_ptr<CommandOptions> SORTPARSE(WorkArea& WORK) {
  auto options = std::make_unique<SortOptions>();
  SortOptions& s = *options;
  const INT4 count = mArgCount();
  if (count < 2 || count % 2 != 0) {
    REPERR(msg::kIllegalArgumentCount, sev::kSevere);
    return nullptr;
  }
  for (INT4 n = 1; n <= count; ++n) {
    if (mArgKind(n) != VT_COL) {
      REPERR(msg::kColumnExpected, sev::kSevere);
      return nullptr;
    }
  }
  // The first half of the arguments are inputs and the second half outputs: with 6 arguments m is
  // 3, and input 1 pairs with argument 4.
  s.m = count / 2;
  for (INT4 i = 1; i <= s.m; ++i) {
    const INT4 c = mArgRef(i);
    const INT4 width = mFGetRCTextWidth(VT_COL, c, kHere);
    s.inputs.push_back(c);
    s.outputs.push_back(mArgRef(s.m + i));
    s.addresses.push_back(mFGetRCAddress(VT_COL, c, kHere));
    s.widths.push_back(width);
    s.wordsPerRow += width > 0 ? CHRWRD(width) : 1;
  }
  if (mSubcommandsFollow()) {
    const auto onKeyword = [&s](INT4 keyword) {
      OnKeyword(s, keyword);
      return SubcommandVerdict::kAccepted;
    };
    if (mReadSubcommands(kKeywords, kPatterns, kKeywordCount, onKeyword, WORK, SubcommandPreset::kPlain) ==
        SubcommandEnd::kAbandoned)
      return nullptr;
  }
  // An empty key list means no BY was given, so the first input orders the rows. The default must
  // be in place before SORTRUN tests DESC columns against the keys, so DESC on the first input
  // works without BY.
  if (s.keys.empty()) s.keys.push_back(s.inputs.front());
  if (Failed()) return nullptr;
  return options;
}

void SORTEXEC(WorkArea& WORK, CommandOptions& options) { SORTRUN(mOptionsOf<SortOptions>(options), WORK); }

void SORTRUN(const SortOptions& s, WorkArea& WORK) {
  for (const INT4 d : s.descending) {
    if (std::find(s.keys.begin(), s.keys.end(), d) == s.keys.end()) {
      mPutError("DESCENDING column must also be BY column");
      return REPERR(msg::kImpossible, sev::kSevere);
    }
  }
  INT4 n = 0;
  ARGSAMELEN(n, s.m, s.inputs.data());
  if (Failed()) return;
  // A key need not be an input, so ARGSAMELEN has not covered its length. The permutation has n
  // entries, and each key must supply exactly n rows.
  for (const INT4 k : s.keys)
    if (mFGetRCRowCt(VT_COL, k, kHere) != n) return REPERR(msg::kColumnLengthsNotEqual, sev::kSevere);
  WRKCHK(s.wordsPerRow * n, WORK);
  if (Failed()) return;

  INT4 index = 0;
  IDXVEC(n, index, WORK, WORK);
  if (Failed()) return;
  INT4* permutation = mWorkInts(WORK, index + 1);
  // Runs from the last key to the first. With keys C1 and C2, C2 is sorted first; the stable sort
  // on C1 then leaves rows with equal C1 in C2 order.
  for (auto k = s.keys.rbegin(); k != s.keys.rend(); ++k) {
    const INT4 desc = std::find(s.descending.begin(), s.descending.end(), *k) != s.descending.end() ? 1 : 0;
    SORTCOL(*k, n, permutation, desc, s.ignoreCase, s.characterCodes, WORK, WORK);
    if (Failed()) return;
  }

  // Built from the inputs before the first SORTCOPY, because an output may replace an input
  // column.
  const ColumnAttributes attributes(s.inputs);
  for (INT4 i = 0; i < s.m; ++i) {
    SORTCOPY(s.addresses[static_cast<size_t>(i)], s.outputs[static_cast<size_t>(i)], permutation, n,
             s.widths[static_cast<size_t>(i)], WORK);
    if (Failed()) return;
  }
  attributes.GiveTo(s.outputs);
}

void SORTCOPY(const INT4& address, const INT4& out, const INT4* permutation, const INT4& n, const INT4& width,
              WorkArea& WORK) {
  if (width > 0) {
    TXTALC(n, width, out, WORK);
  } else {
    const INT4 options = 0;
    const INT4 fresh = 1;
    COLALC(n, out, options, fresh, WORK);
  }
  if (Failed()) return;
  const INT4 target = mFGetRCAddress(VT_COL, out, kHere);
  if (width == 0) {
    const double* from = WORK.Words(address + 1);
    double* to = WORK.Words(target + 1);
    // Row numbers count from 1 and the array from 0: a permutation entry of 3 reads from[2], which
    // is word address + 3.
    for (INT4 i = 0; i < n; ++i) to[i] = from[permutation[i] - 1];
    return;
  }
  const INT4 words = CHRWRD(width);
  // A text row moves as whole words. With 2 words per row, a permutation entry of 3 starts reading
  // at address + 5.
  for (INT4 i = 0; i < n; ++i) WORK.MoveWords(target + i * words + 1, address + (permutation[i] - 1) * words + 1, words);
}
