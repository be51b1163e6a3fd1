// The data editor's variable-name check and its messages, shown through the
// program's message box with the message arguments put in for ^0 to ^3.
#define QVX_MODULE "VariableNames"

#include "worksheet/VariableNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "qvxservice.h"
#include "resources/ProgramStrings.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kOkExclamation = 0x00000030;  // MB_OK | MB_ICONEXCLAMATION

// The data editor's message category and the codes used here (string 16 * 256 + code).
constexpr INT4 kCategory = 16;
constexpr INT4 kNotValid = 1;         // "^0" is not a valid ^1.
constexpr INT4 kColumnName = 6;       // column name
constexpr INT4 kNameCharacter = 9;    // character for a variable name
constexpr INT4 kNoSpace = 12;         // There is not enough space in the worksheet ...
constexpr INT4 kAlreadyUsed = 14;     // "^0" is already used for ^1 ^2.

// A noun of the catalogue, for argument 1.
std::string Noun(INT4 code) {
  char noun[kDEMessageSize];
  mDELoadMessageText(noun, kCategory, code);
  return noun;
}

constinit ServiceSlot<VariableNameChecks> g_checks;


const char* KindWord(INT4 kind) {
  return kind == VT_CONST ? "Constant" : kind == VT_MAT ? "Matrix" : "Column";
}

// The other variable of the current worksheet with this name (letters compared
// without regard to case), or null.
const WorkVariable* FindNamed(INT4 kind, INT4 number, const char* name) {
  const Worksheet* current = mGetCurrentWorksheet();
  if (!current) return nullptr;
  for (INT4 k : {VT_COL, VT_CONST, VT_MAT}) {
    const VariableTable* table = current->mGetVariableTable(k);
    for (size_t i = 0; i < table->size(); ++i) {
      const WorkVariable* other = (*table)[i];
      if (!other || !other->name) continue;
      if (k == kind && static_cast<INT4>(i) + 1 == number) continue;
      if (mStrCompareIgnore(other->name, name) == 0) return other;
    }
  }
  return nullptr;
}

}  // namespace

VariableNameChecks& mVariableNameChecks() { return g_checks.get(); }
void mSetVariableNameChecks(VariableNameChecks* checks) { g_checks.install(checks); }

void mDESetMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4) {
  mVariableNameChecks().setMessageArgs(text1, text2, text3, text4);
}

void VariableNameChecks::setMessageArgs(const char* text1, const char* text2, const char* text3, const char* text4) {
  const char* texts[4] = {text1, text2, text3, text4};
  for (int i = 0; i < 4; ++i) mVariableMessageArgs().texts[i] = texts[i] ? texts[i] : "";
}

VariableMessageArgs& mVariableMessageArgs() {
  static VariableMessageArgs args;
  return args;
}

MBOOL mDELoadMessageText(char* buffer, INT4 category, INT4 code) {
  const char* text = mProgramString(static_cast<UINT4>(category * 256 + code));
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(kDEMessageSize - 1));
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return length > 0 ? MTRUE : MFALSE;
}

std::string mDEComposeMessage(INT4 category, INT4 code) {
  char pattern[kDEMessageSize];
  mDELoadMessageText(pattern, category, code);
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '^' && p[1] >= '0' && p[1] <= '3') {
      text += mVariableMessageArgs().texts[p[1] - '0'];
      ++p;
    } else {
      text += *p;
    }
  }
  if (text.size() > kDEMessageSize - 1) text.resize(kDEMessageSize - 1);
  return text;
}

void mDEShowMessage(INT4 category, INT4 code) { mVariableNameChecks().showMessage(mDEComposeMessage(category, code).c_str()); }

void VariableNameChecks::showMessage(const char* text) {
  mMessageBox(text, mProgramTitle(), kOkExclamation);
}

void mDEReportNoSpace() { mVariableNameChecks().reportNoSpace(); }

void VariableNameChecks::reportNoSpace() {
  mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
  mDEShowMessage(kCategory, kNoSpace);
}

MBOOL mCheckVariableName(INT4 kind, INT4 number, const char* name) {
  return mVariableNameChecks().checkVariableName(kind, number, name);
}

namespace {
// The rules of a variable name; with messages, the reason of a refusal is shown.
MBOOL ValidName(const char* name, bool messages) {
  if (!name || std::strlen(name) > 31) return MFALSE;
  for (const char* p = name; *p; ++p) {
    if (static_cast<unsigned char>(*p) < 32 || *p == '#' || *p == '\'') {
      if (messages) {
        const char character[2] = {*p, '\0'};
        mDESetMessageArgs(character, Noun(kNameCharacter).c_str(), nullptr, nullptr);
        mDEShowMessage(kCategory, kNotValid);
      }
      return MFALSE;
    }
  }
  if (name[0] == '*') {
    if (messages) {
      mDESetMessageArgs(name, Noun(kColumnName).c_str(), nullptr, nullptr);
      mDEShowMessage(kCategory, kNotValid);
    }
    return MFALSE;
  }
  return MTRUE;
}

}  // namespace

MBOOL mIsValidVariableName(const char* name) { return ValidName(name, true); }
MBOOL mIsValidVariableNameQuiet(const char* name) { return ValidName(name, false); }

MBOOL VariableNameChecks::checkVariableName(INT4 kind, INT4 number, const char* name) {
  if (!name) name = "";
  if (!mIsValidVariableName(name)) return MFALSE;
  if (name[0] != '\0') {
    if (const WorkVariable* other = FindNamed(kind, number, name)) {
      char digits[16];
      snprintf(digits, sizeof digits, "%ld", static_cast<long>(other->ref.number));
      mDESetMessageArgs(name, KindWord(other->ref.kind), digits, nullptr);
      mDEShowMessage(kCategory, kAlreadyUsed);
      return MFALSE;
    }
  }
  return MTRUE;
}
