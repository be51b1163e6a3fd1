// qvxprobe: drives a running qvxapp from outside, on the same display, for the
// end-to-end tests (a test tool, not part of the product).
//
//   qvxprobe wait SECONDS      0 once a "QvxFrame" window has its Session window
//                              (class "TerClass"), else 1 (each wait says on the
//                              error output what did not come in its time)
//   qvxprobe prompt SECONDS    0 once the Session text ends in the prompt "QVX > ",
//                              else 1
//   qvxprobe command ID        posts the command to the frame
//   qvxprobe type LINE...      types each line into the Session window, with Enter
//   qvxprobe data TEXT...      types each text into the current worksheet's Data
//                              window cell editor (control 101), with Enter
//   qvxprobe text session|history|info|box
//                              prints the window's text (the Session window's by
//                              select all, copy and the clipboard; the others'
//                              edit control's; the shown dialog's first text)
//   qvxprobe dialog SECONDS    0 once the program shows a modal dialog (a visible
//                              dialog owned by the frame or by another of its
//                              dialogs, or a message box of the program's);
//                              prints its title; else 1
//   qvxprobe set BOX TEXT      gives control BOX of that dialog the text
//   qvxprobe click BOX         clicks control BOX of that dialog
//   qvxprobe close             closes the current worksheet's Data window by its
//                              system menu's Close, as its close box does
//   qvxprobe key KEY           presses KEY as the keyboard does, with the frame in
//                              front: a letter, a digit or F1 to F12, led by any of
//                              "ctrl+", "shift+" and "alt+"
//   qvxprobe clipboard         prints the clipboard's text
//   qvxprobe focus             prints the class and id of the window that has the
//                              program's keyboard focus
//   qvxprobe children          prints the captions of the frame's MDI children,
//                              one a line, the active one first
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

HWND Frame() { return FindWindowA("QvxFrame", nullptr); }

HWND Client(HWND frame) { return frame ? FindWindowExA(frame, nullptr, "MDICLIENT", nullptr) : nullptr; }

HWND Child(const char* className) {
  const HWND client = Client(Frame());
  return client ? FindWindowExA(client, nullptr, className, nullptr) : nullptr;
}

// Polls every 100 ms until the test passes or the time is up; then says on the
// error output what did not come, so that the test that waited fails with it.
template <class Test>
bool WaitFor(const char* seconds, const char* what, Test test) {
  const double limit = std::atof(seconds);
  const DWORD end = GetTickCount() + static_cast<DWORD>(limit * 1000);
  for (;;) {
    if (test()) return true;
    if (static_cast<LONG>(GetTickCount() - end) >= 0) {
      std::fprintf(stderr, "qvxprobe: %s did not come in %s s\n", what, seconds);
      return false;
    }
    Sleep(100);
  }
}

std::string ClipboardText() {
  std::string text;
  for (int attempt = 0; attempt < 20 && !OpenClipboard(nullptr); ++attempt) Sleep(50);
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(data))) {
      text = p;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  std::string out;
  for (char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

std::string SessionText() {
  const HWND session = Child("TerClass");
  if (!session) return {};
  SendMessageA(session, WM_COMMAND, 6025, 0);  // select all
  SendMessageA(session, WM_COMMAND, 6029, 0);  // copy
  SendMessageA(session, WM_COMMAND, 6013, 0);  // to the end again
  return ClipboardText();
}

std::string EditText(const char* className) {
  const HWND window = Child(className);
  const HWND edit = window ? FindWindowExA(window, nullptr, "EDIT", nullptr) : nullptr;
  if (!edit) return {};
  const LRESULT n = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  SendMessageA(edit, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  std::string out;
  for (char c : text)
    if (c != '\r') out.push_back(c);
  return out;
}

// The current worksheet's Data window: the active MDI child when it is one, else
// the first Data window.
HWND DataWindow() {
  const HWND client = Client(Frame());
  if (!client) return nullptr;
  const HWND active = reinterpret_cast<HWND>(SendMessageA(client, WM_MDIGETACTIVE, 0, 0));
  char cls[16] = {};
  if (active) GetClassNameA(active, cls, sizeof cls);
  return std::string(cls) == "Dedit" ? active : FindWindowExA(client, nullptr, "Dedit", nullptr);
}

// Presses a key with its modifiers through the input queue, so that the program
// reads the modifiers' state as a user's key gives it.
bool PressKey(std::string name) {
  std::vector<WORD> keys;
  for (const auto& [prefix, key] : {std::pair<const char*, WORD>{"ctrl+", VK_CONTROL}, {"shift+", VK_SHIFT}, {"alt+", VK_MENU}}) {
    const std::string lead = prefix;
    if (name.compare(0, lead.size(), lead) == 0) {
      keys.push_back(key);
      name.erase(0, lead.size());
    }
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    keys.push_back(static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0]))));
  else if (name.size() >= 2 && name[0] == 'F' && std::atoi(name.c_str() + 1) >= 1 && std::atoi(name.c_str() + 1) <= 12)
    keys.push_back(static_cast<WORD>(VK_F1 + std::atoi(name.c_str() + 1) - 1));
  else
    return false;
  const HWND frame = Frame();
  if (!frame) return false;
  SetForegroundWindow(frame);
  Sleep(200);
  std::vector<INPUT> input;
  for (WORD key : keys) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    input.push_back(in);
  }
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *key;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(in);
  }
  return SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT)) == input.size();
}

// Writes the text, ended by a line end when it has none.
void PrintText(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  if (!text.empty() && text.back() != '\n') std::fputc('\n', stdout);
}

bool EndsInPrompt(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  const std::string prompt = "QVX > ";
  return text.size() >= prompt.size() && text.compare(text.size() - prompt.size(), prompt.size(), prompt) == 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qvxprobe wait SECONDS | prompt SECONDS | command ID | type LINE... | data TEXT... | "
               "text session|history|info|box | dialog SECONDS | set BOX TEXT | click BOX | close | key KEY | "
               "clipboard | focus | children\n");
  return 2;
}

// The modal dialog the program shows: the topmost visible dialog whose owner chain
// leads to the frame, or a message box of the program's own (task-modal boxes
// have no owner).
HWND ShownDialog() {
  const HWND frame = Frame();
  if (!frame) return nullptr;
  DWORD program = 0;
  GetWindowThreadProcessId(frame, &program);
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "#32770" || !IsWindowVisible(w)) continue;
    for (HWND owner = GetWindow(w, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER))
      if (owner == frame) return w;
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (!GetWindow(w, GW_OWNER) && process == program) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // lines end in "\n" only
  if (argc < 2) return Usage();
  const std::string verb = argv[1];
  if (verb == "wait" && argc == 3)
    return WaitFor(argv[2], "a frame with a Session window", [] { return Child("TerClass") != nullptr; }) ? 0 : 1;
  if (verb == "prompt" && argc == 3)
    return WaitFor(argv[2], "the prompt", [] { return EndsInPrompt(SessionText()); }) ? 0 : 1;
  if (verb == "command" && argc == 3) {
    const HWND frame = Frame();
    return frame && PostMessageA(frame, WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[2])), 0) ? 0 : 1;
  }
  if (verb == "type" && argc >= 3) {
    const HWND session = Child("TerClass");
    if (!session) return 1;
    for (int i = 2; i < argc; ++i) {
      for (const unsigned char c : std::string(argv[i])) PostMessageA(session, WM_CHAR, c, 1);
      PostMessageA(session, WM_CHAR, 13, 1);
    }
    return 0;
  }
  if (verb == "data" && argc >= 3) {
    const HWND data = DataWindow();
    const HWND edit = data ? GetDlgItem(data, 101) : nullptr;
    if (!edit) return 1;
    for (int i = 2; i < argc; ++i) {
      for (const unsigned char c : std::string(argv[i])) PostMessageA(edit, WM_CHAR, c, 1);
      PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    }
    return 0;
  }
  if (verb == "text" && argc == 3) {
    const std::string which = argv[2];
    std::string text;
    if (which == "session") {
      text = SessionText();
    } else if (which == "history") {
      text = EditText("History");
    } else if (which == "info") {
      text = EditText("Info");
    } else if (which == "box") {
      // The first static text with something in it: a message box's text, or a
      // question dialog's.
      for (HWND child = GetWindow(ShownDialog(), GW_CHILD); child && text.empty(); child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = {}, shown[1024] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0) GetWindowTextA(child, shown, sizeof shown);
        text = shown;
      }
    } else {
      return Usage();
    }
    PrintText(text);
    return 0;
  }
  if (verb == "dialog" && argc == 3) {
    HWND dialog = nullptr;
    if (!WaitFor(argv[2], "a dialog of the program", [&dialog] { return (dialog = ShownDialog()) != nullptr; })) return 1;
    char title[256] = {};
    GetWindowTextA(dialog, title, sizeof title);
    std::printf("%s\n", title);
    return 0;
  }
  if ((verb == "set" && argc == 4) || (verb == "click" && argc == 3)) {
    const HWND control = GetDlgItem(ShownDialog(), std::atoi(argv[2]));
    if (!control) return 1;
    if (verb == "set") return SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3])) ? 0 : 1;
    return PostMessageA(control, BM_CLICK, 0, 0) ? 0 : 1;
  }
  if (verb == "close" && argc == 2) {
    const HWND data = DataWindow();
    return data && PostMessageA(data, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
  }
  if (verb == "key" && argc == 3) return PressKey(argv[2]) ? 0 : 1;
  if (verb == "clipboard" && argc == 2) {
    PrintText(ClipboardText());
    return 0;
  }
  if (verb == "focus" && argc == 2) {
    const HWND frame = Frame();
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!frame || !GetGUIThreadInfo(GetWindowThreadProcessId(frame, nullptr), &info) || !info.hwndFocus) return 1;
    char cls[64] = {};
    GetClassNameA(info.hwndFocus, cls, sizeof cls);
    std::printf("%s %d\n", cls, GetDlgCtrlID(info.hwndFocus));
    return 0;
  }
  if (verb == "children" && argc == 2) {
    const HWND client = Client(Frame());
    if (!client) return 1;
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetWindow(child, GW_OWNER)) continue;  // an icon title
      char caption[512] = {};
      GetWindowTextA(child, caption, sizeof caption);
      std::printf("%s\n", caption);
    }
    return 0;
  }
  return Usage();
}
