// The graph preferences: loading with their ranges, the page events, colours kept
// as texts, and the two preference dialogs driven from inside their own loops.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GraphLibraryState.h"
#include "GraphPreferences.h"
#include "GraphWindowTable.h"
#include "qvxgraf.h"

namespace {

// These tests follow graph preferences between an initialisation file, the live record the library
// works with and the working copy that the dialogs edit. Two page procedures are driven by event
// number: 0 loads, 5 runs the dialog, 2 copies the working copy to the live record, 1 saves, and
// 3, 4 and 6 discard. A save needs the page's pageChanged flag and a commit first, so tests
// without a dialog set that flag themselves. Both pages share one global state, which the fixture
// resets around every test. The dialog tests answer a modal dialog from a thread timer.
constexpr UINT4 kGraphics = 8000;

// A preference set over an initialisation file of its own, named by this test
// program's string table, installed as the library's host preferences.
class GraphPrefs : public ::testing::Test {
 protected:
  // Any old file of this name is deleted before the set is opened, so each test starts with no
  // stored values. The host record is saved before its fields are replaced, because TearDown puts
  // it back whole.
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Static because gtest builds a new fixture object for each test; the process id keeps apart
    // test programs running at the same time.
    static int serial = 0;
    file_ = std::string(temp) + "qvxgprefs_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++serial) + ".ini";
    DeleteFileA(file_.c_str());
    pref_ = mPREF_Initialize(GetModuleHandleA(nullptr), file_.c_str());
    ASSERT_NE(pref_, nullptr);
    saved_ = mGraphLibraryState().host;
    mGraphLibraryState().host.hPref = pref_;
    mGraphLibraryState().host.hResources = GetModuleHandleA(nullptr);
    mGraphPreferenceState() = GraphPreferenceState{};
  }
  // The host record goes back first, so the library no longer holds pref_ when it is terminated.
  // The two load events come last and therefore read through the restored host.
  void TearDown() override {
    mGraphLibraryState().host = saved_;
    mPREF_Terminate(pref_);
    DeleteFileA(file_.c_str());
    mGraphPreferenceState() = GraphPreferenceState{};
    mDLLGraphicsDriverProc(0, 0, nullptr);  // the library's working values back to the defaults
    mDLLGraphEdDriverProc(0, 0, nullptr);
  }
  // The type tag must match the member of value that is filled. The ASSERT leaves only this
  // helper, so after a failure the calling test still goes on.
  void Put(UINT4 key, INT4 value) {
    PREFDATA data{};
    data.type = PREF_LONG;
    data.value.l = value;
    ASSERT_EQ(mPREF_SetItemValue(pref_, kGraphics, key, &data), PREF_OK) << key;
  }
  void PutReal(UINT4 key, double value) {
    PREFDATA data{};
    data.type = PREF_DOUBLE;
    data.value.d = value;
    ASSERT_EQ(mPREF_SetItemValue(pref_, kGraphics, key, &data), PREF_OK) << key;
  }
  // The text the file holds for the key of section "Graphics" ("" when none).
  std::string Stored(const char* key) {
    // Reads the file directly instead of through pref_, so it shows what a save really wrote. A
    // missing key and an empty value both give "".
    char text[256] = {};
    GetPrivateProfileStringA("Graphics", key, "", text, sizeof text, file_.c_str());
    return text;
  }
  // SetUp leaves the state blank, so a test calls this before it relies on the live or working
  // values.
  void LoadBoth() {
    EXPECT_EQ(mDLLGraphicsDriverProc(0, 0, nullptr), 1);
    EXPECT_EQ(mDLLGraphEdDriverProc(0, 0, nullptr), 1);
  }

  std::string file_;
  // Owned by the fixture: opened in SetUp and terminated in TearDown.
  MHANDLE pref_ = nullptr;
  GETHUNKINFO saved_{};
};

TEST_F(GraphPrefs, AnEmptySetGivesTheDocumentedDefaults) {
  LoadBoth();
  const GRAPHPREFS& p = mGraphPreferenceState().live;
  EXPECT_EQ(p.XAttributePalette, 570);
  EXPECT_EQ(p.YAttributePalette, 175);
  EXPECT_EQ(p.YToolPalette, 45);
  EXPECT_EQ(p.WidthBrushingPalette, 100);
  EXPECT_EQ(p.HeightBrushingPalette, 82);
  EXPECT_FLOAT_EQ(p.MovementThreshold, 0.0125F);
  EXPECT_FLOAT_EQ(p.SelectionProximity, 0.1F);
  EXPECT_EQ(p.GammaCorrection, 1);
  EXPECT_EQ(p.ConfirmCloseAll, 1);
  EXPECT_EQ(p.PromptBeforeClose, 1);
  EXPECT_EQ(p.MaxGraphCt, 15);
  EXPECT_EQ(p.CtBetweenResets, 30);
  EXPECT_EQ(p.GDIRequired, 10);
  EXPECT_FLOAT_EQ(p.MinRealMemoryRequired, 2.0F);
  EXPECT_EQ(p.MetafileFormat, 1);
  EXPECT_EQ(mGetBrushPaletteX(), 3);
  EXPECT_EQ(mGetBrushPaletteY(), 43);
  EXPECT_EQ(mGetMaximumGraphCt(), 15);
  // The working copy starts as the live record.
  EXPECT_EQ(std::memcmp(&mGraphPreferenceState().working, &p, sizeof p), 0);
}

// The rows run in order over one file, and each load reads the value just put there. For example
// 8025 stored as 150 loads as 100, its upper bound, while 8016 stored as 7 loads as 1, its
// default, and not as the nearest bound 2.
TEST_F(GraphPrefs, StoredValuesAreTakenIntoTheirRangesWhenLoaded) {
  // A count of 0 would make the too-many-graphs wait endless; a choice out of
  // range reads as its default; numbers are cut to their bounds.
  struct Case {
    UINT4 key;
    // Doubles hold the whole numbers too, so that one table serves both kinds of key.
    double stored, loaded;
    // Chooses PutReal over Put; the key must be stored in the type it is loaded as.
    bool real;
  } cases[] = {
      {8025, 150, 100, false},  {8025, 0, 1, false},     {8025, -4, 1, false},   {8025, 42, 42, false},
      {8016, 7, 1, false},      {8016, 2, 2, false},     {8017, -1, 0, false},   {8017, 2, 2, false},
      {8026, 0, 1, false},      {8018, 500, 100, false}, {8009, 0, 1, false},    {8027, -3, 0, true},
      {8001, 0.5, 0.05, true},  {8001, -1, 0, true},     {8002, 0, 0.05, true},  {8002, 7, 1, true},
      {8002, 0.3, 0.3, true},
  };
  for (const Case& c : cases) {
    if (c.real) {
      PutReal(c.key, c.stored);
    } else {
      Put(c.key, static_cast<INT4>(c.stored));
    }
    LoadBoth();
    const GRAPHPREFS& p = mGraphPreferenceState().live;
    double got = 0;
    // A key added to the table needs its case here, otherwise got stays 0 whatever was loaded.
    switch (c.key) {
      case 8025: got = p.MaxGraphCt; break;
      case 8016: got = p.PromptBeforeClose; break;
      case 8017: got = p.WhenTooManyGraphs; break;
      case 8026: got = p.CtBetweenResets; break;
      case 8018: got = p.GDIRequired; break;
      case 8009: got = p.WidthBrushingPalette; break;
      case 8027: got = p.MinRealMemoryRequired; break;
      case 8001: got = p.MovementThreshold; break;
      case 8002: got = p.SelectionProximity; break;
    }
    // The tolerance covers fields held as float: 0.3 comes back about 1e-8 away from the double in
    // the table.
    EXPECT_NEAR(got, c.loaded, 1e-6) << c.key << " stored " << c.stored;
  }
  // The library works with what was loaded.
  Put(8025, 150);
  Put(8016, 2);
  LoadBoth();
  EXPECT_EQ(mGetMaximumGraphCt(), 100);
  EXPECT_EQ(mGraphLibraryState().promptBeforeClose, 2);
}

TEST_F(GraphPrefs, SuppressingTheMetafileFormatIsReadButNeverWritten) {
  PREFDATA data{};
  data.type = PREF_BOOL;
  data.value.b = 1;
  ASSERT_EQ(mPREF_SetItemValue(pref_, kGraphics, 8062, &data), PREF_OK);
  LoadBoth();
  EXPECT_EQ(mWriteMetafileFormat(), 0);
  // A null value deletes the key, so if the text is there after the save, the save wrote it.
  WritePrivateProfileStringA("Graphics", "SuppressMetafileFormat", nullptr, file_.c_str());
  // Set by hand in place of a dialog closed with OK; without it the save event would return 0 and
  // prove nothing.
  mGraphPreferenceState().pageChanged[0] = true;
  mDLLGraphicsDriverProc(2, 0, nullptr);
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 1);
  EXPECT_EQ(Stored("SuppressMetafileFormat"), "");
}

TEST_F(GraphPrefs, OnlyAConfirmedAndCommittedPageIsSaved) {
  LoadBoth();
  // A reference to the one global state, so it also sees the blank state assigned further down and
  // what is loaded after it.
  GraphPreferenceState& s = mGraphPreferenceState();
  // Right after loading there is nothing to save.
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 0);
  EXPECT_EQ(Stored("MaxGraphCt"), "");
  // A commit without a confirmed dialog copies the working copy but saves nothing.
  s.working.MaxGraphCt = 40;
  EXPECT_EQ(mDLLGraphicsDriverProc(2, 0, nullptr), 1);
  EXPECT_EQ(s.live.MaxGraphCt, 40);
  EXPECT_EQ(mGetMaximumGraphCt(), 40);
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 0);
  EXPECT_EQ(Stored("MaxGraphCt"), "");
  // A discard returns the working copy to the live record and forgets the change.
  s.working.MaxGraphCt = 7;
  s.pageChanged[0] = true;
  for (UINT4 discard : {3U, 4U, 6U}) {
    // Both values are spoiled again on each turn, since the discard before has already put them
    // right and the next event would pass without doing anything.
    s.working.MaxGraphCt = 7;
    s.pageChanged[0] = true;
    EXPECT_EQ(mDLLGraphicsDriverProc(discard, 0, nullptr), 1);
    EXPECT_EQ(s.working.MaxGraphCt, 40) << discard;
    EXPECT_FALSE(s.pageChanged[0]) << discard;
  }
  // Confirmed, committed, saved: the page's written fields only, once.
  s.working.MaxGraphCt = 20;
  s.working.PrintLinesBlack = 1;
  // This field is loaded but not written by the page's save: 55 never reaches the file, and the
  // reload below gives the default 30.
  s.working.CtBetweenResets = 55;
  s.working.MovementThreshold = 0.04F;  // the editing page's: not written by this page
  s.pageChanged[0] = true;
  EXPECT_EQ(mDLLGraphicsDriverProc(2, 0, nullptr), 1);
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 1);
  EXPECT_EQ(Stored("MaxGraphCt"), "20");
  EXPECT_NE(Stored("PrintLinesBlack"), "");
  EXPECT_EQ(Stored("CtBetweenResets"), "");
  EXPECT_EQ(Stored("GDIRequired"), "");
  EXPECT_EQ(Stored("MinRealMemoryRequired"), "");
  EXPECT_EQ(Stored("MovementThreshold"), "");
  // The save has used up the change, so a second one finds nothing to do.
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 0);
  // What was saved loads back.
  mGraphPreferenceState() = GraphPreferenceState{};
  LoadBoth();
  EXPECT_EQ(s.live.MaxGraphCt, 20);
  EXPECT_EQ(s.live.PrintLinesBlack, 1);
  EXPECT_EQ(s.live.CtBetweenResets, 30);
  // Unknown events do nothing.
  EXPECT_EQ(mDLLGraphicsDriverProc(7, 0, nullptr), 0);
  EXPECT_EQ(mDLLGraphEdDriverProc(99, 0, nullptr), 0);
}

TEST_F(GraphPrefs, TheEditingPageWritesItsOwnFields) {
  LoadBoth();
  GraphPreferenceState& s = mGraphPreferenceState();
  s.working.MovementThreshold = 0.025F;
  s.working.SelectionProximity = 0.5F;
  s.working.XToolPalette = 12;
  s.working.BrushingPaletteVisible = 0;
  s.working.MaxGraphCt = 9;  // the Graphics page's
  // Index 1 belongs to the editing page and index 0 to the Graphics page.
  s.pageChanged[1] = true;
  EXPECT_EQ(mDLLGraphEdDriverProc(2, 0, nullptr), 1);
  EXPECT_EQ(mDLLGraphEdDriverProc(1, 0, nullptr), 1);
  EXPECT_EQ(Stored("XToolPalette"), "12");
  EXPECT_EQ(Stored("MaxGraphCt"), "");
  EXPECT_NEAR(mGraphLibraryState().movementThreshold, 0.025F, 1e-7);
  mGraphPreferenceState() = GraphPreferenceState{};
  LoadBoth();
  EXPECT_NEAR(s.live.MovementThreshold, 0.025, 1e-6);
  EXPECT_NEAR(s.live.SelectionProximity, 0.5, 1e-6);
  EXPECT_EQ(s.live.BrushingPaletteVisible, 0);
}

TEST_F(GraphPrefs, TheEmbeddingServersRecordSetsPromptBeforeClose) {
  LoadBoth();
  GRAPHPREFS record{};
  record.PromptBeforeClose = 2;  // the server never asks to save
  EXPECT_EQ(mGraphInitEmbeddedPref(&record), 2);
  EXPECT_EQ(mGraphPreferenceState().live.PromptBeforeClose, 2);
  EXPECT_EQ(mGraphLibraryState().promptBeforeClose, 2);
  // A discard of the preference window keeps it.
  mDLLGraphicsDriverProc(3, 0, nullptr);
  // A commit copies the working copy over the live record, so the 2 survives only if the working
  // copy holds it as well.
  mDLLGraphicsDriverProc(2, 0, nullptr);
  EXPECT_EQ(mGraphLibraryState().promptBeforeClose, 2);
}

TEST(GraphPrefColors, TextsHoldRedGreenAndBlue) {
  struct Case {
    const char* text;
    // Red is in the low byte, as in a COLORREF: 10, 20, 30 are 0x0A, 0x14, 0x1E and make 0x1E140A.
    UINT4 color;
  } cases[] = {
      {"255,0,0", 0x0000FF},   {"0,128,0", 0x008000},  {"1,2,3", 0x030201},     {" 10 , 20 , 30", 0x1E140A},
      {"", 0xABCDEF},          {"1,2", 0xABCDEF},      {"256,0,0", 0xABCDEF},   {"red", 0xABCDEF},
      {"1,2,3,4", 0xABCDEF},   {"-1,0,0", 0xABCDEF},
  };
  // 0xABCDEF is the fallback, returned whole when the text has too few or too many parts, a part
  // outside 0 to 255, or no numbers.
  for (const Case& c : cases) EXPECT_EQ(mGraphParseColor(c.text, 0xABCDEF), c.color) << '"' << c.text << '"';
  EXPECT_EQ(mGraphFormatColor(0x0000FF), "255,0,0");
  EXPECT_EQ(mGraphFormatColor(0x808080), "128,128,128");
}

TEST_F(GraphPrefs, ColourPreferencesRoundTripAndFallBack) {
  EXPECT_EQ(mGetProfileColor(kGraphics, 8020, 0x008000), 0x008000U);
  mSetProfileColor(kGraphics, 8020, 0x0000FF);
  EXPECT_EQ(Stored("BrushColor"), "255,0,0");
  EXPECT_EQ(mGetProfileColor(kGraphics, 8020, 0x008000), 0x0000FFU);
  // The malformed text is put straight into the file, as if edited by hand; reading it gives the
  // caller's fallback colour.
  WritePrivateProfileStringA("Graphics", "Color16", "12,oops", file_.c_str());
  EXPECT_EQ(mGetProfileColor(kGraphics, 8029, 0x808080), 0x808080U);
}

TEST(GraphPrefMaxGraphs, TheTypedCountIsChecked) {
  const std::string range = "The maximum number of graphs must be an integer between 1 and 100 inclusive.";
  struct Case {
    const char* text;
    INT4 open;
    // Empty when the count is accepted. A count equal to the open graphs passes, as with "5" and 5
    // open, while "3" with 5 open is refused.
    std::string refusal;
  } cases[] = {
      {"0", 0, range}, {"101", 0, range}, {"ten", 0, range}, {"", 0, range},
      {"3", 5, "The number of open graphs is already > 3"}, {"5", 5, ""}, {"100", 0, ""}, {"1", 0, ""},
  };
  for (const Case& c : cases) {
    // Starts at a value that no accepted text gives, so a check that passes without setting it is
    // noticed.
    INT4 value = -1;
    EXPECT_EQ(mGraphCheckMaxGraphCt(c.text, c.open, value), c.refusal) << c.text;
    if (c.refusal.empty()) {
      EXPECT_EQ(value, std::atoi(c.text));
    }
  }
}

// ------------------------------------------------------------------ the dialogs
// The dialog is answered from inside its own loop: a timer of the thread finds it
// and runs the test's steps on it.
struct DialogScript {
  const char* caption;
  // Plain function pointers, so the lambdas cannot capture; what a step reads from the dialog
  // leaves it through static variables.
  std::vector<void (*)(HWND)> steps;
  size_t next = 0;
};
// A timer callback gets no pointer of the caller's, so the running script is reached through this.
// It is null except while RunDialog is at work.
DialogScript* g_script = nullptr;

// Runs at most one step per tick. Until the dialog can take input, the tick returns without
// advancing and the next one tries again.
void CALLBACK RunStep(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = FindWindowA(nullptr, g_script->caption);
  if (!dialog || !IsWindowEnabled(dialog)) return;  // not up yet, or its box is
  if (g_script->next >= g_script->steps.size()) {
    KillTimer(nullptr, id);
    return;
  }
  // The index moves on before the step runs, so a tick arriving from a message loop inside the
  // step would not repeat it.
  g_script->steps[g_script->next++](dialog);
}

// Event 5 does not return until the dialog closes, so the timer must be running first, and the
// script's last step must close the dialog. The timer is killed before g_script is cleared,
// because RunStep reads through it.
INT4 RunDialog(DialogScript& script, INT4 (*page)(UINT4, intptr_t, MHWND*)) {
  g_script = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, 30, &RunStep);
  MHWND owner = nullptr;
  const INT4 result = page(5, 0, &owner);
  KillTimer(nullptr, timer);
  g_script = nullptr;
  return result;
}

// Sends the dialog the command a button would send, without touching the button. That is enough
// for OK and Cancel, which have no check state.
void Press(HWND dialog, int id) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
// Clicks the control itself, so that a check box or radio button changes its state before the
// dialog reads it.
void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// The messages of the library's boxes, answered OK.
struct KeptMessages : GraphPrompts {
  std::vector<std::string> texts;
  // No window opens, so the dialog is not left disabled behind a box and the next tick can go on
  // with the script.
  INT4 message(MHWND, const char* text, const char*, UINT4) override {
    texts.emplace_back(text);
    return IDOK;
  }
};

// A refused OK leaves the dialog open, which is what lets the next step find it. "ten" and "101"
// are each refused with one message, and "20" is then accepted.
TEST_F(GraphPrefs, TheGraphicsDialogRefusesABadCountAndTakesTheControls) {
  LoadBoth();
  KeptMessages boxes;
  mSetGraphPrompts(&boxes);
  DialogScript script{"Graphics Preferences", {}};
  static std::string shownCount;
  static UINT shownPrompt = 0;
  script.steps = {
      [](HWND d) {
        char text[16] = {};
        GetDlgItemTextA(d, 12142, text, sizeof text);
        shownCount = text;
        shownPrompt = IsDlgButtonChecked(d, 12031);
        SetDlgItemTextA(d, 12142, "ten");
        Press(d, IDOK);
      },
      [](HWND d) {
        SetDlgItemTextA(d, 12142, "101");
        Press(d, IDOK);
      },
      [](HWND d) {
        SetDlgItemTextA(d, 12142, "20");
        Click(d, 12032);
        Click(d, 12034);
        Click(d, 12038);
        Click(d, 12040);  // gamma correction off
        Press(d, IDOK);
      },
  };
  const INT4 result = RunDialog(script, &mDLLGraphicsDriverProc);
  // Put back before the ASSERT below, which may leave the test early, because boxes lives on this
  // stack frame.
  mSetGraphPrompts(nullptr);
  ASSERT_EQ(result, 1) << "the dialog template must be in the test program's resources";
  EXPECT_EQ(shownCount, "15");
  EXPECT_EQ(shownPrompt, static_cast<UINT>(BST_CHECKED));
  const std::string range = "The maximum number of graphs must be an integer between 1 and 100 inclusive.";
  EXPECT_EQ(boxes.texts, (std::vector<std::string>{range, range}));
  const GraphPreferenceState& s = mGraphPreferenceState();
  EXPECT_EQ(s.working.MaxGraphCt, 20);
  EXPECT_EQ(s.working.PromptBeforeClose, 2);
  EXPECT_EQ(s.working.WhenTooManyGraphs, 1);
  EXPECT_EQ(s.working.PrintLinesBlack, 1);
  EXPECT_EQ(s.working.GammaCorrection, 0);
  EXPECT_EQ(s.live.MaxGraphCt, 15);  // until the change is committed
  EXPECT_TRUE(s.pageChanged[0]);
  EXPECT_EQ(mDLLGraphicsDriverProc(2, 0, nullptr), 1);
  EXPECT_EQ(mGetMaximumGraphCt(), 20);
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 1);
  EXPECT_EQ(Stored("MaxGraphCt"), "20");
  EXPECT_EQ(Stored("PromptBeforeClose"), "2");
}

TEST_F(GraphPrefs, TheGraphicsDialogCancelledChangesNothing) {
  LoadBoth();
  DialogScript script{"Graphics Preferences", {}};
  script.steps = {[](HWND d) {
    SetDlgItemTextA(d, 12142, "50");
    Press(d, IDCANCEL);
  }};
  EXPECT_EQ(RunDialog(script, &mDLLGraphicsDriverProc), 0);
  EXPECT_EQ(mGraphPreferenceState().working.MaxGraphCt, 15);
  EXPECT_FALSE(mGraphPreferenceState().pageChanged[0]);
  // The commit runs as it would after OK, but with the page's flag unset the save that follows
  // still writes nothing.
  mDLLGraphicsDriverProc(2, 0, nullptr);
  EXPECT_EQ(mDLLGraphicsDriverProc(1, 0, nullptr), 0);
}

TEST_F(GraphPrefs, TheEditingDialogTakesItsNumbersIntoRange) {
  LoadBoth();
  DialogScript script{"Graphics Editing Preferences", {}};
  static std::string shownProximity, shownThreshold;
  script.steps = {[](HWND d) {
    char text[32] = {};
    GetDlgItemTextA(d, 12044, text, sizeof text);
    shownProximity = text;
    GetDlgItemTextA(d, 12045, text, sizeof text);
    shownThreshold = text;
    SetDlgItemTextA(d, 12044, "0.25");
    SetDlgItemTextA(d, 12045, "0.2");  // above the movement threshold's 0.05
    Click(d, 12042);
    Press(d, IDOK);
  }};
  EXPECT_EQ(RunDialog(script, &mDLLGraphEdDriverProc), 1);
  EXPECT_EQ(shownProximity, "0.1");
  // The float is shown as the short decimal a user would type, without the extra digits of its
  // binary value.
  EXPECT_EQ(shownThreshold, "0.0125");
  const GraphPreferenceState& s = mGraphPreferenceState();
  EXPECT_FLOAT_EQ(s.working.SelectionProximity, 0.25F);
  EXPECT_FLOAT_EQ(s.working.MovementThreshold, 0.05F);
  EXPECT_EQ(s.working.RetainToolAfterDrawing, 1);
  EXPECT_TRUE(s.pageChanged[1]);
}

}  // namespace
