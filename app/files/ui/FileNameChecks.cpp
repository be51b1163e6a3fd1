// Worksheet and project name checks (see FileNameChecks.h).
#define QVX_MODULE "FileNameChecks"

#include "files/ui/FileNameChecks.h"

#include <windows.h>

#include <cstring>
#include <sstream>
#include <string>

#include "interp/CommandKit.h"
#include "interp/OutputLine.h"
#include "qvxbase.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The texts of string numbers 13094, 13097, 13098 and 13099.
constexpr char kTitleExists[] = "A worksheet with that name already exists.";
constexpr char kTitleReserved[] =
    "Worksheet names of the form \"Worksheet #\" are reserved.  Please choose a different name.";
constexpr char kCharsFirst[] = "Worksheets and Projects are not allowed to contain ";
constexpr char kCharsSecond[] = "the following characters in their names: ']' '[' '*'";

void Refuse(const std::string& text) {
  mMessageBox(text.c_str(), mProgramTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// "Worksheet" in any case as the first blank-separated word and a number as the
// second.
bool IsReservedTitle(const char* title) {
  std::istringstream words(title);
  std::string first, second;
  if (!(words >> first >> second)) return false;
  return mStrCompareIgnore(first.c_str(), "WORKSHEET") == 0 && mIsNumeric(second.c_str());
}

}  // namespace

MBOOL mCheckFileNameChars(const char* name, INT4 form) {
  if (!name || !std::strpbrk(name, "[]*")) return MTRUE;
  const std::string first = kCharsFirst;
  const std::string second = kCharsSecond;
  if (form == FILE_NAME_CHECK_SESSION) {
    mPutForcedLine("* ERROR * " + first);
    mPutForcedLine("          " + second);
  } else {
    Refuse(first + second);
  }
  return MFALSE;
}

// A title of the reserved form is refused as reserved even when an open worksheet
// has it (as the program's own "Worksheet n" titles do).
MBOOL mCheckWorksheetTitle(const char* title) {
  if (!mCheckFileNameChars(title, FILE_NAME_CHECK_BOX)) return MFALSE;
  if (IsReservedTitle(title)) {
    Refuse(kTitleReserved);
    return MFALSE;
  }
  if (mCFindWorksheetByTitle(title)) {
    Refuse(kTitleExists);
    return MFALSE;
  }
  return MTRUE;
}
