// The Session window: the interpreter's Session host on the text editor.
//
// Output reaches the editor through a 4096-byte buffer that is flushed before each
// wait, each title and each prompt mark and when it would overflow; the line fetch
// waits in the shell's pump until Enter on the prompt line makes a line ready or
// generated text is pending, then takes the typed line (several typed or pasted
// lines are run one by one as generated text) or the next generated line.
#pragma once
#include <windows.h>

#include <deque>
#include <string>
#include <utility>

#include "interp/SessionHost.h"
#include "qvxtypes.h"

inline constexpr size_t kSessionOutputBufferSize = 4096;

// Makes the Session window's editor current; false when there is no Session window.
bool mSessionSelectEditor();

// Places the pending output in the editor and empties the buffer.
void mSessionFlushOutput();
// Drops the pending output unwritten (after the error box of generated commands).
void mSessionDiscardOutput();
// Whether every write is placed in the editor at once (read at start-up).
void mSessionSetFlushEveryWrite(bool flush);

// Type-ahead while a computation runs: holds a character for its window (the 81st
// and later are refused with a beep), and sends the held characters back up to and
// including the first Enter.
void mSessionQueueKey(HWND window, WPARAM character);
void mSessionReplayKeys();
size_t mSessionHeldKeys();

// The record of the pending output and the held characters: both empty at start.
struct SessionWindowBuffers {
  char text[kSessionOutputBufferSize] = {};
  size_t length = 0;
  bool flushEveryWrite = false;
  std::deque<std::pair<HWND, WPARAM>> heldKeys;
};
SessionWindowBuffers& mSessionWindowBuffers();

// The Session host on the editor window.
class SessionWindowHost : public SessionHost {
 public:
  void AppendText(const char* text, size_t length) override;
  bool TakeLine(std::string& line) override;
  void MarkLine(INT4 mark) override;
  void InsertBelowCommand(const std::string& text) override;
  void ErrorBox() override;
  void CommandLanguageChanged(bool turnedOn, bool isOn) override;

 private:
  bool promptMarked_ = false;  // the reader marked a prompt for the coming fetch
};
SessionWindowHost& mSessionWindowHost();

// Creates the Session window's editor on a window the caller made (an MDI child of
// class "TerClass"): fills its creation record with the Session's settings, creates
// the editor, subclasses the window with mSessionWndProc and installs the window
// host and the Session's links. 1, or 0 when the editor could not be created.
INT4 mSessionSetupEditor(HWND window, HWND frame, HWND client, INT4 lineCapacity);
// Installs the window host and the Session's links for the editor window (part of
// mSessionSetupEditor; again after mSessionTakeDownEditor for a window kept).
void mSessionConnectEditor(HWND window);
// Removes the window host and the links again (the window is being destroyed).
void mSessionTakeDownEditor();

// The Session window's context menu at a client point: the Edit items, next and
// previous command, find and replace and the three styles, copied from the frame's
// menu with their states.
void mSessionContextMenu(HWND window, int x, int y);

// What the frame's Edit menu shows for the Session window: whether its last edit can
// be undone, text is selected, the selection may be changed (cut or deleted) and
// the clipboard holds text. All false when there is no Session window.
struct SessionEditState {
  bool canUndo = false, selection = false, selectionEditable = false, clipboardText = false;
};
SessionEditState mSessionGetEditState();

// The popup of the Session window's system-menu button at a screen point: the
// frame menu's Save Window As and Print Window, with their states.
void mSessionSystemMenuPopup(HWND window, int x, int y);
// Removes the selection of the Session window (its state record's block kind and
// bounds set to 0); the frame calls it after the Command Line Editor submits.
void mSessionClearSelection();
// Does nothing; the data editor and the workbook call it after data changes.
void mSessionNoOp();

// The Session window procedure; what it does not handle goes to the editor's.
LRESULT CALLBACK mSessionWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The editor's procedure that mSessionWndProc passes messages on to.
LRESULT mSessionDefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Window-side flags the Session window sets: Ctrl+Break asked to cancel, a key was
// typed.
bool mSessionKeyTyped();
void mSessionSetKeyTyped(bool typed);
// The record of the key-typed flag: off at start.
struct SessionKeyState {
  bool keyTyped = false;
};
SessionKeyState& mSessionKeyState();
