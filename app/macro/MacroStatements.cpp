// The text and name statements of the macro language (see MacroStatements.h).
#include "macro/MacroStatements.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkArea.h"
#include "interp/CommandKit.h"
#include "interp/InternalCheck.h"
#include "interp/MacroArgumentServices.h"
#include "compute/ErrorRecorder.h"
#include "interp/OutputLine.h"
#include "interp/SessionOutput.h"
#include "interp/SessionUnits.h"
#include "macro/MacroErrors.h"
#include "macro/MacroNames.h"
#include "macro/MacroObjects.h"
#include "macro/MacroProcessor.h"
#include "macro/MacroSymbols.h"
#include "macro/MacroText.h"
#include "qvxmessages.h"

namespace {

// Carries out the text and name statements of macros, one handler per statement, each given its
// whole line. A handler wraps the line in a Statement, pulls tokens in order, resolves names to
// worksheet variables, then stores, prints or computes. Faults are reported where they are found,
// so helpers return 0 or false only to make the handler stop. MCSUFSTEP reads no line; it walks
// the declaration tables of the running routine, and MCTSTMNX prints its answer.
constexpr INT4 kTextLimit = 260;
constexpr INT4 kTitleWidth = 80;
// Bounds the pair loops of KKSET and KKNAME; pairs past the hundredth are left unread, with no
// error.
constexpr INT4 kMaxPairs = 100;

// One statement line, scanned token by token; the statement word is skipped.
struct Statement {
  explicit Statement(std::string_view text) : line(text) {
    // Positions count from 1, so the index of the last nonblank plus one is its position: "KKSET
    // K1  " gives 8. On a blank line npos + 1 wraps to 0.
    last = static_cast<INT4>(line.find_last_not_of(' ') + 1);
    Next();
  }
  std::string_view line;
  INT4 position = 1;
  INT4 last = 0;

  MacroToken Next() { return mScanToken(line, position, last); }
  void SyntaxError() const { mMacroError(19, 4, line.substr(0, static_cast<size_t>(last))); }

  // A name token resolved to a variable: kind 2, 3 or 4 and its worksheet
  // number; false after error 25 (or 19 when no name stands there).
  bool Variable(const MacroToken& token, INT4& kind, INT4& number) const {
    if (token.type != kTokenName) {
      SyntaxError();
      return false;
    }
    const INT4 length = static_cast<INT4>(token.text.size());
    INT4 base = 0, suffixLength = 0, suffix = 0;
    PARSESUFFIX(token.text.data(), length, base, suffixLength, suffix);
    // PARSESUFFIX has no status result; a failure shows only in the macro error state, so it is
    // checked before base and suffix are used.
    if (MacroReportFailed()) return false;
    RESOLVESUFFIX(token.text.data(), length, base, suffix, kind, number);
    if (kind < 2 || kind > 4 || number < 1) {
      mMacroError(25, 4, token.text);
      return false;
    }
    return true;
  }

  // The first constant of a pair: its worksheet number; 0 at the end of the
  // line or after an error.
  INT4 PairStart() {
    // Peeks at one token and rewinds, so that Constant reads the same token again. Callers need
    // not tell the end of the line from an error, since the error is already reported.
    const INT4 save = position;
    const bool end = Next().type == kTokenEnd;
    position = save;
    return end ? 0 : Constant();
  }

  // The next token as a constant: its worksheet number, or 0 after an error.
  INT4 Constant() {
    const MacroToken token = Next();
    INT4 kind = 0, number = 0;
    if (!Variable(token, kind, number)) return 0;
    if (kind != 2) {
      mMacroError(43, 4, token.text);
      return 0;
    }
    return number;
  }

  // The quoted text that starts with the token just read (which must be a quote,
  // else error 19), at most limit characters (error 55 beyond); the scan goes on
  // after its closing quote. false after an error.
  bool Quoted(const MacroToken& token, INT4 limit, std::string& text) {
    if (token.type != kTokenChar || (token.text != "'" && token.text != "\"")) {
      SyntaxError();
      return false;
    }
    INT4 close = -1;
    // Both quote positions count from 1, so line.data() + token.start is the character after the
    // opening quote. In KKSET K1 'abc' the quotes stand at 10 and 14: the text has 14 - 10 - 1 = 3
    // characters and the scan resumes at 15.
    FINDQUOTE(line.data(), last, token.start, close);
    if (close < 0) {
      mMacroError(14, 4, line.substr(0, static_cast<size_t>(last)));
      return false;
    }
    std::string out(static_cast<size_t>(limit) + 1, ' ');
    INT4 length = 0;
    // MQTSCAN lets one character more than its limit through.
    MQTSCAN(line.data() + token.start, close - token.start - 1, out.data(), length, limit - 1);
    if (MacroReportFailed()) return false;
    text.assign(out.data(), static_cast<size_t>(length));
    position = close + 1;
    return true;
  }
};

void StoreText(INT4 constant, const std::string& text) {
  std::string copy = text;
  mFSetConstText(constant, FSTRING{copy.data(), static_cast<INT4>(copy.size())}, static_cast<INT4>(copy.size()));
}

std::string ConstantText(INT4 constant) {
  std::string text(kTextLimit, ' ');
  INT4 length = 0;
  mFGetConstText(constant, FSTRING{text.data(), kTextLimit}, length, kTextLimit);
  // The clamp keeps a negative length from turning into a huge size_t in resize.
  text.resize(static_cast<size_t>(std::clamp(length, 0, kTextLimit)));
  return text;
}

// The lengths 8 and 6 are fixed, so shorter module names must be padded with blanks, as in "MREXEC
// ".
void Assert(const char* module, const char* location) {
  OUTASSERT(FSTRING{const_cast<char*>(module), 8}, 8, FSTRING{const_cast<char*>(location), 6}, 6);
  REPERR(msg::kSystemError, sev::kSevere);
}

}  // namespace

void MCKKSET(std::string_view line) {
  Statement s(line);
  for (INT4 pair = 0; pair < kMaxPairs; ++pair) {
    const INT4 constant = s.PairStart();
    if (!constant) return;
    std::string text;
    if (!s.Quoted(s.Next(), kTextLimit, text)) return;
    StoreText(constant, text);
  }
}

void MCKKCAT(std::string_view line) {
  MTXTPACK();
  Statement s(line);
  std::array<INT4, 3> constants{};
  std::array<std::string, 2> names;
  for (size_t i = 0; i < constants.size(); ++i) {
    // The token is read twice: first for its spelling, which error 54 quotes, then by Constant.
    // All three constants are resolved before anything is stored, so a bad third name changes
    // nothing.
    const INT4 save = s.position;
    if (i < names.size()) names[i] = s.Next().text;
    s.position = save;
    if (!(constants[i] = s.Constant())) return;
  }
  // Only the two sources must hold text; the result constant is not tested.
  for (size_t i = 0; i < names.size(); ++i) {
    if (!mIsConstText(constants[i])) return mMacroError(54, 4, names[i]);
  }
  std::string joined = ConstantText(constants[0]);
  // A full first text is error 55, but an overlong second one is cut silently: 250 characters
  // joined with 20 keep 10 of the second.
  if (static_cast<INT4>(joined.size()) >= kTextLimit) return mMacroError(55, 4);
  const std::string second = ConstantText(constants[1]);
  joined += second.substr(0, static_cast<size_t>(kTextLimit) - joined.size());
  // Both sources are already copied, so the result may be the same constant as either of them.
  StoreText(constants[2], joined);
}

void MCKKNAME(std::string_view line) {
  Statement s(line);
  for (INT4 pair = 0; pair < kMaxPairs; ++pair) {
    const INT4 constant = s.PairStart();
    if (!constant) return;
    const MacroToken token = s.Next();
    INT4 kind = 0, number = 0;
    if (token.type != kTokenName) return s.SyntaxError();
    const INT4 length = static_cast<INT4>(token.text.size());
    INT4 base = 0, suffixLength = 0, suffix = 0;
    PARSESUFFIX(token.text.data(), length, base, suffixLength, suffix);
    if (MacroReportFailed()) return;
    RESOLVESUFFIX(token.text.data(), length, base, suffix, kind, number);
    // Unlike Statement::Variable, a name that resolves to no variable is a syntax error here, not
    // error 25.
    if (kind < 2 || kind > 4 || number < 1) return s.SyntaxError();
    std::array<char, 32> field{};
    field.fill(' ');
    VARLBL(kind, number, FSTRING{field.data(), 32}, 32, 32, 1, -1, mWorkArea(), mWorkArea());
    std::string label(field.data(), 12);
    // A blank label is treated as an internal error and nothing is stored. Past this test a
    // nonblank exists, so the trim below finds a valid end.
    if (label.find_first_not_of(' ') == std::string::npos) {
      Assert("MRCNTL  ", "124400");
      return;
    }
    label.erase(label.find_last_not_of(' ') + 1);
    StoreText(constant, label);
  }
}

void MCMTYPE(std::string_view line) {
  Statement s(line);
  const MacroToken token = s.Next();
  INT4 kind = 0, number = 0;
  if (!s.Variable(token, kind, number)) return;
  const INT4 constant = s.Constant();
  if (!constant) return;
  // Kinds start at 2 for a constant, so a column, kind 3, stores 2.
  mSetConstValue(constant, static_cast<double>(kind - 1));
}

void MCMTITLE(std::string_view line) {
  Statement s(line);
  std::string text;
  if (!s.Quoted(s.Next(), kTitleWidth, text)) return;
  std::string field = text;
  field.resize(kTitleWidth, ' ');
  mSessionWriteTitle(FSTRING{field.data(), kTitleWidth});
  const OutputLine& o = mOutputLine();
  // Differing units mean that output also goes elsewhere than the terminal; the title is then
  // written there between two blank lines.
  if (o.OutputUnit != o.TerminalUnit) {
    mUnitWriteLine(o.OutputUnit, " ", 1);
    mUnitWriteLine(o.OutputUnit, field.data(), kTitleWidth);
    mUnitWriteLine(o.OutputUnit, " ", 1);
  }
}

void MCTSTMNX(std::string_view line) {
  Statement s(line);
  std::array<INT4, 2> numbers{};
  for (INT4& n : numbers) {
    const MacroToken token = s.Next();
    if (token.type != kTokenNumber) return s.SyntaxError();
    n = static_cast<INT4>(token.value);
  }
  // The fixed text takes 38 characters and three numbers at most 11 each, 71 in all, so the line
  // fits.
  char text[80];
  std::snprintf(text, sizeof text, " IDIN is %5d IOFF is %5d, and the result is %5d", numbers[0], numbers[1],
                MCSUFSTEP(numbers[0], numbers[1]));
  mPutText(text);
  OUTFLUSH();
}

namespace {

// One list of declarations walked by MCSUFSTEP; false when a result was found.
bool StepThrough(std::span<const INT4> declarations, const char* names, INT4 c, INT4 offset, INT4& count,
                 INT4& result) {
  const MacroFrameTables& frame = mMacroFrameTables();
  // An entry is six words, of which kind, name position, name length, first and last suffix are
  // used; an incomplete entry at the end is ignored.
  for (size_t at = 0; at + 6 <= declarations.size(); at += 6) {
    const INT4 kind = declarations[at];
    if (kind != 3 && kind != 13 && kind != 17) continue;
    const char* name = names + declarations[at + 1] - 1;
    const INT4 length = declarations[at + 2];
    const INT4 first = declarations[at + 3], last = declarations[at + 4];
    for (INT4 suffix = first; suffix <= last; ++suffix) {
      // MRESNAME takes the suffix by reference, so it gets a copy and the loop counter stays
      // intact.
      INT4 s = suffix;
      MRESNAME(name, length, s);
      const MacroLookupResult& found = mMacroLookup();
      // Leaves this declaration only; the walk goes on with the next one.
      if (found.foundKind != 3 || found.foundValue < 0) break;  // nothing bound (or not a column)
      const INT4 column = GTOM(3, found.foundValue, frame.ghostMaps);
      if (column == c) {
        if (count >= 0) Assert("MREXEC  ", "444600");
        else count = 0;
      }
      // count stays -1 until c is met, then is 0 at c itself. With X.1 to X.4 in columns 5 to 8, c
      // = 5 and offset 2, it is 0 at 5, 1 at 6 and 2 at 7, so the result is 7.
      if (count < 0) continue;
      if (count == offset) {
        result = column;
        return false;
      }
      ++count;
    }
  }
  return true;
}

}  // namespace

INT4 MCSUFSTEP(INT4 c, INT4 offset) {
  const MacroFrameTables& frame = mMacroFrameTables();
  INT4 count = -1, result = -1;
  // The second walk runs only if the first found no result. count goes by reference, so counting
  // resumes where it stopped; a negative offset never matches and leaves -1.
  if (StepThrough(frame.declarations, frame.routine.names, c, offset, count, result))
    StepThrough(frame.extraDeclarations, frame.extra.names, c, offset, count, result);
  return result;
}
