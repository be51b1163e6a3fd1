// What the graph subcommand readers share (see ReaderSupport.h).
#include "graph/engine/readers/ReaderSupport.h"

#include "compute/ErrorRecorder.h"
#include "graph/engine/EngineAssert.h"
#include "graph/engine/readers/ArgumentReaders.h"
#include "graph/engine/request/RequestBuilder.h"
#include "interp/ReaderState.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"

// Drives attribute reading in two passes: a register call has each reader store its keyword table,
// then read calls offer it the lines one at a time. Match leaves the matcher's raw result in the
// shared state, and ReadNested looks at it right after a reader returns, to tell an abort or an
// end from a keyword that was handled. ReadItemLines puts that loop between an item already opened
// and its closing. An abort stays noted in the state until TakeNestedAbort collects and clears it.
GraphReaderState& mGraphReaderState() {
  static GraphReaderState state;
  return state;
}

namespace readers {

bool TakeNestedAbort() {
  const bool abort = mGraphReaderState().nestedAbort;
  mGraphReaderState().nestedAbort = false;
  return abort;
}

INT4 LastResult() { return mGraphReaderState().lastResult; }

INT4 Match(const char* keywords, const INT4* patterns, INT4 count, INT4 mode, INT4& found, INT4& errflag,
           INT4& endflag, WorkArea& WORK) {
  const INT4 width = 4;
  found = 0;
  // Cleared before the mode test, so that a register call also leaves 0 and not the result of an
  // earlier line.
  mGraphReaderState().lastResult = 0;
  if (mode == kRegister) {
    SUBCARGS(keywords, width, count, WORK, WORK);
    return 0;
  }
  INT4 result = 0;
  SUBCRD4(keywords, patterns, count, result, errflag, endflag, WORK, WORK);
  mGraphReaderState().lastResult = result;
  if (result < 1) return 0;
  found = 1;
  // Results 1 to 3 count as found yet return 0: the reader then stops, and the loop learns the
  // rest from LastResult. A result of 5 returns keyword 2.
  if (result <= 3 || errflag > 0 || Failed()) return 0;
  return result - 3;
}

void ListOption(INT4 mode, INT4 code, INT4 type, INT4 maxCount, INT4& errflag, INT4& endflag, WorkArea& WORK) {
  double out[3] = {static_cast<double>(code), 0.0, 0.0};
  const INT4 minimumMode = type == graphargs::kReal ? graphargs::kAbove : graphargs::kAtLeast;
  GRDATTR(type, 0.0, minimumMode, maxCount, 3, out, errflag, endflag, WORK);
  // The arguments have been read and checked in the testing mode too; only the append is left out.
  if (errflag > 0 || Failed() || mode != kRead) return;
  Option(out, WORK);
}

void Option(std::initializer_list<double> words, WorkArea& WORK) {
  Option(std::span<const double>(words.begin(), words.size()), WORK);
}

void Option(std::span<const double> words, WorkArea& WORK) {
  if (Failed()) return;
  GRQOPT(words.data(), static_cast<INT4>(words.size()), WORK);
}

namespace {
// Keeps the caller's last matcher result through the nested lines.
class KeepLastResult {
 public:
  KeepLastResult() : saved_(mGraphReaderState().lastResult) {}
  ~KeepLastResult() { mGraphReaderState().lastResult = saved_; }
  // A copy would write the saved result back a second time when destroyed.
  KeepLastResult(const KeepLastResult&) = delete;
  KeepLastResult& operator=(const KeepLastResult&) = delete;

 private:
  INT4 saved_;
};
}  // namespace

NestedEnd ReadNested(std::span<const AttributeReader> attributeReaders, INT4& errflag, INT4& endflag,
                     WorkArea& WORK, const char* module, const char* location, bool* refused) {
  const KeepLastResult keep;
  static constexpr char kPlaceholder[] = "@@@@";
  static constexpr INT4 kNoArguments[] = {0};
  const INT4 lists = static_cast<INT4>(attributeReaders.size()) + 1;
  const INT4 width = 4, one = 1;
  // The new level must exist before the readers register, since each adds its table to the newest
  // level. The count includes the placeholder's list: three readers give 4.
  SUBCSTORE(lists, kPlaceholder, width, one, WORK, WORK);
  for (const AttributeReader& reader : attributeReaders) {
    INT4 found = 0;
    reader(kRegister, found, errflag, endflag);
  }
  for (INT4 line = 1; line <= kLineLimit; ++line) {
    SUBCRESET();
    // A refused keyboard line comes round with errflag still set; without this the next line would
    // count as refused too.
    errflag = 0;
    bool taken = false;
    for (const AttributeReader& reader : attributeReaders) {
      INT4 found = 0;
      reader(kRead, found, errflag, endflag);
      if (found == 0) continue;
      taken = true;
      if (LastResult() == 1) {
        mGraphReaderState().nestedAbort = true;
        return NestedEnd::kAbort;
      }
      if (LastResult() == 3) return NestedEnd::kEnd;
      break;
    }
    // Asked only when no reader knew the line and none reported an error, so that a refused line
    // is not matched a second time.
    if (!taken && errflag == 0) {
      INT4 found = 0;
      const INT4 k = Match(kPlaceholder, kNoArguments, one, kRead, found, errflag, endflag, WORK);
      const INT4 result = LastResult();
      if (result == 1) {
        mGraphReaderState().nestedAbort = true;
        return NestedEnd::kAbort;
      }
      if (result == 3) return NestedEnd::kEnd;
      // No input line is meant to match the placeholder, so a keyword number here, or a result
      // other than 0 and 2, is an internal error.
      if (k != 0 || (result != 0 && result != 2)) mGraphAssert(module, location);
    }
    // Noted ahead of the error returns, so the caller hears of a refusal whether the loop stops or
    // goes on.
    if (refused != nullptr && (errflag > 0 || Failed())) *refused = true;
    if (Failed() && errflag == 0) return NestedEnd::kError;
    if (errflag > 0 && !subc::FromKeyboard()) return NestedEnd::kError;
    // A refused typed line does not end the loop, even with endflag set.
    if (endflag == 1 && errflag == 0) return NestedEnd::kEnd;
  }
  return NestedEnd::kEnd;
}

bool ReadItemLines(std::span<const AttributeReader> attributeReaders, INT4& errflag, INT4& endflag, WorkArea& WORK,
                   const char* module, const char* location) {
  if (endflag != 1 && ReadNested(attributeReaders, errflag, endflag, WORK, module, location) == NestedEnd::kAbort)
    return false;
  GRQENDITEM(WORK);
  return true;
}

}  // namespace readers
