// The overflow rule (see SessionOverflow.h).
#include "session/SessionOverflow.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "session/SessionShell.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

// The file name as a full path in the program's start-up folder.
void MakeFullPath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A result of MAX_PATH means the path was cut off. Here, as on failure, the file name stays
  // relative to the current folder.
  if (n == 0 || n >= MAX_PATH) return;
  char* slash = std::strrchr(path, '\\');
  if (!slash) return;
  slash[1] = '\0';
  // The folder is put in front of whatever name is there, so this may run only once;
  // TerSaveOverflow guards it with firstTime.
  mSessionOverflowState().file = std::string(path) + mSessionOverflowState().file;
}

// Writes lines 0..last, each followed by a line feed; every step is checked.
bool WriteLines(const char* mode, INT4 last) {
  // The modes used are text modes, so on Windows each line feed is written as carriage return and
  // line feed.
  std::FILE* file = std::fopen(mSessionOverflowState().file.c_str(), mode);
  if (!file) return false;
  const TerWindowState& t = Ter();
  bool good = true;
  for (INT4 i = 0; i <= last && good; ++i) {
    if (t.LineLength[i] > 0 && std::fwrite(t.LinePtr[i], 1, static_cast<size_t>(t.LineLength[i]), file) !=
                                    static_cast<size_t>(t.LineLength[i]))
      good = false;
    if (good && std::fputc('\n', file) == EOF) good = false;
  }
  // Buffered data may reach the disk only now, so a full disk can first show here. The file is
  // closed after a failed write too.
  if (std::fclose(file) != 0) good = false;
  return good;
}

}  // namespace

SessionOverflowState& mSessionOverflowState() {
  static SessionOverflowState state;
  return state;
}

INT4 mSessionOverflowOptions() { return mSessionOverflowState().options; }
void mSessionSetOverflowOptions(INT4 options) { mSessionOverflowState().options = options; }
const std::string& mSessionOverflowFile() { return mSessionOverflowState().file; }

INT4 TerSaveOverflow(INT4 all) {
  // Without an editor nothing is saved or removed.
  if (!mSessionSelectEditor()) return IDNO;
  if (mSessionOverflowState().firstTime) MakeFullPath();
  const HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  TerWindowState& t = Ter();
  const INT4 last = all ? t.LineCount - 1 : t.LineCount / 2;
  INT4 answer = IDNO;
  const INT4 options = mSessionOverflowState().options;
  const bool prompt = (options & kOverflowPrompt) != 0;
  // The discard bit wins over the others: options 3 (discard and save) write nothing. Prompt mode
  // also skips saving when no question is due and no file was chosen.
  if (!(options & kOverflowDiscard) && !(prompt && !mSessionOverflowState().ask && !mSessionOverflowState().fileChosen)) {
    // Without the append bit each overflow overwrites what the one before it saved.
    const char* mode = (options & kOverflowAppend) ? "a" : "w";
    if (prompt && mSessionOverflowState().ask && !all) {
      // Cancelling the file choice returns to the question, so the loop ends only with a file or
      // an answer other than Yes. A chosen file clears ask, and later overflows write to it
      // without asking; a No leaves ask set.
      for (;;) {
        answer = mMessageBox("Session window is full.  Save first half of Session window in file before discarding?",
                             mProgramTitle(), MB_YESNO);
        if (answer != IDYES) {
          mSessionOverflowState().fileChosen = false;
          break;
        }
        std::string chosen = mSessionOverflowState().file;
        if (mSessionShellCalls().chooseOverflowFile(chosen)) {
          mSessionOverflowState().file = chosen;
          mSessionOverflowState().fileChosen = true;
          mSessionOverflowState().ask = false;
          break;
        }
      }
    }
    if (!all && (mSessionOverflowState().fileChosen || (options & kOverflowSave))) {
      // A file that cannot be written is named; the lines are removed all the same.
      if (!WriteLines(mode, last)) {
        const std::string message = "Cannot open file " + mSessionOverflowState().file;
        mMessageBox(message.c_str(), "Quorvex", MB_OK);
      }
    }
  }
  t.BlockKind = BLOCK_LINES;
  t.BlockFirstLine = 0;
  t.BlockLastLine = last;
  t.BlockStartColumn = t.BlockEndColumn = 0;
  // Rows move up with the removal, so the remembered prompt row would no longer match.
  t.PromptLine = -1;
  // Counted rather than set, so a suspension already in force outlasts this one.
  ++t.UndoSuspended;  // the removed half is not kept for UNDO
  TerDeleteBlock();
  --t.UndoSuspended;
  SetCursor(cursor);
  mSessionOverflowState().firstTime = false;
  return answer;
}
