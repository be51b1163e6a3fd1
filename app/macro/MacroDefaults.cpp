// The DEFAULT statements of a local macro routine (see MacroFrame.h): values for
// the constant arguments the caller did not give.
#include <string>
#include <vector>

#include "compute/VariableAccess.h"
#include "interp/MacroArgumentServices.h"
#include "interp/OutputLine.h"
#include "macro/MacroErrors.h"
#include "macro/MacroFrame.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"

namespace {

constexpr INT4 kTextLimit = 260;
constexpr INT4 kMaxValues = 1000;

void ForcedLine(const std::string& text) {
  OUTTEXT(static_cast<INT4>(text.size()), text.data());
  OUTFLUSH();
}

bool Failed() { return mMacroProcessor().lastSeverity > 2; }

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
    const std::string name = t.text;
    INT4 hash = -1, slot = -1, kind = -1, free = -1, first = 0, lastSuffix = 0, value = -1;
    MHLOOK(frame.table, frame.size, name.data(), static_cast<INT4>(name.size()), frame.names.data(), hash, slot, kind,
           free, first, lastSuffix, value);
    if (slot < 0 || kind != 12) {
      mMacroError(20, 4, text);
      return false;
    }
    if (MainCommandArgument(frame, name))
      ForcedLine("* WARNING * Argument " + name + " of the main command is in the default statement.");
    t = mScanToken(text, p, last);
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
        if (Failed()) return false;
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
      frame.table[static_cast<size_t>(slot * kSymbolWords + kSymValue)] = -(1000 + firstRecord);
    }
  }
  return true;
}

}  // namespace

bool MKDF(MacroFrame& frame, const std::vector<std::string>& defaults) {
  for (const std::string& text : defaults)
    if (!Apply(frame, text) || Failed()) return false;
  return true;
}
