// FFDesign's reading: the arguments, the subcommands and the character readers of
// the BLOCK, ADD and FOLD lines (see TwoLevelFactorial.h).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "compute/CharacterServices.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "doe/compute/DoeCommands.h"
#include "doe/compute/TwoLevelFactorial.h"
#include "doe/compute/TwoLevelLevels.h"
#include "interp/ArgumentChecks.h"
#include "interp/CommandKit.h"
#include "interp/DispatchSwitches.h"
#include "interp/OutputLine.h"
#include "interp/ParsedCommand.h"
#include "interp/Reader.h"
#include "interp/ReaderState.h"
#include "interp/InterpreterSizes.h"
#include "interp/SubcommandSupport.h"
#include "interp/Subcommands.h"
#include "qvxmessages.h"
#include "worksheet/VariableRef.h"

namespace {

// LetterFactor and the ADD reader use this limit too, and it sets the width of the full FOLD mask:
// fifteen factors take bits 0 to 14 of a factor word.
constexpr INT4 kMostFactors = 15;

// Keywords take four characters each, blank-padded as in "ADD ". This string, kPatterns and the
// enum must keep the same order: the third keyword is REPS, the third pattern 1116 and kReps is 3.
// BLOC, ADD and FOLD have the pattern -1 and are read by the LineScan readers below.
constexpr char kKeywords[] = "BLOCADD REPSCENTALIALEVERANDXMATFRACFOLDFORMREPLTERMBRIECPBLSORDCTPT";
constexpr INT4 kPatterns[] = {-1, -1, 1116, 1116, 1116, 11958, 116, 11920, 1116, -1, 10958, 1116, 1120, 1115, 1116, 2220, 1120};
enum Keyword : INT4 {
  kBloc = 1, kAdd, kReps, kCent, kAlia, kLeve, kRand, kXmat, kFrac, kFold, kForm, kRepl, kTerm, kBrie, kCpbl, kSord, kCtpt
};

// A line made of pieces forced to the Session window; the command counts an error.
void Forced(std::initializer_list<const char*> pieces) {
  for (const char* piece : pieces) mPutText(piece);
  OUTFLUSH();
  REPERR(msg::kUnnumbered, sev::kSevere);
}

// The rest of a BLOC, ADD or FOLD line after its keyword, and where it ended.
class LineScan {
 public:
  LineScan() {
    const ParsedCommand& pc = mParsedCommand();
    // A view into the session's input buffer, not a copy, so it has to be set again whenever a new
    // line is read into that buffer. An InputEnd of zero or less gives an empty text.
    text_ = std::string_view(pc.InputLine.data(), static_cast<size_t>(pc.InputEnd > 0 ? pc.InputEnd : 0));
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != ';' && text_[at_] != '.') ++at_;
    separator_ = static_cast<char>(mFGetInputListSeparator());
  }
  // Not a mere test: at a continuation mark it prompts for and reads the next line first. peek()
  // goes through here too, so a look at the next character may replace the text and set the
  // position back to 0.
  bool end() {
    ContinueAtLineEnd();
    return at_ >= text_.size();
  }
  char peek() { return end() ? '\0' : text_[at_]; }
  void next() { ++at_; }
  bool separator(char c) const { return c == ' ' || c == separator_; }
  void skipSeparators() {
    while (!end() && separator(peek())) next();
  }
  // At ";" or ".": 1 for a proper ending (see below), -1 for a bad one; else 0.
  INT4 terminator(INT4& endFlag) {
    // Calls ending() only at a terminator, so 0 means that nothing was consumed. After 1 or -1 the
    // terminator and the blanks behind it have been passed.
    if (peek() != ';' && peek() != '.') return 0;
    return ending(endFlag) ? 1 : -1;
  }
  // At a ";" or "." (optionally followed by "#" and a comment): the line ends the
  // list (".") or not (";"); true when the rest is a proper ending.
  bool ending(INT4& endFlag) {
    const char c = peek();
    if (c != ';' && c != '.') return false;
    next();
    while (!end() && peek() == ' ') next();
    if (!end() && peek() != '#') return false;
    // Written only for a proper ending; a bad one leaves the caller's flag as it was.
    endFlag = c == '.' ? 1 : 0;
    return true;
  }

 private:
  // An "&", or two "+" in a row, ends the text of the line: reading goes on at
  // the start of the next line, read as a continuation of the subcommand.
  void ContinueAtLineEnd() {
    // A loop because the new line may itself begin with a continuation mark. A single "+" is
    // ordinary text, which the ADD reader needs for the sign in a definition with "=+".
    while (at_ < text_.size() && (text_[at_] == '&' || (text_[at_] == '+' && at_ + 1 < text_.size() && text_[at_ + 1] == '+'))) {
      ParsedCommand& pc = mParsedCommand();
      // The reading mode is borrowed for this one line and put back after the echo, so the
      // session's own mode survives the continuation.
      const INT4 mode = pc.ReadMode;
      pc.ReadMode = kSubcommandContinuation;
      SHOWPROMPT(kSubcommandContinuation);
      GETINLN(pc.InputLine.data(), kInputLineLength, pc.InputWidth, 0, mWorkArea());
      ECHOCMDLN();
      pc.ReadMode = mode;
      INT4 last = std::min(pc.InputWidth, kInputLineLength);
      while (last > 0 && pc.InputLine[static_cast<size_t>(last - 1)] == ' ') --last;
      pc.InputEnd = last;
      // The buffer now holds the new line, so the old view is replaced together with the position.
      // At the end of input the text becomes empty; end() is then true and the readers' loops
      // stop.
      text_ = mReaderState().EndOfInput != 0 ? std::string_view() : std::string_view(pc.InputLine.data(), static_cast<size_t>(last));
      at_ = 0;
    }
  }
  static constexpr INT4 kSubcommandContinuation = 4;
  std::string_view text_;
  size_t at_ = 0;
  char separator_ = ',';
};

// A letter's factor among the first `defined` factors: 0 for another character,
// -1 for the letter I.
INT4 LetterFactor(char c, INT4 defined) {
  if (c == 'I' || c == 'i') return -1;
  const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // The limit makes a valid letter of a later factor count as unknown: with 5 factors defined, a
  // letter that stands for factor 6 gives 0.
  const INT4 f = mFactorOfLetter(u);
  return f >= 1 && f <= defined ? f : 0;
}

constexpr char kInError[] = "Subcommand in error -- subcommand ignored";
constexpr char kInErrorAfter[] = " Subcommand in error -- subcommand ignored";

// FFDEBLOC: a number of blocks, a stored constant, or block generators.
bool FFDEBLOC(FfdeOptions& s, INT4& endFlag) {
  LineScan scan;
  // Each BLOCK line starts afresh, so a later one replaces an earlier one and never adds to its
  // generators.
  s.NBLOCKS = 0;
  s.BLKGEN.clear();
  // Every refusal through here drops both the count and the generators, so no half-read blocking
  // is left for the checks made when ADD is read.
  const auto fail = [&s](const char* text) {
    s.NBLOCKS = 0;
    s.BLKGEN.clear();
    mPutError(text);
    return false;
  };
  scan.skipSeparators();
  const char first = scan.peek();
  bool terminated = false;
  if (first >= '0' && first <= '9') {
    // At most two digits are taken. With 128 the count becomes 12, the 8 is left over, and the
    // check for the ending below refuses the line.
    INT4 n = 0, digits = 0;
    while (scan.peek() >= '0' && scan.peek() <= '9' && digits < 2) n = n * 10 + (scan.peek() - '0'), scan.next(), ++digits;
    s.NBLOCKS = n;
    while (scan.peek() == ' ') scan.next();
  } else if (first == 'K' || first == 'k') {
    scan.next();
    INT4 k = 0, digits = 0;
    while (scan.peek() >= '0' && scan.peek() <= '9' && digits < 5) k = k * 10 + (scan.peek() - '0'), scan.next(), ++digits;
    // Five digits at most are read, so k cannot overflow before this range check; without a digit
    // k stays 0 and is refused here as well.
    if (k < 1 || k > 1000) return fail(" Invalid stored constant number");
    double value = 0;
    if (mFGetConstValue(k, value) == 0 || value != static_cast<double>(static_cast<std::int64_t>(value)) ||
        value > 2147000000.0 || value < -2147000000.0)
      return fail(" Undefined constant");
    // The checks above let only whole numbers within 2147000000 of zero through, so nothing is cut
    // off here. Zero and negative values pass this point and are refused below as too few blocks.
    s.NBLOCKS = static_cast<INT4>(value);
    while (scan.peek() == ' ') scan.next();
  } else {
    // Generator words of the factors defined so far, blanks or separators between.
    while (!scan.end() && scan.peek() != ';' && scan.peek() != '.') {
      // An empty list also takes this branch: the loop does not run, BLKGEN stays empty and the
      // line is refused after it.
      if (scan.peek() == '-') return fail("Negative block generators not allowed");
      FactorWord word = 0;
      while (!scan.end() && !scan.separator(scan.peek()) && scan.peek() != ';' && scan.peek() != '.') {
        const char c = scan.peek();
        if (c == '-') return fail("Negative block generators not allowed");
        const INT4 f = LetterFactor(c, s.factors());
        if (f <= 0) return fail(kInError);
        // Factor f owns bit f - 1, so a word of factors 1, 2 and 3 is 1 + 2 + 4 = 7. The order of
        // the letters is lost, and a bit already set means a repeated letter.
        const FactorWord bit = FactorWord{1} << (f - 1);
        if (word & bit) return fail("Repeated factors");
        word |= bit;
        scan.next();
      }
      // Tested before the word is stored, so six generators are accepted and the seventh is
      // refused.
      if (static_cast<INT4>(s.BLKGEN.size()) == 6) return fail(" Too many blocks");
      s.BLKGEN.push_back(word);
      scan.skipSeparators();
    }
    if (s.BLKGEN.empty()) return fail(kInError);
    // The number of blocks follows from the generators, doubling with each: three of them would
    // make 8 blocks.
    s.NBLOCKS = INT4{1} << s.NBGEN();
  }
  // After a number or a constant only blanks have been skipped, so anything other than a
  // terminator here is refused. After generator words the scan stands at a terminator or at the
  // end.
  if (!scan.end()) {
    if (scan.peek() == '-') return fail("Negative block generators not allowed");
    if (!scan.ending(endFlag)) return fail(kInErrorAfter);
    terminated = true;
  }
  // A missing terminator is only remarked on; the line still counts, and endFlag keeps the value
  // OnKeyword took from the last character.
  if (!terminated) mPutForcedLine(" * Subcommand does not end in . or ;");
  // Added factors need explicit generators, not just a number of blocks. OnKeyword makes the
  // matching check for ADD, so the pair is caught whichever subcommand comes first.
  if (s.NADD() > 0 && s.BLKGEN.empty()) {
    s.NBLOCKS = 0;
    Forced({"* ERROR * When you ADD factors, you", " must specify the BLOCK generators"});
    return false;
  }
  // One block means no blocking and is stored as 0, the same value as when BLOCK is not given.
  if (s.NBLOCKS == 1) s.NBLOCKS = 0;
  else if (s.NBLOCKS <= 0) return fail(" Too few blocks");
  // Words are compared as bit masks, so the same letters in another order count as a repeat:
  // factors 1 and 2 give 3 either way.
  for (size_t i = 0; i < s.BLKGEN.size(); ++i)
    for (size_t j = i + 1; j < s.BLKGEN.size(); ++j)
      if (s.BLKGEN[i] == s.BLKGEN[j]) return fail("Repeated block generators");
  return true;
}

// FFDEADD: definitions X=word (X the next factor's letter), a sign allowed after "=".
bool FFDEADD(FfdeOptions& s, INT4& endFlag) {
  LineScan scan;
  // Definitions collect here and replace ADDGEN only when the whole line is sound. A later ADD
  // therefore replaces the earlier one, and the numbering below starts from NFAC each time.
  std::vector<INT4> added;
  const auto fail = [&s](const char* text) {
    s.ADDGEN.clear();
    mPutError(text);
    return false;
  };
  bool terminated = false;
  scan.skipSeparators();
  while (!scan.end()) {
    if (const INT4 t = scan.terminator(endFlag); t != 0) {
      if (t < 0) return fail(kInErrorAfter);
      terminated = true;
      break;
    }
    // New factors must be defined in order without gaps: with NFAC 5 and one definition already
    // read, next is 7 and only the letter of factor 7 is accepted.
    const INT4 next = s.NFAC + static_cast<INT4>(added.size()) + 1;
    if (next > kMostFactors) return fail("Maximum number of factors = 15.");
    const INT4 f = LetterFactor(scan.peek(), kMostFactors);
    if (f < 0) return fail(kInError);
    if (f != next) return fail(kInErrorAfter);
    scan.next();
    if (scan.peek() != '=') return fail(kInErrorAfter);
    scan.next();
    INT4 sign = 1;
    if (scan.peek() == '+' || scan.peek() == '-') {
      if (scan.peek() == '-') {
        // Minus signs and a chosen fraction exclude each other. FRACTION makes the same test
        // against ADDGEN, because either subcommand may be typed first.
        if (s.FRACNO > 0) {
          s.ADDGEN.clear();
          Forced({"* ERROR * You cannot specify a ", "FRACTION when there are minus signs ", "on ADD"});
          return false;
        }
        sign = -1;
      }
      scan.next();
    }
    FactorWord word = 0;
    while (!scan.end() && !scan.separator(scan.peek()) && scan.peek() != ';' && scan.peek() != '.') {
      // The limit next - 1 lets a definition use factors added earlier on the same line, but
      // neither itself nor a later one.
      const INT4 g = LetterFactor(scan.peek(), next - 1);
      if (g < 0) return fail(kInError);
      if (g == 0) return fail(kInErrorAfter);
      const FactorWord bit = FactorWord{1} << (g - 1);
      if (word & bit) return fail("Repeated factors");
      word |= bit;
      scan.next();
    }
    if (word == 0) return fail(kInErrorAfter);
    // The sign of the definition is carried by the whole word: factors 1, 2 and 3 give 7, and with
    // a minus sign -7. Since an empty word was refused above, the sign cannot get lost on a zero.
    added.push_back(sign * word);
    scan.skipSeparators();
  }
  if (!terminated) mPutForcedLine(" * Subcommand does not end in . or ;");
  s.ADDGEN = std::move(added);
  return true;
}

// FFDEFOLD: single letters of the factors defined so far; none folds on all.
bool FFDEFOLD(FfdeOptions& s, INT4& endFlag) {
  LineScan scan;
  const auto fail = [&s](const char* text) {
    s.FOLDN = 0;
    s.FOLDMASK = 0;
    mPutError(text);
    return false;
  };
  INT4 n = 0;
  FactorWord mask = 0;
  bool terminated = false;
  scan.skipSeparators();
  while (!scan.end()) {
    if (const INT4 t = scan.terminator(endFlag); t != 0) {
      if (t < 0) return fail(kInErrorAfter);
      terminated = true;
      break;
    }
    const INT4 f = LetterFactor(scan.peek(), s.factors());
    if (f < 0) return fail(kInError);
    if (f == 0) return fail(kInErrorAfter);
    const FactorWord bit = FactorWord{1} << (f - 1);
    if (mask & bit) return fail("Repeated factors");
    mask |= bit;
    ++n;
    scan.next();
    // Each letter must stand alone, so two letters written together are refused, while the same
    // two with a blank or the list separator between them are accepted.
    if (!scan.end() && !scan.separator(scan.peek()) && scan.peek() != ';' && scan.peek() != '.') return fail(kInErrorAfter);
    scan.skipSeparators();
  }
  if (!terminated) mPutForcedLine(" * Subcommand does not end in .or ;");
  if (n == 0) {
    // Without letters the mask covers all fifteen possible factors, (1 << 15) - 1 = 32767, not
    // just those defined. Code that uses it has to allow for bits of factors the design does not
    // have.
    mask = (FactorWord{1} << kMostFactors) - 1;
    n = kMostFactors;
  }
  s.FOLDN = n;
  s.FOLDMASK = mask;
  return true;
}

// Checks run from the kind of the arguments to their values, and the first failure ends the
// reading. NFAC has to be settled here because the subcommand readers number their factors from
// it.
bool ReadArguments(FfdeOptions& s, WorkArea& WORK) {
  if (mArgCount() < 1) return REPERR(msg::kTooFewArguments, sev::kSevere), false;
  if (mArgCount() > 2) return REPERR(msg::kIllegalArgumentCount, sev::kSevere), false;
  for (INT4 i = 1; i <= mArgCount(); ++i)
    if (mArgKind(i) == VT_COL || mArgKind(i) == VT_MAT) return REPERR(msg::kConstantExpected, sev::kSevere), false;
  s.NFAC = ARGINT(1, WORK);
  if (Failed()) return false;
  if (s.NFAC < 2) return mPutError(" Too few factors."), false;
  if (s.NFAC > kMostFactors) return mPutError("Maximum number of factors = 15."), false;
  if (mArgCount() == 2) {
    s.NRUNS = ARGINT(2, WORK);
    if (Failed()) return false;
  } else {
    // Without a number of runs the full design is meant, 2 to the power NFAC. Seven factors give
    // the largest one allowed, 128 runs.
    if (s.NFAC > 7) return mPutError("Maximum number of runs = 128."), false;
    s.NRUNS = INT4{1} << s.NFAC;
  }
  if (s.NRUNS < 4) return mPutError(" Too few runs"), false;
  if (s.NRUNS > 128) return mPutError("Maximum number of runs = 128."), false;
  // A design needs more runs than factors: 8 runs carry at most 7 factors.
  if (s.NRUNS <= s.NFAC) return mPutError("Too few runs"), false;
  // A power of 2 has a single bit set, so 16 & 15 is 0, while 12 & 11 is 8 and is refused.
  if ((s.NRUNS & (s.NRUNS - 1)) != 0) return mPutError("Number of runs must be a power of 2"), false;
  // No more runs than the full design has: 3 factors allow 8, so 16 is refused. From 8 factors on
  // the full design has at least 256 runs, above the limit already checked.
  if (s.NFAC < 8 && (INT4{1} << s.NFAC) < s.NRUNS) return mPutError("Too many runs"), false;
  const INT4 level = mOutputLine().BriefLevel;
  s.BRIEF = level >= 0 && level <= 4 ? level : 3;
  return true;
}

// One subcommand; false when it recorded an error.
bool OnKeyword(FfdeOptions& s, INT4 keyword, INT4& endFlag, WorkArea& WORK) {
  // The lines read character by character: the list ends when the line does with
  // "." (the readers find the ending again where the line is sound).
  if (keyword == kBloc || keyword == kAdd || keyword == kFold) endFlag = subc::LastChar() == '.' ? 1 : 0;
  switch (keyword) {
    case kBloc: return FFDEBLOC(s, endFlag);
    case kAdd:
      // Only a blocking given as a number is refused; generators may stand before ADD.
      if (s.NBLOCKS != 0 && s.BLKGEN.empty()) {
        Forced({"* ERROR * When you ADD factors, you", " must specify the BLOCK generators"});
        return false;
      }
      return FFDEADD(s, endFlag);
    case kFold: return FFDEFOLD(s, endFlag);
    case kReps:
    case kRepl: s.NREPS = ARGINT(1, WORK); return !Failed();
    case kCent: s.NCENTER = ARGINT(1, WORK); return !Failed();
    case kAlia: s.ALIASORD = ARGINT(1, WORK); return !Failed();
    case kLeve: return mReadTwoLevelLevels(s.levels, WORK);
    // Without an argument -1 is stored in place of a base.
    case kRand: s.RANDBASE = mArgCount() == 0 ? -1.0 : ARGINT(1, WORK); return !Failed();
    case kXmat: s.XMATCOLS = mArgRefs(); return true;
    case kFrac:
      s.FRACNO = ARGINT(1, WORK);
      for (const INT4 g : s.ADDGEN)
        if (g < 0) {
          s.FRACNO = 0;
          Forced({"* ERROR * You cannot specify a ", "FRACTION when there are minus ", "signs on ADD"});
          return false;
        }
      return !Failed();
    case kTerm: s.TERMCOL = mArgRef(1); return true;
    case kBrie:
      s.BRIEF = ARGINT(1, WORK);
      // Too large a value is corrected with a note and is not an error, so the subcommand still
      // succeeds.
      if (s.BRIEF > 4) {
        mPutText("* NOTE * The largest legal BRIEF ");
        mPutText("value is 4");
        OUTLINE();
        mPutText("Your input was changed to 4");
        OUTLINE();
        OUTLINE();
        s.BRIEF = 4;
      }
      if (s.BRIEF == 0) mParsedCommand().TitleNumber = 0;
      return !Failed();
    case kCpbl: s.CPBLOCK = ARGINT(1, WORK); return !Failed();
    case kSord:
      s.stdOrderColumn = mArgRef(1);
      s.runOrderColumn = mArgRef(2);
      return true;
    case kCtpt: s.CTPTCOL = mArgRef(1); return true;
    default: return true;  // FORM
  }
}

// The subcommand lines; false when the command is not to be carried out.
bool ReadSubcommands(FfdeOptions& s, WorkArea& WORK) {
  const auto handler = [&s, &WORK](INT4 keyword) {
    INT4 endFlag = subc::LastChar() == '.' ? 1 : 0;
    if (OnKeyword(s, keyword, endFlag, WORK)) {
      // The other keywords do not report their ending through endFlag. For the three read by
      // LineScan, "." makes this the last subcommand and ";" lets the reading go on.
      if (keyword != kBloc && keyword != kAdd && keyword != kFold) return SubcommandVerdict::kAccepted;
      return endFlag != 0 ? SubcommandVerdict::kLast : SubcommandVerdict::kGoOn;
    }
    if (mTypedAtTerminal()) return SubcommandVerdict::kRetype;  // on any line: it may be typed again
    // Given up: the rest of the list is read and dropped; the error stays so that
    // an exec file, a macro and the host see a failed command.
    mPutForcedLine(" Remaining subcommands ignored");
    // After a "." the list is already over, and skipping would read lines that do not belong to
    // this command.
    if (endFlag == 0) mSkipSubcmnds();
    mPutText(" * ERROR * Completion of ");
    mPutForcedLine("computation is impossible");
    return SubcommandVerdict::kStop;
  };
  return mReadSubcommands(kKeywords, kPatterns, 17, handler, WORK, SubcommandPreset::kDesign) == SubcommandEnd::kDone;
}

}  // namespace

// Reads the arguments first, then the subcommands, and hands the filled options to the caller; any
// error gives a null pointer instead.
std::unique_ptr<CommandOptions> FFDEPARSE(WorkArea& WORK) {
  auto options = std::make_unique<FfdeOptions>();
  FfdeOptions& s = *options;
  if (!ReadArguments(s, WORK)) return nullptr;
  if (mSubcommandsFollow() && !ReadSubcommands(s, WORK)) return nullptr;
  // Catches errors recorded by steps that still returned true, as SORD and TERM do without asking
  // Failed().
  if (Failed()) return nullptr;
  return options;
}
