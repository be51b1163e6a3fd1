// The graph editor's test helpers: a blank graph window in edit mode driven by
// mouse messages at computed points, and dialogs answered from inside their own
// message loop by real messages.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GraphCommands.h"
#include "GraphTestHost.h"
#include "editor/EditorBook.h"
#include "editor/EditorGeometry.h"
#include "editor/EditorSelection.h"

namespace graphtest {

// Plays its steps on the dialog that is up, one per timer tick; a dialog still
// up after the last step is cancelled.
class DialogScript {
 public:
  using Step = std::function<void(HWND)>;
  explicit DialogScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    current() = this;
    timer_ = SetTimer(nullptr, 0, 20, &Tick);
  }
  ~DialogScript() {
    KillTimer(nullptr, timer_);
    current() = nullptr;
  }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;
  std::string title;  // the caption of the dialog the script met

 private:
  static DialogScript*& current() {
    static DialogScript* script = nullptr;
    return script;
  }
  static BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogScript* s = current();
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!s || !dialog) return;
    char caption[128] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    s->title = caption;
    if (s->next_ < s->steps_.size()) s->steps_[s->next_++](dialog);
    else PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

inline DialogScript::Step Type(int id, std::string text) {
  return [id, text](HWND d) { SetDlgItemTextA(d, id, text.c_str()); };
}
inline DialogScript::Step Press(int id) {
  return [id](HWND d) { SendMessageA(GetDlgItem(d, id), BM_CLICK, 0, 0); };
}
inline DialogScript::Step Choose(int combo, int position) {
  return [combo, position](HWND d) {
    SendDlgItemMessageA(d, combo, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  };
}
inline DialogScript::Step Look(std::function<void(HWND)> check) { return check; }

// One object of "?Current/annotation" as the tree holds it.
struct Dumped {
  std::string type;                // "polygon", "polyline", "ellipse", "marker", ...
  std::vector<GEPOINT> points;     // polygon, polyline: theirs; ellipse: centre, major, minor
  int polygons = 0;                // polygons beside the first item (arrowheads)
  std::string option(const char* name) const {
    auto it = options.find(name);
    return it == options.end() ? "" : it->second;
  }
  std::map<std::string, std::string> options;
};

// A white graph of 400 x 300 pixels with nothing in it, in edit mode. Its
// object coordinates are x = px / 200 - 1 across and y = 1 - py / 150 up.
class BlankGraph : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    const double width = 1, height = 0.75;
    INT4 flag = 0;
    HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
    graph_ = static_cast<HWND>(mGraphWindowState().building);
    mDLOpenSegment("?Picture");
    mDLSetColor("windows=white");
    mDLCloseSegment();
    HM_DONE_CREATING_GRAPH();
    HM_SHOW_GRAPH_WINDOW();
    mDLUpdateDisplay();
    Pump();
    container_ = Container(graph_);
    ASSERT_EQ(ClientSize(container_).cx, 400);
    ASSERT_EQ(ClientSize(container_).cy, 300);
    SendMessageA(client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(graph_), 0);
    SendMessageA(graph_, WM_COMMAND, kCmdEditMode, 0);
    ASSERT_EQ(mGEGetMode(), 1);
    mSetGraphPrompts(&prompts_);
  }
  void TearDown() override {
    mSetGraphPrompts(nullptr);
    mEditorState().bRetainTool = false;
    GraphHost::TearDown();
  }
  static GEBOOK& Book() { return *mEditorState().pgeb; }
  static GEPOINT At(int px, int py) { return {px / 200.0F - 1, 1 - py / 150.0F, 0}; }
  // A press, a move half way and the release; Escape (read after the mouse
  // messages before it) or shift held as a user holds it, when asked.
  void Drag(int x0, int y0, int x1, int y1, UINT key = 0) {
    POINT screen{x0, y0};
    ClientToScreen(container_, &screen);
    SetCursorPos(screen.x, screen.y);
    if (key == VK_SHIFT) keybd_event(VK_SHIFT, 0, 0, 0);
    PostMessageA(container_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    PostMessageA(container_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, (y0 + y1) / 2));
    if (key == VK_ESCAPE) {
      PostMessageA(container_, WM_KEYDOWN, VK_ESCAPE, 1);
      Pump();
    }
    PostMessageA(container_, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
    Pump();
    if (key == VK_SHIFT) {
      keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
      Pump();
    }
  }
  void Click(int x, int y) { Drag(x, y, x, y); }
  // The objects of the annotation segment, first drawn first.
  std::vector<Dumped> Objects() const {
    std::vector<Dumped> out;
    const std::string annotation = Driver(graph_) + "/annotation";
    if (mDLShowExistenceOf(annotation.c_str(), "self") != 1) return out;
    std::vector<std::string> segments;
    qd_begin_segment_search((annotation + "/*").c_str());
    char name[512];
    while (qd_find_segment(name, sizeof name)) segments.emplace_back(name);
    qd_end_segment_search();
    for (const std::string& s : segments) {
      Dumped d;
      qd_begin_contents_search(s.c_str(), "geometry");
      char type[32];
      qd_key key = 0;
      while (qd_find_contents(type, sizeof type, &key)) {
        if (std::string(type) == "text") continue;  // a text box's lines: its frame speaks for it
        if (d.type.empty()) {
          d.type = type;
          d.points = mGetObjectPoints(key, d.type == "polygon" ? 3 : d.type == "ellipse" ? 5 : d.type == "marker" ? 1 : 4);
        } else if (std::string(type) == "polygon") {
          ++d.polygons;
        }
      }
      qd_end_contents_search();
      qd_open_segment(s.c_str());
      for (const char* option : {"Polygon", "SolidFill", "ArrowDir", "ArrowStyle", "forward arrow", "backward arrow"}) {
        char value[64] = {};
        if (qd_show_one_user_option(option, value, sizeof value)) d.options[option] = value;
      }
      char text[64] = {};
      qd_show_face_pattern(text, sizeof text);
      d.options["face pattern"] = text;
      qd_show_line_pattern(text, sizeof text);
      d.options["line pattern"] = text;
      qd_show_marker_symbol(text, sizeof text);
      d.options["marker symbol"] = text;
      qd_close_segment();
      out.push_back(d);
    }
    return out;
  }

  HWND graph_ = nullptr, container_ = nullptr;
  ScriptedPrompts prompts_;
};

// The points agree with the wanted ones in x and y (to 1e-5).
inline void ExpectPoints(const std::vector<GEPOINT>& got, const std::vector<GEPOINT>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-5) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-5) << what << " point " << i;
  }
}

// Answers the Text dialog from inside its loop: types the text and presses OK
// (or Cancel), noting that it was asked and that the dashed box was on show.
struct TextAnswer {
  TextAnswer(std::string text, bool ok)
      : script({Look([this](HWND) {
                  asked = true;
                  boxShown = mDLShowExistenceOf("?Current/temp", "polygons") == 1;
                }),
                Type(8061, std::move(text)), Press(ok ? IDOK : IDCANCEL)}) {}
  bool asked = false;
  bool boxShown = false;
  DialogScript script;
};

// The lines of the text box whose frame is `key`, and its user options.
struct TextBox {
  std::vector<std::string> lines;
  std::vector<float> ys;
  std::string raw;
  INT4 lineCt = 0, charCt = 0, polygon = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
};
inline TextBox ReadTextBox(INT4 key) {
  TextBox t;
  const std::vector<GEPOINT> frame = mGetObjectPoints(key, 3);
  mGetRectangleCorners(frame, t.left, t.top, t.right, t.bottom);
  mDLOpenSegmentByKey(mDLShowOwnerByKey(key));
  t.lineCt = mShowUserLong("LineCt");
  t.charCt = mShowUserLong("CharCt");
  t.polygon = mShowUserInteger("Polygon");
  for (INT4 i = 1; i <= t.lineCt; ++i) {
    char text[300] = {};
    float x = 0, y = 0, z = 0;
    qd_show_text(i, &x, &y, &z, text, sizeof text);
    t.lines.emplace_back(text);
    t.ys.push_back(y);
  }
  mDLOpenSegment("raw");
  char raw[300] = {};
  float x = 0, y = 0, z = 0;
  qd_show_text(1, &x, &y, &z, raw, sizeof raw);
  t.raw = raw;
  mDLCloseSegment();
  mDLCloseSegment();
  return t;
}

}  // namespace graphtest
