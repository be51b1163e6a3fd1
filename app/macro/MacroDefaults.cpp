// The DEFAULT statements of a local macro routine (see MacroFrame.h): values for
// the constant arguments the caller did not give.
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/MacroArgumentServices.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"

namespace {

constexpr INT4 kTextLimit = 260;
constexpr INT4 kMaxValues = 1000;

// One value of an item: a number or a text.
struct Value {
  bool text = false;
  double number = 0.0;
  std::string chars;
};

// Whether the argument named `name` belongs to the main command (it stands in
// the template before the first subcommand).
bool MainCommandArgument(const MacroFrame& frame, const std::string& name) {
  for (size_t at = 0; at + 6 <= frame.templ.size(); at += 6) {
    if (frame.templ[at] == 99) return false;
    if (frame.templ[at] == 98 || frame.templ[at + 2] != static_cast<INT4>(name.size())) continue;
    if (mSameText(frame.names.substr(static_cast<size_t>(frame.templ[at + 1] - 1), name.size()), name)) return true;
  }
  return false;
}

// The count variable that follows the template's variable-length argument `name`
// (empty when the argument has none), and the argument's first suffix.
std::string CountName(const MacroFrame& frame, const std::string& name, INT4* first = nullptr) {
  const std::vector<INT4>& t = frame.templ;
  for (size_t at = 0; at + 12 <= t.size(); at += 6) {
    if (t[at + 2] != static_cast<INT4>(name.size()) || t[at + 4] != -99 || t[at + 6] != 19) continue;
    if (!mSameText(frame.names.substr(static_cast<size_t>(t[at + 1] - 1), name.size()), name)) continue;
    if (first) *first = t[at + 3];
    return frame.names.substr(static_cast<size_t>(t[at + 7] - 1), static_cast<size_t>(t[at + 8]));
  }
  return {};
}

INT4& Entry(MacroFrame& frame, INT4 slot, INT4 field) {
  return frame.table[static_cast<size_t>(slot * kSymbolWords + field)];
}

// A range item X.1-X.N must name a variable-length argument from its first suffix
// and the count variable the template gives it.
bool RangeMatches(const MacroFrame& frame, INT4 suffix, const std::string& base, const MacroToken& end) {
  if (end.type != kTokenName) return false;
  INT4 endBase = 0, suffixLength = 0, endSuffix = 0;
  PARSESUFFIX(end.text.data(), static_cast<INT4>(end.text.size()), endBase, suffixLength, endSuffix);
  if (MacroReportFailed() || endSuffix != -1) return false;
  INT4 first = 0;
  const std::string count = CountName(frame, base, &first);
  return !count.empty() && first == suffix && mSameText(end.text.substr(0, static_cast<size_t>(endBase)), base) &&
         mSameText(end.text.substr(static_cast<size_t>(endBase) + 1), count);
}

void InternalFault(const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>("MRCNTL  "), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
  REPERR(msg::kSystemError, sev::kSevere);
}

// A variable-length argument bound to n values: its last suffix follows from its
// first, and its count variable holds n.
void BindCount(MacroFrame& frame, INT4 slot, const std::string& name, INT4 n) {
  if (Entry(frame, slot, kSymLast) != -99) return;
  Entry(frame, slot, kSymLast) = Entry(frame, slot, kSymFirst) + n - 1;
  const std::string count = CountName(frame, name);
  INT4 hash = -1, found = -1, kind = -1, free = -1, first = 0, last = 0, value = -1;
  MHLOOK(frame.table, frame.size, count.data(), static_cast<INT4>(count.size()), frame.names.data(), hash, found, kind,
         free, first, last, value);
  if (found < 0 || kind != 9) return;
  Entry(frame, found, kSymLast) = n;
  Entry(frame, found, kSymValue) = kSymNoStorage;  // storage holding n comes with the other locals
}

// One DEFAULT entry's text.
bool Apply(MacroFrame& frame, const std::string& text) {
  const INT4 last = static_cast<INT4>(text.find_last_not_of(' ') + 1);
  INT4 p = 1;
  mScanToken(text, p, last);  // DEFAULT
  const auto syntax = [&] {
    mMacroError(19, 4, text);
    return false;
  };
  MacroToken t = mScanToken(text, p, last);
  while (t.type != kTokenEnd) {
    if (t.type != kTokenName) return syntax();
    // A suffixed name begins a range X.1-X.N of a variable-length argument.
    INT4 base = 0, suffixLength = 0, suffix = 0;
    PARSESUFFIX(t.text.data(), static_cast<INT4>(t.text.size()), base, suffixLength, suffix);
    if (MacroReportFailed()) return false;
    const std::string name = t.text.substr(0, static_cast<size_t>(base));
    INT4 hash = -1, slot = -1, kind = -1, free = -1, first = 0, lastSuffix = 0, value = -1;
    MHLOOK(frame.table, frame.size, name.data(), static_cast<INT4>(name.size()), frame.names.data(), hash, slot, kind,
           free, first, lastSuffix, value);
    if (slot < 0 || kind != 12) {
      mMacroError(20, 4, text);
      return false;
    }
    if (MainCommandArgument(frame, name))
      mPutForcedLine("* WARNING * Argument " + name + " of the main command is in the default statement.");
    t = mScanToken(text, p, last);
    if (suffix != 0) {
      if (t.type != kTokenChar || t.text != "-") return syntax();
      if (!RangeMatches(frame, suffix, name, mScanToken(text, p, last))) {
        InternalFault("341400");
        return false;
      }
      t = mScanToken(text, p, last);
    }
    if (t.type != kTokenChar || t.text != "=") return syntax();
    std::vector<Value> values;
    for (t = mScanToken(text, p, last); t.type == kTokenNumber || t.text == "'" || t.text == "\"";
         t = mScanToken(text, p, last)) {
      if (static_cast<INT4>(values.size()) >= kMaxValues) return syntax();
      Value v;
      if (t.type == kTokenNumber) {
        v.number = t.value;
      } else {
        INT4 close = -1;
        FINDQUOTE(text.data(), last, t.start, close);
        if (close < 0) {
          mMacroError(14, 4, text);
          return false;
        }
        std::string out(kTextLimit + 1, ' ');
        INT4 length = 0;
        MQTSCAN(text.data() + t.start, close - t.start - 1, out.data(), length, kTextLimit - 1);
        if (MacroReportFailed()) return false;
        v.text = true;
        v.chars.assign(out.data(), static_cast<size_t>(length));
        p = close + 1;
      }
      values.push_back(v);
    }
    if (values.empty()) return syntax();
    // Only an argument the caller did not give takes the values.
    if (value == kSymUnbound) {
      std::vector<INT4>& list = frame.lists.front();
      const INT4 firstRecord = static_cast<INT4>(list.size()) / 6;
      for (const Value& v : values) {
        const INT4 local = mNewLocalConstant(v.number, v.text ? &v.chars : nullptr);
        if (local < 0) return false;
        list.insert(list.end(), {12, -1, -1, 0, local, -1});
      }
      frame.rows[0] = static_cast<INT4>(list.size()) / 6;
      Entry(frame, slot, kSymValue) = -(1000 + firstRecord);
      BindCount(frame, slot, name, static_cast<INT4>(values.size()));
    }
  }
  return true;
}

}  // namespace

bool MKDF(MacroFrame& frame, const std::vector<std::string>& defaults) {
  for (const std::string& text : defaults)
    if (!Apply(frame, text) || MacroReportFailed()) return false;
  return true;
}
