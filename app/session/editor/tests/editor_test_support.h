// A fixture with real editor windows under the test display: the class "TerClass"
// registered with TerWndProc, a notify window that counts the first-change notices,
// a Session link whose switches a test sets, a platform that counts beeps and
// answers the font dialog, and every box recorded instead of shown.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "qvxservice.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerServices.h"
#include "test_support.h"

namespace editortest {

class TestLink : public EditorSessionLink {
 public:
  INT4 commands = 1, readOnly = 1, enter = 1;
  int inputReady = 0;
  INT4 commandsEnabled() override { return commands; }
  INT4 outputReadOnly() override { return readOnly; }
  INT4 enterExecutes() override { return enter; }
  void setInputReady() override { ++inputReady; }
  // The print dialog gives a context of this printer (none: cancelled).
  const char* printer = nullptr;
  INT4 printSetupDialog(HWND, PRINTDLGA& record) override {
    if (!printer) return 0;
    record.hDC = CreateDCA(nullptr, printer, nullptr, nullptr);
    record.Flags &= ~static_cast<DWORD>(PD_SELECTION);
    return record.hDC ? 1 : 0;
  }
};

class TestPlatform : public EditorPlatform {
 public:
  int beeps = 0;
  DWORD fontFlags = 0;                 // the flags the last font dialog was opened with
  std::optional<LOGFONTA> fontAnswer;  // the font chosen, or cancel
  INT fontAnswerTenths = 0;
  void beep() override { ++beeps; }
  bool chooseFont(CHOOSEFONTA& choice) override {
    fontFlags = choice.Flags;
    if (!fontAnswer) return false;
    *choice.lpLogFont = *fontAnswer;
    choice.iPointSize = fontAnswerTenths;
    return true;
  }
  void help(HWND, const char*, UINT, ULONG_PTR) override {}
};

inline int g_notices = 0;

inline LRESULT CALLBACK NotifyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) ++g_notices;
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

inline void RegisterClasses() {
  static bool done = false;
  if (done) return;
  WNDCLASSA editor{};
  editor.style = CS_DBLCLKS;
  editor.lpfnWndProc = TerWndProc;
  editor.hInstance = GetModuleHandleA(nullptr);
  editor.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  editor.lpszClassName = "TerClass";
  RegisterClassA(&editor);
  WNDCLASSA notify{};
  notify.lpfnWndProc = NotifyProc;
  notify.hInstance = GetModuleHandleA(nullptr);
  notify.lpszClassName = "EditorTestNotify";
  RegisterClassA(&notify);
  done = true;
}

inline void SetFont(TerStyleFont& font, const char* face, INT4 size, BYTE style) {
  std::memset(font.FaceName, 0, sizeof font.FaceName);
  std::strncpy(font.FaceName, face, sizeof font.FaceName - 1);
  font.PointSize = size;
  font.Style = style;
}

// Sets or clears the keys the thread's keyboard state shows as down.
inline void PressKeys(std::initializer_list<int> keys) {
  BYTE state[256] = {};
  for (int key : keys) state[key] = 0x80;
  SetKeyboardState(state);
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    g_notices = 0;
    PressKeys({});
    linkInstalled_.emplace(mEditorSessionLink, mSetEditorSessionLink, link);
    platformInstalled_.emplace(mEditorPlatform, mSetEditorPlatform, platform);
    notify_ = CreateWindowA("EditorTestNotify", "notify", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
    windows_.clear();
    DestroyWindow(notify_);
    platformInstalled_.reset();
    linkInstalled_.reset();
    PressKeys({});
  }

  TerCreateParams Params(INT4 width = 500, INT4 height = 300) {
    TerCreateParams p{};
    p.x = 10;
    p.y = 10;
    p.width = width;
    p.height = height;
    p.LineCapacity = 1000;
    p.ShowVertBar = 1;
    p.ShowHorzBar = 1;
    p.InitialLine = 1;
    p.FileName = "";
    p.hInst = GetModuleHandleA(nullptr);
    p.NotifyWindow = notify_;
    SetFont(p.Fonts[FONT_IO], "Courier New", 10, 0);
    SetFont(p.Fonts[FONT_TITLE], "Arial", 12, FS_BOLD);
    SetFont(p.Fonts[FONT_COMMENT], "Times New Roman", 10, 0);
    return p;
  }

  // An editor window, hidden unless a test reads its pixels or its focus (showing a
  // window under the test display takes seconds); 0 when creation was refused.
  HWND Create(TerCreateParams p, bool visible = false) {
    const DWORD style = WS_POPUP | WS_VSCROLL | WS_HSCROLL | (visible ? WS_VISIBLE : 0);
    HWND window = CreateWindowA("TerClass", "editor", style, p.x, p.y, p.width, p.height, nullptr, nullptr,
                                p.hInst, nullptr);
    if (!window) return nullptr;
    windows_.push_back(window);
    p.hTextWnd = window;
    if (!mTerCreate(p)) return nullptr;
    return window;
  }
  HWND Create() { return Create(Params()); }

  // The text as lines.
  static std::vector<std::string> Lines() {
    const TerWindowState& t = Ter();
    std::vector<std::string> lines;
    for (INT4 i = 0; i < t.LineCount; ++i)
      lines.emplace_back(t.LineLength[i] ? std::string(t.LinePtr[i], static_cast<size_t>(t.LineLength[i])) : "");
    return lines;
  }

  // Replaces the text with these lines, the caret at (line, column).
  static void SetText(const std::vector<std::string>& lines, INT4 line = 0, INT4 column = 0) {
    TerWindowState& t = Ter();
    TerMoveLines(0, t.LineCount, 'D');
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) TerMoveLines(static_cast<INT4>(i) - 1, 1, 'A');
      const INT4 n = static_cast<INT4>(lines[i].size());
      if (n > 0) {
        LineAlloc(static_cast<INT4>(i), 0, n);
        std::memcpy(t.LinePtr[i], lines[i].data(), lines[i].size());
      }
    }
    t.CaretLine = line;
    t.CaretColumn = column;
    t.TopLine = 0;
    t.CaretRow = line;
    t.TextModified = 0;
    TerRepaint();
  }

  // Makes a selection of a kind.
  static void Select(INT4 kind, INT4 first, INT4 start, INT4 last, INT4 end) {
    TerWindowState& t = Ter();
    t.BlockKind = kind;
    t.BlockFirstLine = first;
    t.BlockStartColumn = start;
    t.BlockLastLine = last;
    t.BlockEndColumn = end;
  }

  // Marks the line as the prompt line with the input starting at `column`.
  static void MarkPrompt(INT4 line, INT4 column) {
    Ter().LineMarks[line] |= LM_PROMPT;
    Ter().InputStartColumn = column;
    TerFindPromptLine();
  }

  // Sends a character as typed, or a key through the window procedure.
  static void Char(HWND window, char c) { SendMessageA(window, WM_CHAR, static_cast<unsigned char>(c), 1); }
  static void Type(HWND window, const std::string& text) {
    for (char c : text) Char(window, c);
  }
  static void Key(HWND window, int virtualKey) { SendMessageA(window, WM_KEYDOWN, virtualKey, 1); }
  static void Command(HWND window, unsigned id) { SendMessageA(window, WM_COMMAND, id, 0); }

  // Dispatches every message waiting for the window.
  static void Pump(HWND window) {
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  TestLink link;
  TestPlatform platform;
  qvxtest::PromptRecorder boxes;

 private:
  std::optional<ServiceOverride<EditorSessionLink>> linkInstalled_;
  std::optional<ServiceOverride<EditorPlatform>> platformInstalled_;
  HWND notify_ = nullptr;
  std::vector<HWND> windows_;
};

}  // namespace editortest
