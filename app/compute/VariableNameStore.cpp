// Giving variables names and taking them away (see VariableLabels.h).
#include <algorithm>

#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorksheetServices.h"
#include "worksheet/WorkVariable.h"

namespace {
constexpr INT4 kBlanksWithin = 38;  // "Leading or trailing blanks within quotes."
constexpr INT4 kMissingUse = 50;    // "Improper use of missing data"
constexpr INT4 kInvalidName = 73;   // "Invalid name."
constexpr INT4 kNameBuffer = MAX_LABEL_LENGTH;

constexpr INT4 kUnchecked = 1;    // mFSetRCName: store without the legality check
constexpr INT4 kSetNameFlag = 2;  // ... and set the variable's name flag

// The message that refuses the name chars(1..n), or 0 when NAMSET accepts it.
INT4 NameError(const char* chars, INT4 n) {
  // n is 0 for a null text, so this return also keeps chars from being read.
  if (n < 1) return 0;
  // The order decides the message: " #A" is refused for its leading blank, not for the "#". Blanks
  // alone pass, because they clear the name.
  if (chars[0] == ' ' && std::any_of(chars + 1, chars + n, [](char c) { return c != ' '; })) return kBlanksWithin;
  if (chars[0] == '*') return kMissingUse;
  if (std::find(chars, chars + n, '#') != chars + n) return kInvalidName;
  return 0;
}

}  // namespace

void NAMSET(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& unused,
            const INT4& length, const INT4& flags) {
  // The last position is not part of the name: length 32 gives at most 31 characters. n is handed
  // on instead of length, so that what is stored is what was checked.
  const INT4 n = text.ptText ? std::clamp(length - 1, 0, text.lLength) : 0;
  if (const INT4 error = NameError(text.ptText, n)) {
    REPERR(error, sev::kSevere);
    return;
  }
  mFSetRCName(kind, number, worksheet, text, unused, n, flags);
}

void NAMSTO(const INT4& kind, const INT4& number, const INT4& worksheet, FSTRING text, const INT4& unused,
            const INT4& length, const INT4& flags) {
  NAMSET(kind, number, worksheet, text, unused, length, flags);
  // NAMSET returns no result, so the shared error state is asked instead.
  if (mErrorState().IERROR <= 0) VARCHG(kind, number, worksheet);
}

void NAMCLR(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& quiet) {
  // A single blank stands for no name. Flags 0 lead to the checked setter, which also resets the
  // name flag.
  char blank[] = " ";
  const INT4 length = 1;
  const INT4 flags = 0;
  mFSetRCName(kind, number, worksheet, FSTRING{blank, length}, length, length, flags);
  if (quiet == 0) VARCHG(kind, number, worksheet);
}

MBOOL mFSetRCName(const INT4& kind, const INT4& number, const INT4&, FSTRING text, const INT4&, const INT4& length,
                  const INT4& flags) {
  char name[kNameBuffer];
  const INT4 count = text.ptText ? std::clamp(length, 0, text.lLength) : 0;
  mFStringGet(text, count, name, kNameBuffer, MTRUE);
  // kSetNameFlag counts just together with kUnchecked: flags 3 set the name flag, while flags 2
  // alone leave here and have it cleared.
  if (!(flags & kUnchecked)) return mSetRCNameChecked(kind, number, name);
  WorkVariable* variable = mFetchRCVariable(kind, number);
  if (!variable) return MFALSE;
  variable->mSetVariableNameUnchecked(name, MTRUE);
  if (flags & kSetNameFlag) variable->mSetVariableNameFlag(MTRUE);
  return MTRUE;
}

MBOOL mSetRCNameChecked(INT4 kind, INT4 number, const char* name) {
  WorkVariable* variable = mFetchRCVariable(kind, number);
  if (!variable) return MFALSE;
  const MBOOL accepted = variable->mSetVariableName(name ? name : "", MTRUE);
  // The flag is cleared whether or not the name was accepted.
  variable->mSetVariableNameFlag(MFALSE);
  return accepted;
}
