// The prompt before a worksheet is closed or removed from the project (see
// DialogServices.h): the plain question, its remove-from-project form, and the
// several-worksheets dialog "DE_CLOSE_MULTIPLE".
#include <windows.h>

#include <cstdio>
#include <string>

#include "dataedit/WorkbookClosing.h"
#include "dialogs/DialogServices.h"
#include "dialogs/DialogWindows.h"
#include "dialogs/GeneratorState.h"
#include "files/store/CurrentWorksheetSave.h"
#include "files/store/ProjectSaved.h"
#include "qvxbase.h"
#include "resources/ProgramStrings.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The message box and the several-worksheets dialog answer with the same codes, so the one switch
// at the end of askSaveWorksheetChanges serves both.
constexpr INT4 kAnswerYes = 6;
constexpr int kQuestionText = 13086, kYesButton = 13082, kNoButton = 13083, kNoToAllButton = 13084, kCancelButton = 13085;

// DialogBoxParamA is given 0 as its init parameter, so the question goes into the dialog and the
// answer comes out through this one shared object.
struct CloseMultiple {
  INT4 answer = kAnswerCancel;
  std::string text;
};
CloseMultiple& Holder() {
  static CloseMultiple holder;
  return holder;
}

INT_PTR CALLBACK mCloseMultipleDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgItemTextA(dialog, kQuestionText, mGetCloseMultipleText());
      return TRUE;
    case WM_COMMAND: {
      INT4 answer = 0;
      switch (LOWORD(wParam)) {
        case kYesButton: answer = kAnswerYes; break;
        case kNoButton: answer = kAnswerNo; break;
        case kNoToAllButton: answer = kAnswerNoToAll; break;
        case kCancelButton:
        case IDCANCEL: answer = kAnswerCancel; break;  // Esc and the close box are Cancel too
        // An unexpected command id is reported and the dialog stays open, its stored answer
        // unchanged.
        default: mAssert("FALSE", "ClgSave", __LINE__, MFALSE, 0); return FALSE;
      }
      // Stored before the dialog ends, because the asker reads the answer with
      // mGetCloseMultipleAnswer and ignores what DialogBoxParamA returns.
      mSetCloseMultipleAnswer(answer);
      EndDialog(dialog, answer);
      return TRUE;
    }
    default: return FALSE;
  }
}

// The question of the remove-from-project form: the worksheet and the project named.
std::string RemoveQuestion(const std::string& title) {
  const std::string project = mGetProjectFileName().empty() ? mProgramString(IDS_UNTITLED) : mGetProjectFileName();
  const char* format = mProgramString(IDS_REMOVE_WORKSHEET_SAVE);
  // The first call only measures: it returns the length without the NUL. For 40 characters the
  // string gets 41 bytes, the second call fills them, NUL included, and the resize drops the NUL
  // again. A failed measurement (negative) gives an empty question.
  const int n = std::snprintf(nullptr, 0, format, title.c_str(), project.c_str());
  std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, title.c_str(), project.c_str());
  text.resize(text.size() - 1);
  return text;
}

}  // namespace

INT4 mGetCloseMultipleAnswer() { return Holder().answer; }
void mSetCloseMultipleAnswer(INT4 answer) { Holder().answer = answer; }
const char* mGetCloseMultipleText() { return Holder().text.c_str(); }
void mSetCloseMultipleText(const char* text) { Holder().text = text ? text : ""; }

// Returns 1 when there is nothing to ask, the result of the save after Yes, and otherwise the code
// of the answer. Without a current worksheet, modified is false and empty is true, so only
// removeForm can still lead to a question.
INT4 WorksheetSavePrompt::askSaveWorksheetChanges(INT4 save, INT4 removeForm, INT4 offerAll, INT4 removeIfModified,
                                                  INT4 removeIfNotEmpty, INT4 noIfMarked) {
  mClgGeneration().abort = false;
  Worksheet* worksheet = mGetCurrentWorksheet();
  const bool modified = worksheet && worksheet->mIsWorksheetModified();
  const bool empty = !worksheet || worksheet->mIsWorksheetEmpty();
  const bool remove = removeForm || (removeIfModified && modified) || (removeIfNotEmpty && !empty);
  if (!remove && !modified) return 1;
  const std::string title = mGetCurrentWorksheetTitle();
  if (title.empty()) mAssert("mStrLen( szWorksheetTitle ) != 0", "ClgSave", __LINE__, MFALSE, 0);
  INT4 answer = kAnswerCancel;
  if (!remove) {
    answer = mMessageBox(("Save changes to '" + title + "'?").c_str(), mProgramTitle(), kBoxYesNoCancel);
  } else {
    const std::string question = RemoveQuestion(title);
    if (offerAll && mIsClosingSeveralWorksheets()) {
      mSetCloseMultipleText(question.c_str());
      // The holder outlives each dialog, so the answer of an earlier one is overwritten first; if
      // the dialog cannot be opened, Cancel is what is read back.
      mSetCloseMultipleAnswer(kAnswerCancel);
      DialogBoxParamA(GetModuleHandleA(nullptr), "DE_CLOSE_MULTIPLE", static_cast<HWND>(mGetWorkbookOwnerWindow()),
                      mCloseMultipleDlgProc, 0);
      answer = mGetCloseMultipleAnswer();
    } else if (noIfMarked && mIsWorksheetMarked()) {
      // A marked worksheet is answered with No without showing anything, if the caller allows it.
      answer = kAnswerNo;
    } else {
      answer = mMessageBox(question.c_str(), mProgramTitle(), kBoxYesNoCancel);
    }
  }
  switch (answer) {
    case kAnswerYes: return mSaveCurrentWorksheet(mClgFrameWindow(), 0, save);
    case kAnswerNo: return kAnswerNo;
    case kAnswerNoToAll: mSetNoToAll(MTRUE); return kAnswerNoToAll;
    // Any code not listed above ends as Cancel, so nothing is saved on an unexpected answer.
    default: return kAnswerCancel;
  }
}

void mInstallWorksheetSavePrompt() {
  // Static because its address is handed over and has to stay valid after this function returns.
  static WorksheetSavePrompt prompt;
  mSetWorksheetSaveQuestion(&prompt);
}
