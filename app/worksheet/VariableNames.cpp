// The data editor's variable-name check and its messages, shown through the
// program's message box with the message arguments put in for ^0 to ^3.
#define QVX_MODULE "VariableNames"

#include "worksheet/VariableNames.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "qvxbase.h"
#include "qvxservice.h"
#include "worksheet/VariableRef.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr UINT4 kOkExclamation = 0x00000030;  // MB_OK | MB_ICONEXCLAMATION

// The data editor's message texts and strings used here.
constexpr const char* kNotValid = "\"^0\" is not a valid ^1.";                     // 4097
constexpr const char* kColumnName = "column name";                                 // 4102
constexpr const char* kNameCharacter = "character for a variable name";            // 4105
constexpr const char* kNoSpace =
    "There is not enough space in the worksheet to do that. If possible, use Manip > Erase "
    "Variables to erase unnecessary columns.";                                      // 4108
constexpr const char* kAlreadyUsed = "\"^0\" is already used for ^1 ^2.";          // 4110

constinit ServiceSlot<VariableNameChecks> g_checks;

// Shows a message with ^0..^3 replaced by the message arguments.
void ShowMessage(const char* pattern) {
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    if (p[0] == '^' && p[1] >= '0' && p[1] <= '3') {
      text += mVariableMessageArgs().texts[p[1] - '0'];
      ++p;
    } else {
      text += *p;
    }
  }
  mMessageBox(text.c_str(), mProgramTitle(), kOkExclamation);
}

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

void mDEReportNoSpace() { mVariableNameChecks().reportNoSpace(); }

void VariableNameChecks::reportNoSpace() {
  mDESetMessageArgs(nullptr, nullptr, nullptr, nullptr);
  ShowMessage(kNoSpace);
}

MBOOL mCheckVariableName(INT4 kind, INT4 number, const char* name) {
  return mVariableNameChecks().checkVariableName(kind, number, name);
}

MBOOL VariableNameChecks::checkVariableName(INT4 kind, INT4 number, const char* name) {
  if (!name) name = "";
  if (strlen(name) > 31) return MFALSE;
  for (const char* p = name; *p; ++p) {
    if (static_cast<unsigned char>(*p) < 32 || *p == '#' || *p == '\'') {
      const char character[2] = {*p, '\0'};
      mDESetMessageArgs(character, kNameCharacter, nullptr, nullptr);
      ShowMessage(kNotValid);
      return MFALSE;
    }
  }
  if (name[0] == '*') {
    mDESetMessageArgs(name, kColumnName, nullptr, nullptr);
    ShowMessage(kNotValid);
    return MFALSE;
  }
  if (name[0] != '\0') {
    if (const WorkVariable* other = FindNamed(kind, number, name)) {
      char digits[16];
      snprintf(digits, sizeof digits, "%ld", static_cast<long>(other->ref.number));
      mDESetMessageArgs(name, KindWord(other->ref.kind), digits, nullptr);
      ShowMessage(kAlreadyUsed);
      return MFALSE;
    }
  }
  return MTRUE;
}
