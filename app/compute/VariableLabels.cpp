// Labels of variables and lookup by name (see VariableLabels.h).
#define QVX_MODULE "VarLabels"

#include "compute/VariableLabels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "qvxconsts.h"
#include "worksheet/MacroVariableQuery.h"
#include "compute/VariableAccess.h"
#include "compute/WorksheetServices.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorkVariableKinds.h"

namespace {

constexpr char kBlank = ' ';
constexpr INT4 kValueLength = 32;  // a name or label value: 31 characters and one more
constexpr INT4 kIntField = 9;      // INTTXT's field: I8 and one blank
// The kind letter and a number of up to seven digits fit in these eight characters; a longer name
// is cut to them unless kLabelLong is given.
constexpr INT4 kShortLabel = 8;
constexpr INT4 kLongLabel = 31;
constexpr INT4 kLeft = -1;
constexpr INT4 kCentred = 0;
constexpr INT4 kRight = 1;

// Writes into at most `count` characters of the text, never past its lLength.
INT4 Room(FSTRING text, INT4 count) { return text.ptText ? std::max(0, std::min(count, text.lLength)) : 0; }

// Room bounds the fill by count and by the text's own length, and gives 0 for a null text, so
// nothing is written then.
void BlankField(FSTRING text, INT4 count) {
  const INT4 n = Room(text, count);
  if (n > 0) std::memset(text.ptText, kBlank, static_cast<size_t>(n));
}

// Length of chars(1..n) without trailing blanks.
INT4 TrimmedLength(const char* chars, INT4 n) {
  while (n > 0 && chars[n - 1] == kBlank) --n;
  return n;
}

// Any kind other than constant or matrix falls through to the column letter, so a caller has to
// test IsVariableKind first, as VARNAM does.
char KindLetter(INT4 kind) {
  return kind == VT_CONST ? mGetKonstantAbbr() : kind == VT_MAT ? mGetMatrixAbbr() : mGetColumnAbbr();
}

bool IsVariableKind(INT4 kind) { return kind >= VT_CONST && kind <= VT_MAT; }

// The name as VARFND compares it: at most 31 characters up to a zero character,
// without trailing blanks, in upper case.
std::string NameKey(const char* chars, INT4 n) {
  // Both sides of a comparison go through this key, so "Yield  " and "YIELD" both become "YIELD".
  // A text whose first character is zero gives an empty key.
  std::string key;
  for (INT4 k = 0; k < std::min(n, kLongLabel) && chars[k] != '\0'; ++k) key.push_back(chars[k]);
  key.resize(static_cast<size_t>(TrimmedLength(key.data(), static_cast<INT4>(key.size()))));
  mStringToUpper(key.data());
  return key;
}

// The label of a variable into a 32-character value for VARLBL; result its length.
INT4 VariableLabelValue(INT4 kind, INT4 number, INT4 width, INT4 style, INT4 justification, char* value) {
  // Style 1 and left alignment add no bit, since they are what VARNAM does without one.
  INT4 options = justification == kCentred ? kLabelCentre : justification == kRight ? kLabelRight : 0;
  if (style == 0) options += kLabelDefault;
  if (style == 2) options += kLabelBlankUnnamed;
  INT4 field = kIntField;
  // There is no size in between: at width 20 a name is still cut to 8 characters, while from width
  // 31 on up to 31 are kept. The field grows together with the option because VARNAM checks that
  // width - 1 covers the longest label.
  if (width >= kLongLabel) {
    options += kLabelLong;
    field = kValueLength;
  }
  const INT4 worksheet = 0;
  return VARNAM(kind, number, worksheet, options, FSTRING{value, kValueLength}, field);
}

}  // namespace

// ------------------------------------------------------------------- INTTXT

void INTTXT(const INT4& number, FSTRING text) {
  char field[kIntField + 1];
  std::memset(field, kBlank, kIntField);
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%ld", static_cast<long>(number));
  // The sign counts as a character: -1234567 has eight and fits, but 123456789 has nine and
  // becomes asterisks. The ninth position stays blank either way.
  if (n > kShortLabel) {
    std::memset(field, '*', kShortLabel);  // I8 cannot hold the number
  } else {
    std::memcpy(field, digits, static_cast<size_t>(n));
  }
  const INT4 count = Room(text, kIntField);
  if (count > 0) std::memcpy(text.ptText, field, static_cast<size_t>(count));
}

// ------------------------------------------------------------------ reading names

void mFGetRCName(const INT4& kind, const INT4& number, const INT4&, FSTRING text, const INT4& length,
                 const INT4& options) {
  const INT4 room = Room(text, length);
  std::string name;
  // A stored name takes precedence over the one the macro supplies. name stays empty for a hidden
  // local variable, for an unnamed ordinary one and when the macro query reports failure.
  if (mIsRCNamed(kind, number)) {
    if (!((options & kLabelHideLocal) && mIsMacroLocalVar(kind, number))) name = mGetRCName(kind, number);
  } else if (mIsMacroLocalVar(kind, number) && room > 0) {
    // The query writes into a separate field, so whatever it leaves there is dropped when it
    // reports failure.
    std::string field(static_cast<size_t>(room), kBlank);
    if (mMacroVariableQuery().varName(kind, number, FSTRING{field.data(), room}, room, room, kLeft)) name = field;
  }
  if (room > 0) mFStringSetBytes(text, room, name.data(), static_cast<INT4>(name.size()));
}

INT4 VARNAM(const INT4& kind, const INT4& number, const INT4& worksheet, const INT4& options, FSTRING text,
            const INT4& width) {
  // width drives the layout, while room is what the text can really hold and limits the writes.
  // They differ when the text is null or shorter than width.
  const INT4 room = Room(text, width);
  BlankField(text, room);

  char value[kValueLength];
  mFGetRCName(kind, number, worksheet, FSTRING{value, kValueLength}, kValueLength, options);
  const bool blank = TrimmedLength(value, kValueLength) == 0;
  // The letter and number replace the name under kLabelDefault, and otherwise stand in for a blank
  // name unless kLabelBlankUnnamed asks for an empty field. With both bits set kLabelDefault wins.
  if (((blank && !(options & kLabelBlankUnnamed)) || (options & kLabelDefault)) && IsVariableKind(kind)) {
    std::memset(value, kBlank, kValueLength);
    value[0] = KindLetter(kind);
    INTTXT(number, FSTRING{value + 1, kIntField});
  }

  INT4 m = (options & kLabelLong) ? kLongLabel : kShortLabel;
  // One position is kept back for the closing zero: eight characters need a width of 9, thirty-one
  // need 32.
  if (width - 1 < m) {
    mBookCheck("129300");
    m = std::max(0, width - 1);  // the label never reaches past the field
  }
  const INT4 length = TrimmedLength(value, m);
  if (length > 0) {
    INT4 first = 0;  // the label's first position, less 1
    // A 3-character label in a field of 9 starts at offset (9 - 3 - 1) / 2 = 2 when centred and at
    // 9 - 3 - 1 = 5 when right-aligned, where it ends just before the closing zero.
    if (options & kLabelCentre) {
      first = (width - length - 1) / 2;
    } else if (options & kLabelRight) {
      first = width - length - 1;
    }
    const INT4 count = (options & (kLabelCentre | kLabelRight)) ? length : m;
    for (INT4 k = 0; k < count; ++k)
      if (first + k < room) text.ptText[first + k] = value[k];
  }
  // Taken before the zero goes in, because TrimmedLength would count a zero character as text.
  // Leading blanks are included: the centred 3-character label above gives 5.
  const INT4 result = room > 0 ? TrimmedLength(text.ptText, room) : 0;
  if (width >= 1 && width <= room) text.ptText[width - 1] = '\0';
  return result;
}

// ---------------------------------------------------------------- command labels

void VARLBL(const INT4& kind, const INT4& value, FSTRING text, const INT4&, const INT4& width, const INT4& style,
            const INT4& justification, WorkArea&, WorkArea&) {
  if (kind < 1 || kind > 4) mBookCheck("071300");
  if (style < 0 || style > 2) mBookCheck("071400");
  if (justification < kLeft || justification > kRight) mBookCheck("071500");
  if (kind == 1 && justification != kLeft) mBookCheck("071600");

  char label[kValueLength];
  std::memset(label, kBlank, kValueLength);
  INT4 length = 0;
  if (kind == 1) {
    INTTXT(value, FSTRING{label, kValueLength});
    length = width;
  } else {
    // Inside a macro an unnamed variable may have a name that the macro supplies. When varName
    // reports success the label is done; otherwise the usual one is built below. Style 0 skips the
    // query because it wants the letter and number.
    if ((mInLocalMacro() || mInGlobalMacro()) && style != 0 && !mIsRCNamed(kind, value)) {
      if (mMacroVariableQuery().varName(kind, value, text, Room(text, width), width, justification)) return;
    }
    length = VariableLabelValue(kind, value, width, style, justification, label);
  }

  const INT4 room = Room(text, width);
  for (INT4 k = 0; k < room; ++k) text.ptText[k] = k < kValueLength ? label[k] : kBlank;
  // VARNAM has right-aligned the label within eight positions, so a narrower field must take their
  // end. For a 3-character label and width 5, label[3] to label[7] give two blanks and the label;
  // copying from the start would give five blanks.
  if (justification == kRight && width < kShortLabel) {
    for (INT4 k = 0; k < room; ++k) text.ptText[k] = label[kShortLabel - width + k];
    length = width;
  }
  // Also overwrites the zero character that VARNAM put behind the label, which the copy above
  // carries along when the field is wide enough.
  for (INT4 k = std::max(length, 0); k < room; ++k) text.ptText[k] = kBlank;
}

INT4 VARLBN(const INT4& kind, const INT4& value, const INT4& unused, const INT4& options, FSTRING text,
            WorkArea& W1, WorkArea& W2) {
  const INT4 width = text.ptText ? text.lLength : 0;
  if (width < 1) return 0;
  const INT4 justification = (options & kLabelRight) ? kRight : (options & kLabelCentre) ? kCentred : kLeft;
  const INT4 style = (options & kLabelDefault) ? 0 : (options & kLabelBlankUnnamed) ? 2 : 1;
  const INT4 labelWidth = width - 1;
  // VARLBL does not reserve a place for the closing zero, so it gets a scratch text one character
  // shorter. At width 1 the label width is 0 and the text receives just the zero.
  std::string scratch(static_cast<size_t>(std::max(labelWidth, 1)), kBlank);
  VARLBL(kind, value, FSTRING{scratch.data(), labelWidth}, unused, labelWidth, style, justification, W1, W2);
  std::memset(text.ptText, kBlank, static_cast<size_t>(width));
  if (labelWidth > 0) std::memcpy(text.ptText, scratch.data(), static_cast<size_t>(labelWidth));
  text.ptText[width - 1] = '\0';
  return std::min(TrimmedLength(text.ptText, labelWidth), labelWidth);
}

INT4 mGetRCNameBuf(INT4 kind, INT4 number, INT4 size, char* buffer, UINT4 style, UINT4 justification) {
  if (!buffer) return 0;
  // Emptied before the remaining checks, so that a wrong kind still leaves a terminated text.
  buffer[0] = '\0';
  if (size < 1 || !IsVariableKind(kind)) return 0;
  if (const WorkVariable* variable = mFindRCVariable(kind, number))
    return variable->mGetVariableLabel(size, buffer, style, justification);
  // Labelled as a new variable of that identity would be; nothing is created.
  const std::unique_ptr<WorkVariable> fresh(mNewWorkVariable(kind, number, nullptr));
  // The temporary variable is released on return; if none could be made, the buffer keeps its
  // empty text.
  return fresh ? fresh->mGetVariableLabel(size, buffer, style, justification) : 0;
}

INT4 mGetRCNameBufC(INT4 kind, INT4 number, INT4 size, char* buffer, UINT4 style, UINT4 justification) {
  return mGetRCNameBuf(kind, number, size, buffer, style, justification);
}

// ------------------------------------------------------------------ finding names

void VARFND(FSTRING text, const INT4&, INT4& kind, INT4& number, INT4& zero, const INT4& length) {
  if (length > kValueLength) mBookCheck("135000");
  // Cleared before the early returns, so kind 0 tells the caller that nothing was found.
  kind = 0;
  number = 0;
  zero = 0;
  const INT4 n = Room(text, length - 1);
  if (n < 1 || TrimmedLength(text.ptText, n) == 0) return;
  const std::string wanted = NameKey(text.ptText, n);
  // A text that starts with a zero character passes the blank test above, since zero is not a
  // blank, and is caught here.
  if (wanted.empty()) return;

  for (INT4 k : {VT_COL, VT_CONST, VT_MAT}) {
    const INT4 last = mGetLastVarID(k);
    for (INT4 j = mGetFirstVarID(k); j <= last; ++j) {
      // Unnamed variables are skipped, so neither a letter-and-number label nor a name supplied by
      // the macro alone is matched.
      if (!mIsRCNamed(k, j)) continue;
      char name[kValueLength];
      const INT4 worksheet = 0;
      const INT4 options = 0;
      mFGetRCName(k, j, worksheet, FSTRING{name, kValueLength}, kValueLength, options);
      if (NameKey(name, kValueLength) == wanted) {
        kind = k;
        number = j;
        return;
      }
    }
  }
}

MBOOL mFindVarByName(const char* name, INT4& kind, INT4& number) {
  kind = 0;
  number = 0;
  if (!name) return MFALSE;
  if (!(1 + mStrLen(name) <= MAX_LABEL_LENGTH))
    mAssert("1 + mStrLen( ptLabel ) <= MAX_LABEL_LENGTH", QVX_MODULE, __LINE__, MFALSE, 0);
  if (name[0] == '\0') return MFALSE;
  // The scratch text is shared and has to be created before it is fetched; its former content is
  // overwritten by the name.
  mCreateScratchTexts();
  FSTRING scratch = mScratchTexts().name;
  if (!scratch.ptText) return MFALSE;
  mFStringSet(scratch, kValueLength, name);
  INT4 zero = 0;
  VARFND(scratch, kValueLength, kind, number, zero, kValueLength);
  return kind != 0 ? MTRUE : MFALSE;
}
