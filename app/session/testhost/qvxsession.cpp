// qvxsession: runs a script of Session commands through the interpreter without a
// window and prints the Session text a user would have seen.
//
//   qvxsession SCRIPT                 runs SCRIPT's lines as typed at the Session
//                                     prompt of an interactive session, as if STOP
//                                     were typed when the script runs out, and
//                                     writes the Session text to standard output
//   qvxsession --check SCRIPT EXPECTED  the same, compared line by line (trailing
//                                     blanks included) with the text in EXPECTED;
//                                     the first difference is shown and the exit
//                                     status is 1 when they differ
//   qvxsession --window [--check] SCRIPT [EXPECTED]
//                                     the same through a real Session window in a
//                                     test MDI frame: each script line is typed at
//                                     the prompt as character messages and Enter,
//                                     and the Session text is read back line by
//                                     line from the window's editor (needs a display)
//   qvxsession --definitions FILE ...  any of these with the command definitions of
//                                     FILE (a compiled definition file) in place of
//                                     the program's own
//   qvxsession [--definitions FILE] --dialogs DIR ...
//                                     any of these with the dialog definitions
//                                     DIR/QXS12.INX and DIR/QXS12.DLG (compiled from
//                                     test sources) in place of the program's own
//   qvxsession [--definitions FILE] [--dialogs DIR] --graphs DIR ...
//                                     any of these, writing each graph the session
//                                     makes to DIR/graph1.qxg, DIR/graph2.qxg, ...
//                                     (GraphDump.h)
//
// Message boxes never wait for a click: lines "#!answer WORD" of the script answer
// them in order, and each box is written into the Session text as one line (see
// PromptAnswers.h). Lines "#!dialog ID BOX=VALUE ..." run dialogs (ScriptDialogs.h).
// A line "#!clock SECONDS" stamps every worksheet saved with that
// time (seconds since 1970) instead of the system's. In the Session text shown or
// compared, the folder the host started in is written "<folder>", so that file
// names the commands show do not depend on where the test runs. The pause after a
// graph ends at once. Without an X display no graph is drawn: each graph command
// says so in a note and goes on (GraphHost.h).
//
// The session starts as the program does: the separators of an English locale, the
// program's services and the command table, a work area, with an X display the
// graph window library (GraphHost.h), one worksheet on a message-only window, then
// the interpreter's main loop until STOP. The worksheet's window is made when the
// first line of the script is taken (SessionWorksheetWindow).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "dialogs/DialogRun.h"
#include "graph/elements/HostExports.h"
#include "graph/engine/layout/GraphPause.h"
#include "graphlib/GraphLibraryServices.h"
#include "interp/MainLoop.h"
#include "qvxbase.h"
#include "qvxservice.h"
#include "interp/TranscriptHost.h"
#include "interp/cdl/CDLCommandControl.h"
#include "session/SessionShell.h"
#include "session/SessionSwitches.h"
#include "session/SessionWindow.h"
#include "session/testhost/GraphDump.h"
#include "session/testhost/GraphHost.h"
#include "session/testhost/PromptAnswers.h"
#include "session/testhost/ScriptDialogs.h"
#include "session/testhost/SessionTestFrame.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "shell/ProgramServices.h"
#include "shell/ShellServices.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorkBookWindows.h"

namespace {

bool ReadLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

// A session that still asks for lines after STOP was refused cannot end: the text
// so far is shown and the run ends with status 3.
std::vector<std::string> (*g_lines)();
void Exhausted() {
  for (const std::string& line : g_lines ? g_lines() : mTranscriptHost().Lines()) std::cout << line << "\n";
  std::cout << "qvxsession: the session asked for a line after the script and STOP\n";
  std::cout.flush();
  ExitProcess(3);
}

// Types the script at the prompt: each wait posts the next line's characters and
// Enter to the Session window, then pumps until the line is taken. STOP is typed
// when the script runs out; a wait after that ends the run. A line that the window
// has not taken after kLineDeadlineSeconds ends the run too (status 4), saying which
// line it waited for: a run never waits without end.
class ScriptTyping final : public SessionShellCalls {
 public:
  static constexpr ULONGLONG kLineDeadlineSeconds = 60;
  ScriptTyping(HWND session, const std::vector<std::string>& script) : session_(session), script_(script) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 1000, &CheckDeadline);
  }
  ~ScriptTyping() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  ScriptTyping(const ScriptTyping&) = delete;
  ScriptTyping& operator=(const ScriptTyping&) = delete;
  size_t linesTyped() const { return next_; }
  void waitForInputLine() override {
    if (!mSessionInputReady(2)) {
      if (next_ < script_.size()) {
        Type(script_[next_++]);
      } else if (!stopTyped_) {
        stopTyped_ = true;
        Type("STOP");
      } else {
        Exhausted();
      }
    }
    SessionShellCalls::waitForInputLine();
    waiting_.clear();
  }

 private:
  void Type(const std::string& line) {
    for (unsigned char c : line) PostMessageA(session_, WM_CHAR, c, 1);
    PostMessageA(session_, WM_CHAR, 13, 1);
    waiting_ = line;
    typedAt_ = GetTickCount64();
  }
  static void CALLBACK CheckDeadline(HWND, UINT, UINT_PTR, DWORD) {
    const ScriptTyping* typing = current_;
    if (!typing || typing->waiting_.empty()) return;
    if (GetTickCount64() - typing->typedAt_ < kLineDeadlineSeconds * 1000) return;
    std::cout.flush();
    std::cerr << "qvxsession: the Session window did not take the typed line \"" << typing->waiting_ << "\" in "
              << kLineDeadlineSeconds << " s\n";
    std::cerr.flush();
    ExitProcess(4);
  }
  static inline ScriptTyping* current_ = nullptr;
  HWND session_;
  const std::vector<std::string>& script_;
  size_t next_ = 0;
  bool stopTyped_ = false;
  std::string waiting_;  // the typed line not yet taken
  ULONGLONG typedAt_ = 0;
  UINT_PTR timer_ = 0;
};

// The Session text as the window's editor holds it; the empty line that the last
// line end opened is not a line of the text.
std::vector<std::string> WindowLines() {
  std::vector<std::string> lines;
  mSessionFlushOutput();  // output written after the last wait
  if (!mSessionSelectEditor()) return lines;
  const INT4 count = Ter().LineCount;
  char buffer[512];
  for (INT4 i = 0; i < count; ++i) {
    const INT4 n = TerGetLineText(i, 0, 0, buffer, static_cast<INT4>(sizeof buffer));
    lines.emplace_back(buffer, static_cast<size_t>(n));
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

bool g_window = false;

// The pause after a graph ends at once: no one presses a key here.
class NoGraphPause final : public GraphPauseWait {
 public:
  void waitForKey() override {}
  void waitFor(INT4) override {}
};
NoGraphPause g_noGraphPause;

constexpr INT4 kSessionWorksheetCells = 100000000;

// The fixed time of "#!clock".
class FixedClock final : public SaveClock {
 public:
  INT4 now() override { return seconds; }
  INT4 seconds = 0;
};
FixedClock g_clock;

// Takes the "#!clock" lines out of the script; the last one sets the clock.
void TakeClockLines(std::vector<std::string>& script) {
  constexpr char kPrefix[] = "#!clock ";
  std::vector<std::string> kept;
  for (const std::string& line : script) {
    if (line.rfind(kPrefix, 0) == 0) {
      g_clock.seconds = static_cast<INT4>(std::stol(line.substr(sizeof kPrefix - 1)));
      mSetSaveClock(&g_clock);
    } else {
      kept.push_back(line);
    }
  }
  script.swap(kept);
}

std::string CurrentFolder() {
  char folder[MAX_PATH + 1] = {};
  const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
  return n > 0 && n < sizeof folder ? std::string(folder, n) : std::string();
}

// Writes the starting folder as "<folder>" in every line.
void HideStartFolder(std::vector<std::string>& lines, const std::string& start) {
  if (start.empty()) return;
  for (std::string& line : lines)
    for (size_t at = line.find(start); at != std::string::npos; at = line.find(start, at + 8))
      line.replace(at, start.size(), "<folder>");
}

// The session's worksheet without a window of its own. Making any window connects
// the process to the display and loads the display driver, the largest part of a
// start-up, and nothing a script's commands do with the worksheet needs a real
// window: the worksheet is listed under a key of its own, and the worksheet's window
// calls (its caption, focus, repaints, bringing it to the top) are skipped for the
// key. A graph or a dialog connects to the display when it shows; a run that has
// neither never does. With --window the worksheet gets a message-only window, as a
// new Data window's worksheet does until the Data windows exist (the display is in
// use already).
class SessionWorksheetWindow final : public WorkBookWindows {
 public:
  MHWND key() { return &key_; }
  // Installed over the program's worksheet windows, which it calls for every other
  // window.
  void install() {
    program_ = &mWorkBookWindows();
    mSetWorkBookWindows(this);
  }
  // The worksheet's window: made and given to the worksheet.
  void make() {
    if (window_) return;
    window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window_) return;
    mCSetCurrentWorksheetHandle(window_);
    mCMakeWorksheetCurrent(window_);  // its caption
  }
  void uninstall() {
    mSetWorkBookWindows(program_ == this ? nullptr : program_);
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
  }

  void setCaption(MHWND window, const char* text) override {
    if (window != key()) program_->setCaption(window, text);
  }
  void focus(MHWND window) override {
    if (window != key()) program_->focus(window);
  }
  void repaint(MHWND window) override {
    if (window != key()) program_->repaint(window);
  }
  void bringToTop(MHWND window) override {
    if (window != key()) program_->bringToTop(window);
  }
  MHANDLE showWaitCursor() override { return program_->showWaitCursor(); }
  void restoreCursor(MHANDLE previous) override { program_->restoreCursor(previous); }
  void statusText(const char* text) override { program_->statusText(text); }

 private:
  char key_ = 0;
  WorkBookWindows* program_ = nullptr;
  HWND window_ = nullptr;
};

// Runs the script; the Session text's lines.
std::vector<std::string> RunSession(const std::vector<std::string>& script) {
  TranscriptHost& host = mTranscriptHost();
  host.Clear();
  for (const std::string& line : script) host.QueueLine(line);
  host.SetFinalLine("STOP");
  host.SetExhaustedHandler(&Exhausted);
  scriptdialogs::Install(host);
  const size_t scriptLines = script.size();
  promptanswers::SetLinesTaken([&host, scriptLines] { return scriptLines - host.QueuedLines(); });
  // The separators an English locale gives the session: "." in numbers, "," between
  // arguments (the program's start-up chooses them from the control panel).
  mSetInputDecimal('.');
  mSetOutputDecimal('.');
  mSetInputListSeparator(',');
  mSetOutputListSeparator(',');
  mInstallProgramServices();
  mKeepGraphHostExports();  // the services the graph window library finds by name
  mSetGraphPauseWait(&g_noGraphPause);
  // Room for columns of a million rows and more; the program takes its size from
  // its preferences.
  mSetWorksheetSizePreference(kSessionWorksheetCells);
  if (!mSetupWorkArea()) {
    std::cerr << "qvxsession: no work area\n";
    return {};
  }
  sessionframe::TestFrame frame;
  std::optional<ScriptTyping> typing;
  if (g_window) {
    // The script is typed into a minimised frame: the run reads the Session text from
    // the editor, never from the screen, and painting after every typed character
    // would cost the run four times its time under Xvfb.
    frame = sessionframe::CreateTestFrame(SW_SHOWMINNOACTIVE);
    if (!frame.session || !mSessionSetupEditor(frame.session, frame.frame, frame.client, 15000)) {
      std::cerr << "qvxsession: no Session window\n";
      return {};
    }
    typing.emplace(frame.session, script);
    promptanswers::SetLinesTaken([&typing] { return typing->linesTyped(); });
    mSetSessionShellCalls(&*typing);
    g_lines = &WindowLines;
  }
  // With a display the session hosts graphs as the program does, but starts the
  // graph window library only when a command first needs it: a run without graphs
  // neither loads it nor makes its hidden frame.
  graphhost::GraphHost graphs;
  graphhost::NoDisplayGraphs noDisplay;
  std::optional<ServiceOverride<GraphWindowLibrary>> withoutDisplay;
  if (!graphhost::HasDisplay()) withoutDisplay.emplace(mGraphWindowLibrary, mSetGraphWindowLibrary, noDisplay);
  mSetGraphLibraryStarter([&graphs, &frame] {
    graphs = graphhost::Start(frame.frame, frame.client);
    promptanswers::AnswerGraphLibraryPrompts();
  });
  SessionWorksheetWindow worksheetWindow;
  worksheetWindow.install();
  mCAddWorksheet(worksheetWindow.key());
  mSetWorksheetPristineFlag(MTRUE);  // a new Data window's worksheet is fresh
  if (g_window) worksheetWindow.make();
  MAINLOOP(mWorkArea());
  std::vector<std::string> lines = g_window ? WindowLines() : host.Lines();
  mSetGraphLibraryStarter(nullptr);
  graphhost::Stop(graphs);
  mCSetWorkBookClosing();
  mCDestroyWorkBook();
  worksheetWindow.uninstall();
  if (g_window) {
    mSetSessionShellCalls(nullptr);
    mSessionTakeDownEditor();
    DestroyWindow(frame.frame);
  }
  mReleaseWorkArea();
  scriptdialogs::Uninstall(host);
  promptanswers::SetLinesTaken(nullptr);
  return lines;
}

int Check(const std::vector<std::string>& got, const std::vector<std::string>& expected, const char* script) {
  const size_t n = std::max(got.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string* g = i < got.size() ? &got[i] : nullptr;
    const std::string* e = i < expected.size() ? &expected[i] : nullptr;
    if (g && e && *g == *e) continue;
    std::cout << script << ": line " << i + 1 << " differs\n";
    std::cout << "  expected: " << (e ? "[" + *e + "]" : std::string("(no line)")) << "\n";
    std::cout << "  got:      " << (g ? "[" + *g + "]" : std::string("(no line)")) << "\n";
    std::cout << "--- whole session text ---\n";
    for (const std::string& line : got) std::cout << line << "\n";
    return 1;
  }
  return 0;
}

// The full path of a name given on the command line; "" when it has none.
std::string FullPath(const char* name) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(name, MAX_PATH, full, nullptr);
  return n == 0 || n >= MAX_PATH ? std::string() : std::string(full, n);
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n" only
  // The definitions and the graph folder are held as full paths: the script may
  // change the current folder before they are used.
  if (argc >= 3 && std::string(argv[1]) == "--definitions") {
    const std::string full = FullPath(argv[2]);
    if (full.empty()) {
      std::cerr << "qvxsession: cannot use the definitions " << argv[2] << "\n";
      return 2;
    }
    mSetCommandDefinitionFile(full.c_str());
    argc -= 2;
    argv += 2;
  }
  if (argc >= 3 && std::string(argv[1]) == "--dialogs") {
    const std::string full = FullPath(argv[2]);
    if (full.empty()) {
      std::cerr << "qvxsession: cannot use the dialog folder " << argv[2] << "\n";
      return 2;
    }
    mClgDefinitionFiles() = ClgDefinitionFiles{full + "\\QXS12.INX", full + "\\QXS12.DLG"};
    argc -= 2;
    argv += 2;
  }
  if (argc >= 3 && std::string(argv[1]) == "--graphs") {
    const std::string full = FullPath(argv[2]);
    if (full.empty()) {
      std::cerr << "qvxsession: cannot use the graph folder " << argv[2] << "\n";
      return 2;
    }
    graphdump::SetFolder(full);
    argc -= 2;
    argv += 2;
  }
  if (argc >= 2 && std::string(argv[1]) == "--window") {
    g_window = true;
    --argc;
    ++argv;
  }
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (!(argc == 2 || check)) {
    std::cerr << "usage: qvxsession [--definitions FILE] [--dialogs DIR] [--graphs DIR] [--window] SCRIPT\n"
                 "       qvxsession [--definitions FILE] [--dialogs DIR] [--graphs DIR] [--window] --check SCRIPT EXPECTED\n";
    return 2;
  }
  const char* scriptPath = check ? argv[2] : argv[1];
  std::vector<std::string> script;
  if (!ReadLines(scriptPath, script)) {
    std::cerr << "qvxsession: cannot read " << scriptPath << "\n";
    return 2;
  }
  TakeClockLines(script);  // first: the answers are kept by the index of the line they answer
  if (!promptanswers::TakeAnswerLines(script)) return 2;
  promptanswers::AnswerPrompts answers;
  const std::string startFolder = CurrentFolder();
  std::vector<std::string> lines = RunSession(script);
  HideStartFolder(lines, startFolder);
  if (!check) {
    for (const std::string& line : lines) std::cout << line << "\n";
    return 0;
  }
  std::vector<std::string> expected;
  if (!ReadLines(argv[3], expected)) {
    std::cerr << "qvxsession: cannot read " << argv[3] << "\n";
    return 2;
  }
  return Check(lines, expected, scriptPath);
}
