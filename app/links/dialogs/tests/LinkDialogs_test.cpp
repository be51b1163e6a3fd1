// The link dialogs driven by messages from inside their own modal loops, against the
// real link manager and ddepeer serving the other program: the fields read into a
// link by the link rules, the lists and their enabling, Add, Change and Remove in
// the Manage Links list, the single-window form acting on its fields, F1, the
// remembered placements, Get External Data's column texts and the poke dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "../../../../ddelink/tests/dde_peer_support.h"
#include "links/LinkCreation.h"
#include "links/DdePrefs.h"
#include "links/LinkDialogState.h"
#include "links/LinkOwners.h"
#include "links/dialogs/LinkDialogFields.h"
#include "links/dialogs/LinkDialogs.h"
#include "links/tests/dde_test_support.h"
#include "resources/LinkDialogIds.h"
#include "resources/tests/window_steps.h"
#include "test_support.h"

namespace link_dialogs_test {

using dde_peer_support::PeerServer;
using dialogtest::Steps;

constexpr const char* kPeer = "QVXPEERDLG";

// The program's windows as the dialogs see them: a selection, help asked for and an
// initialisation file in memory.
class DialogHost : public dde_test::RecordingHost {
 public:
  // Reports a selection of column 4, row 1. The dialogs take their anchor column from it, which is
  // why the tests expect "4" in that field.
  bool dataSelection(INT4& l, INT4& t, INT4& r, INT4& b) override {
    l = r = left, t = b = 1;
    return true;
  }
  void showHelp(MHWND, UINT4 context) override { help.push_back(context); }
  // A key that was not written reads as an empty string, which stands for no entry in the file.
  std::string iniString(const char* section, const char* key) override {
    return ini[std::string(section) + "|" + key];
  }
  // Entries are stored under "section|key", for example "Position Of Manage Links|bottom", and the
  // tests look them up in that form.
  void iniWrite(const char* section, const char* key, const char* value) override {
    ini[std::string(section) + "|" + key] = value;
  }
  INT4 left = 4;
  std::vector<UINT4> help;
  std::map<std::string, std::string> ini;
};

// Finds a dialog by its caption; "#32770" is the window class of standard Windows dialogs. One
// that is not yet visible counts as absent, so a step does not act on a dialog still being set up.
HWND Dialog(const char* title) {
  const HWND window = FindWindowA("#32770", title);
  return window && IsWindowVisible(window) ? window : nullptr;
}
// Sent, not posted: the command has been handled when this returns, so the caller can check the
// focus or the links on its next line. Commands that open another modal dialog are posted instead.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
void SetText(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }
std::string Text(HWND dialog, int id) {
  char text[600] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
// CB_SETCURSEL does not notify the dialog, so the CBN_SELCHANGE a user's choice would cause is
// sent by hand. Without it the fields would not be enabled and disabled anew.
void ChooseAction(HWND dialog, int index) {
  SendDlgItemMessageA(dialog, IDC_LINK_ACTION, CB_SETCURSEL, index, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_LINK_ACTION, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_LINK_ACTION)));
}
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
LRESULT ListCount(HWND dialog) { return SendDlgItemMessageA(dialog, IDC_LINK_LIST, LB_GETCOUNT, 0, 0); }

class LinkDialogsTest : public dde_test::DdeTest {
 protected:
  // The base fixture goes first, then the recording host takes the program's place. Dialog state
  // and clipboard are cleared so that an earlier test cannot fill this one's fields.
  void SetUp() override {
    dde_test::DdeTest::SetUp();
    mSetDdeHost(&host_);
    mDdeRegisterFormat();
    mLinkDialogState() = LinkDialogState{};
    dde_test::PutLinkOnClipboard("");
  }
  void TearDown() override {
    dde_test::PutLinkOnClipboard("");
    // The hook goes before the state is cleared, because the state holds its handle in f1Hook.
    mRemoveF1Hook();
    mLinkDialogState() = LinkDialogState{};
    dde_test::DdeTest::TearDown();
  }
  // Returns a copy of the link's record. It starts out zeroed, so its fields read 0 if nothing is
  // copied into it.
  static XDATA LinkRecord(const char* topic, const char* item) {
    XDATA copy{};
    dde_test::LinkCopy(kPeer, topic, item, copy);
    return copy;
  }
  DialogHost host_;
};

TEST_F(LinkDialogsTest, ColumnTextsAndTheListsTexts) {
  // The expected values fit a letter counting as the digit 0 in its place: "C5" is 05 and "10A" is
  // 100. Ten characters give -1. "1001" is still converted here; the dialogs refuse it as a column
  // later.
  const struct {
    const char* text;
    INT4 column;
  } cases[] = {{"C5", 5}, {"10A", 100}, {"12", 12}, {"", 0}, {"0", 0}, {"1001", 1001}, {"c1000", 1000},
               {"1234567890", -1}};
  for (const auto& c : cases) EXPECT_EQ(mDdeColumnDigits(c.text), c.column) << c.text;
  EXPECT_EQ(mUpdateMethodFromText("append"), 1);
  EXPECT_EQ(mUpdateMethodFromText(""), 0);
  EXPECT_EQ(mUpdateMethodFromText("Sometimes"), 2);
  // Case does not matter when reading a status: the list shows "Inactive", and "INACTIVE" gives
  // the same 1.
  EXPECT_EQ(mStatusFromText("INACTIVE"), 1);
  EXPECT_EQ(mStatusFromText("Thawing"), 0);
  char text[32];
  EXPECT_EQ(mSelectStatusText(5, text, sizeof text), 0);  // only Active and Inactive have a text here
  ASSERT_EQ(mSelectStatusText(1, text, sizeof text), 1);
  EXPECT_STREQ(text, "Inactive");
}

// Runs one link through Add, Change and Remove from the Manage Links list, while a second link
// that belongs to another worksheet must stay unlisted and untouched.
TEST_F(LinkDialogsTest, ManageLinksAddsChangesAndRemovesTheCurrentWorksheetsLinks) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}, {"Sheet2", "R1C1", "2"}});
  ASSERT_TRUE(peer.ready());
  OpenTitled("Other");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  // A link of another worksheet is not listed.
  ASSERT_NE(DMGR_OpenExternalDataLink(mDdeGetManager(), kPeer, "SHEET2", "R1C1", 1, 1, 0, 0, "", 0, nullptr, 1,
                                      LINK_INACTIVE, 0),
            nullptr);
  mBindLinkToWorksheet(kPeer, "SHEET2", "R1C1", "Other");
  OpenTitled("Prices");
  // A DDE link on the clipboard is application, topic and item, each ended by a null. The nulls
  // are appended as characters because a literal containing them would be cut at the first one.
  dde_test::PutLinkOnClipboard(std::string(kPeer) + '\0' + "Sheet1" + '\0' + "R1C1" + '\0');
  qvxtest::PromptRecorder prompts;
  std::vector<std::string> texts;
  // Filled in by the steps while the modal dialogs run and checked after the loop has ended.
  bool emptyListDisabled = false, addLimit = false, changeLimit = false, commandsOff = false, placingOff = false;
  std::string changeFields;
  Steps steps({
      [&] {
        const HWND d = Dialog("Manage Links");
        // A step returns false while its dialog is not there yet and true once it has done its
        // work.
        if (!d) return false;
        // The list is empty although a link exists already: that one is bound to "Other", and the
        // current worksheet is "Prices".
        emptyListDisabled = ListCount(d) == 0 && !Enabled(d, IDC_LINK_CHANGE) && !Enabled(d, IDC_LINK_REMOVE);
        EXPECT_EQ(Text(d, IDC_LINK_WORKSHEET_TITLE), "Prices");
        // Posted because Add opens a modal dialog of its own: a sent message would not return
        // until that dialog closed, and the step could not end.
        PostMessageA(d, WM_COMMAND, IDC_LINK_ADD, 0);
        return true;
      },
      [&] {
        const HWND a = Dialog("Add New Links");
        if (!a) return false;
        texts = {Text(a, IDC_LINK_APPLICATION), Text(a, IDC_LINK_TOPIC), Text(a, IDC_LINK_ITEM),
                 Text(a, IDC_LINK_ANCHOR_COLUMN), Text(a, IDC_LINK_PRIORITY)};
        addLimit = SendDlgItemMessageA(a, IDC_LINK_APPLICATION, EM_GETLIMITTEXT, 0, 0) == 511;
        // The three actions enable different fields: 1 turns the commands off and leaves the
        // anchor column on, 2 does the reverse and also turns the update method off. Going back to
        // 0 restores the fields the following entries need.
        ChooseAction(a, 1);
        commandsOff = !Enabled(a, IDC_LINK_COMMANDS) && Enabled(a, IDC_LINK_ANCHOR_COLUMN);
        ChooseAction(a, 2);
        placingOff = Enabled(a, IDC_LINK_COMMANDS) && !Enabled(a, IDC_LINK_ANCHOR_COLUMN) &&
                     !Enabled(a, IDC_LINK_UPDATE_METHOD);
        ChooseAction(a, 0);
        SetText(a, IDC_LINK_TOPIC, "");
        Click(a, IDC_LINK_ADD);  // refused: the topic is required
        EXPECT_EQ(GetFocus(), GetDlgItem(a, IDC_LINK_TOPIC));
        SetText(a, IDC_LINK_TOPIC, "Sheet1");
        // The mistakes are put right one after another, so each click reaches the next check. 33
        // is the first priority above the range of 1 to 32.
        SetText(a, IDC_LINK_PRIORITY, "33");
        Click(a, IDC_LINK_ADD);  // refused: priority out of range
        SetText(a, IDC_LINK_ANCHOR_COLUMN, "1001");
        SetText(a, IDC_LINK_PRIORITY, "2");
        Click(a, IDC_LINK_ADD);  // refused: column out of range
        // The column may be typed with its letter; the Change dialog later shows it as the plain
        // number 7.
        SetText(a, IDC_LINK_ANCHOR_COLUMN, "C7");
        SendDlgItemMessageA(a, IDC_LINK_STATUS, CB_SETCURSEL, 1, 0);  // Inactive
        Click(a, IDC_LINK_ADD);
        return true;
      },
      [&] {
        const HWND d = Dialog("Manage Links");
        // Waits until the Add dialog has gone and the list holds the new link. A count of 1 also
        // shows that the link of "Other" is still left out.
        if (!d || Dialog("Add New Links") || ListCount(d) != 1) return false;
        PostMessageA(d, WM_COMMAND, IDC_LINK_CHANGE, 0);
        return true;
      },
      [&] {
        const HWND c = Dialog("Change Links");
        if (!c) return false;
        // The Change dialog takes at most 255 characters for the application, where the Add dialog
        // takes 511.
        changeLimit = SendDlgItemMessageA(c, IDC_LINK_APPLICATION, EM_GETLIMITTEXT, 0, 0) == 255;
        changeFields = Text(c, IDC_LINK_TOPIC) + " " + Text(c, IDC_LINK_ANCHOR_COLUMN) + " " + Text(c, IDC_LINK_PRIORITY);
        SetText(c, IDC_LINK_PRIORITY, "5");
        Click(c, IDC_LINK_CHANGE);
        return true;
      },
      [&] {
        const HWND d = Dialog("Manage Links");
        // The record is read after the Change dialog has closed, when the link has been made
        // again.
        if (!d || Dialog("Change Links")) return false;
        EXPECT_EQ(LinkRecord("SHEET1", "R1C1").Priority, 5);  // re-created under the same names
        PostMessageA(d, WM_COMMAND, IDC_LINK_REMOVE, 0);
        return true;
      },
      [&] {
        const HWND d = Dialog("Manage Links");
        // Waits for the link manager to have dropped the link, then closes the dialog, which ends
        // the modal loop.
        if (!d || DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET1", "R1C1")) return false;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
  });
  // Does not return until the last step has cancelled the dialog; the steps run inside this call.
  EXPECT_EQ(mDdeManageLinks(), 1);
  EXPECT_TRUE(steps.done());
  EXPECT_TRUE(emptyListDisabled);
  // The first three texts come from the clipboard link, "4" from the host's selection, and "0" is
  // the priority the dialog starts with.
  EXPECT_EQ(texts, (std::vector<std::string>{kPeer, "Sheet1", "R1C1", "4", "0"}));
  EXPECT_TRUE(addLimit && changeLimit && commandsOff && placingOff);
  // The topic was typed as "Sheet1" and comes back in capitals, the form in which the link is
  // stored and looked up.
  EXPECT_EQ(changeFields, "SHEET1 7 2");
  // One box for each refused Add, in the order of the clicks; the accepted Add, the Change and the
  // Remove show none.
  ASSERT_EQ(prompts.count(), 3u);
  EXPECT_NE(prompts.prompts()[0].text.find("Topic is required"), std::string::npos);
  EXPECT_NE(prompts.prompts()[1].text.find("Priority must be between 1 and 32"), std::string::npos);
  EXPECT_NE(prompts.prompts()[2].text.find("greater than 1 and less than 1000"), std::string::npos);
  EXPECT_NE(DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET2", "R1C1"), nullptr);  // the other worksheet's
  // The placements of the dialogs were kept under their captions.
  EXPECT_FALSE(host_.ini["Position Of Add New Links|right"].empty());
  EXPECT_FALSE(host_.ini["Position Of Manage Links|bottom"].empty());
}

TEST_F(LinkDialogsTest, TheSingleWindowFormActsOnItsFieldsAndF1AsksForHelp) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}});
  ASSERT_TRUE(peer.ready());
  OpenTitled("Prices");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  // Binding the link to "Prices" is what makes it appear in this worksheet's list.
  ASSERT_EQ(mBindLinkToWorksheet(kPeer, "SHEET1", "R1C1", "Prices"), 1);
  // Anchor column 3 and priority 4 are the values the form must show once the line is selected.
  ASSERT_NE(DMGR_OpenExternalDataLink(mDdeGetManager(), kPeer, "SHEET1", "R1C1", 1, 3, 0, 0, "", 0, nullptr, 4,
                                      LINK_INACTIVE, 1),
            nullptr);
  qvxtest::PromptRecorder prompts;
  std::string shown;
  Steps steps({
      [&] {
        const HWND d = Dialog("Manage Links");
        if (!d || ListCount(d) != 1) return false;
        SendDlgItemMessageA(d, IDC_LINK_LIST, LB_SETCURSEL, 0, 0);
        // Selecting by message sends no notice to the dialog, so the one that fills the fields
        // from the chosen line is sent here.
        SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_LINK_LIST, LBN_SELCHANGE), 0);
        shown = Text(d, IDC_LINK_TOPIC) + " " + Text(d, IDC_LINK_ANCHOR_COLUMN) + " " + Text(d, IDC_LINK_PRIORITY) +
                " " + (Enabled(d, IDC_LINK_COMMANDS) ? "commands" : "no commands");
        // Posted to a control inside the dialog so that the key passes through the message loop as
        // a real one does. A sent key would go straight to the edit control's procedure.
        PostMessageA(GetDlgItem(d, IDC_LINK_ITEM), WM_KEYDOWN, VK_F1, 0);
        return true;
      },
      [&] {
        const HWND d = Dialog("Manage Links");
        // Goes on once the host has recorded the help request, so F1 has been handled before the
        // dialog closes.
        if (!d || host_.help.empty()) return false;
        // Remove acts on the names in the fields: an edited item names no link.
        SetText(d, IDC_LINK_ITEM, "R9C9");
        Click(d, IDC_LINK_REMOVE);
        EXPECT_NE(DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET1", "R1C1"), nullptr);
        // Typed in small letters, the item still names the link stored as R1C1.
        SetText(d, IDC_LINK_ITEM, "r1c1");
        Click(d, IDC_LINK_REMOVE);
        EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET1", "R1C1"), nullptr);
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
  });
  // Opens the template directly, so the test does not depend on Shift and Ctrl being held.
  DialogBoxParamA(GetModuleHandleA(nullptr), "DLG_MANAGELINKS", nullptr, mManageLinksDlgProc, 0);
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(shown, "SHEET1 3 4 no commands");
  EXPECT_EQ(host_.help, std::vector<UINT4>{55381});
  EXPECT_EQ(mLinkDialogState().f1Hook, nullptr);  // removed with the dialog
  // Neither the Remove that named no link nor the one that succeeded shows a box.
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(LinkDialogsTest, PlacementsAreRestoredUnlessNoneOrWhollyOffTheDesktop) {
  // The procedure handles nothing: the test needs a real window with this caption, since the
  // caption names the section the placement is kept in.
  const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "LINKSADD", nullptr,
                                         [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dialog, nullptr);
  RECT start;
  GetWindowRect(dialog, &start);
  const struct {
    const char* left;
    const char* top;
    const char* right;
    const char* bottom;
    bool moves;
  } cases[] = {
      {"0", "0", "0", "0", false},                  // nothing kept
      {"30000", "30000", "30400", "30300", false},  // wholly off the desktop
      {"4294967286", "20", "390", "320", true},     // -10 kept as its unsigned form
  };
  for (const auto& c : cases) {
    // Puts the window back to where it started, so a case that must not move it is not judged by
    // the one before.
    MoveWindow(dialog, start.left, start.top, start.right - start.left, start.bottom - start.top, FALSE);
    // The four edges replace the whole file, so nothing saved by an earlier case remains.
    host_.ini = {{"Position Of Add New Links|left", c.left},
                 {"Position Of Add New Links|top", c.top},
                 {"Position Of Add New Links|right", c.right},
                 {"Position Of Add New Links|bottom", c.bottom}};
    DialogPlacement placement;
    placement.Restore(dialog);
    RECT now;
    GetWindowRect(dialog, &now);
    if (c.moves) {
      // 4294967286 is 2^32 - 10, which reads as -10 in a signed 32-bit number. The width is then
      // 390 - (-10) = 400.
      EXPECT_EQ(now.left, -10);
      EXPECT_EQ(now.top, 20);
      EXPECT_EQ(now.right - now.left, 400);
      placement.Save();
      // Saving writes the negative edge in the same unsigned form in which it was read.
      EXPECT_EQ(host_.ini["Position Of Add New Links|left"], "4294967286");
    } else {
      EXPECT_EQ(now.left, start.left) << c.left;
    }
  }
  DestroyWindow(dialog);
}

TEST_F(LinkDialogsTest, GetExternalDataRefusesColumnsOutsideTheWorksheetAndFillsFromTheClipboard) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1:R2C1", "7\\n8\\n"}});
  ASSERT_TRUE(peer.ready());
  Worksheet* sheet = OpenTitled("Prices");
  dde_test::PutLinkOnClipboard(std::string(kPeer) + '\0' + "Sheet1" + '\0' + "R1C1:R2C1" + '\0');
  qvxtest::PromptRecorder prompts;
  std::string filled;
  bool stayed = false;
  Steps steps({
      [&] {
        const HWND d = Dialog("Get External Data");
        if (!d) return false;
        filled = Text(d, IDC_LINK_APPLICATION) + "|" + Text(d, IDC_LINK_TOPIC) + "|" + Text(d, IDC_LINK_ITEM) + "|" +
                 Text(d, IDC_LINK_ANCHOR_COLUMN);
        // 0 and 1001 lie on either side of the permitted columns. Each OK is refused with a box,
        // and the dialog must still be open with the focus on the column.
        SetText(d, IDC_LINK_ANCHOR_COLUMN, "0");
        Click(d, IDOK);
        SetText(d, IDC_LINK_ANCHOR_COLUMN, "1001");
        Click(d, IDOK);
        stayed = Dialog("Get External Data") != nullptr &&
                 GetFocus() == GetDlgItem(d, IDC_LINK_ANCHOR_COLUMN);
        // A valid column, again with its letter, lets the third OK through and closes the dialog.
        SetText(d, IDC_LINK_ANCHOR_COLUMN, "C5");
        Click(d, IDOK);
        return true;
      },
  });
  EXPECT_EQ(mDdeGetExternalData(), 1);
  EXPECT_TRUE(steps.done());
  // The names come from the clipboard link and the column from the host's selection.
  EXPECT_EQ(filled, std::string(kPeer) + "|Sheet1|R1C1:R2C1|4");
  EXPECT_TRUE(stayed);
  ASSERT_EQ(prompts.count(), 2u);
  for (const auto& p : prompts.prompts()) EXPECT_NE(p.text.find("greater than 1 and less than 1000"), std::string::npos);
  // Anchored at column 5 of the current worksheet (numbers read back with six places).
  EXPECT_EQ(dde_test::CellText(sheet, 5, 1), "7.000000");
  EXPECT_EQ(dde_test::CellText(sheet, 5, 2), "8.000000");
}

TEST_F(LinkDialogsTest, ThePokeDialogSendsEachTimeAndStaysOpen) {
  PeerServer peer(kPeer, {});
  ASSERT_TRUE(peer.ready());
  Worksheet* sheet = OpenTitled("Prices");
  // Column 1 holds the row number and column 2 the row number plus 10, so row 2 reads 2 and 12 and
  // a swapped row or column would show in the peer's log.
  for (INT4 r = 1; r <= 3; ++r) dde_test::SetNumber(sheet, 1, r, r), dde_test::SetNumber(sheet, 2, r, 10 + r);
  Steps steps({
      [&] {
        const HWND d = Dialog("Poke data into a DDE Server");
        if (!d) return false;
        SetText(d, IDC_LINK_APPLICATION, kPeer);
        SetText(d, IDC_LINK_TOPIC, "System");
        SetText(d, IDC_LINK_ITEM, "R1C1");
        SetText(d, IDC_LINK_FROM_ROW, "1");
        SetText(d, IDC_LINK_FROM_COLUMN, "1");
        SetText(d, IDC_LINK_TO_ROW, "2");
        SetText(d, IDC_LINK_TO_COLUMN, "2");
        Click(d, IDOK);
        SetText(d, IDC_LINK_TOPIC, "Sheet9");  // names no worksheet: nothing sent
        Click(d, IDOK);
        SetText(d, IDC_LINK_TOPIC, "System");
        // With the last row left empty only the first row, 1, is sent: this is the second line
        // expected in the log.
        SetText(d, IDC_LINK_TO_ROW, "");
        Click(d, IDOK);
        // Still open after three clicks on OK; Cancel is what closes it and lets
        // mDdeShowPokeDialog return.
        EXPECT_NE(Dialog("Poke data into a DDE Server"), nullptr);
        Click(d, IDCANCEL);
        return true;
      },
  });
  EXPECT_EQ(mDdeShowPokeDialog(), 1);
  EXPECT_TRUE(steps.done());
  // Two lines for three clicks, since the topic Sheet9 sent nothing. Cells are parted by a tab,
  // rows end in a carriage return and line feed, and numbers have six decimal places.
  EXPECT_EQ(peer.LogLines(), (std::vector<std::string>{"poke System R1C1 1.000000\\t11.000000\\r\\n2.000000\\t12.000000\\r\\n",
                                                       "poke System R1C1 1.000000\\t11.000000\\r\\n"}));
}

}  // namespace link_dialogs_test

namespace link_dialogs_test {

// A dialog of the template on the screen without its procedure, for the actions
// that read its fields.
class ModelessDialog {
 public:
  explicit ModelessDialog(const char* templateName)
      : window_(CreateDialogParamA(GetModuleHandleA(nullptr), templateName, nullptr,
                                   [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0)) {}
  ~ModelessDialog() { DestroyWindow(window_); }
  // The destructor destroys the window, so a copy would destroy the same one a second time.
  ModelessDialog(const ModelessDialog&) = delete;
  ModelessDialog& operator=(const ModelessDialog&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

TEST_F(LinkDialogsTest, EveryDialogPathRefusesTheOwnServiceWhileRequestsAreIgnored) {
  OpenTitled("Prices");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  // Turns on the option that ignores external requests; the three paths below must each refuse the
  // program's own service because of it.
  mDdePrefsState().ExternalRequestDDELinkOpt = 1;
  ModelessDialog add("LINKSADD"), get("DLG_GETEXTERNALDATA"), execute("DLG_EXECUTEEXTERNALCOMMAND");
  // The empty dialog procedure does not fill the option lists on opening, so it is done here
  // before the fields are read.
  mFillLinkOptionLists(add.get());
  mFillLinkOptionLists(get.get());
  for (HWND d : {add.get(), get.get(), execute.get()}) {
    // Written in small letters on purpose of the check: the refusal must not depend on case, while
    // the lookups below use the stored capitals.
    SetText(d, IDC_LINK_APPLICATION, "quorvex");
    SetText(d, IDC_LINK_TOPIC, "System");
    SetText(d, IDC_LINK_ITEM, "Topics");
    SetText(d, IDC_LINK_ANCHOR_COLUMN, "1");
    SetText(d, IDC_LINK_PRIORITY, "1");
    SetText(d, IDC_LINK_EXECUTE_COMMAND, "[print c1]");
  }
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mCreateLinkFromDialog(add.get()), 0);
  EXPECT_EQ(mGetExternalDataRequest(get.get()), 0);
  EXPECT_EQ(mDdeExecuteFromDialog(execute.get()), 0);
  // One box for each of the three paths, all with the same reason.
  ASSERT_EQ(prompts.count(), 3u);
  for (const auto& p : prompts.prompts()) EXPECT_NE(p.text.find("Ignore extenal requests"), std::string::npos) << p.text;
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), "QUORVEX", "SYSTEM", "TOPICS"), nullptr);
  EXPECT_EQ(mFindLinkOwner("QUORVEX", "SYSTEM", "TOPICS"), nullptr);  // refused before the owner is written
}

// Calls the action directly on the dialog's fields, first without an application and then with
// one.
TEST_F(LinkDialogsTest, TheExecuteDialogNeedsAnApplicationAndSendsTheCommand) {
  PeerServer peer(kPeer, {});
  ASSERT_TRUE(peer.ready());
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  ModelessDialog execute("DLG_EXECUTEEXTERNALCOMMAND");
  SetText(execute.get(), IDC_LINK_EXECUTE_COMMAND, "[select c1]");
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mDdeExecuteFromDialog(execute.get()), 0);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("Server is required"), std::string::npos);
  // The refusal records the control to be corrected, here the application field.
  EXPECT_EQ(mLinkDialogState().focusTarget, GetDlgItem(execute.get(), IDC_LINK_APPLICATION));
  SetText(execute.get(), IDC_LINK_APPLICATION, kPeer);
  EXPECT_EQ(mDdeExecuteFromDialog(execute.get()), 1);
  EXPECT_EQ(peer.LogLines(), std::vector<std::string>{"execute [select c1]"});
  // Still the one box from the refusal: the command that was sent adds none.
  EXPECT_EQ(prompts.count(), 1u);
}

// A change gives the link a new name that cannot be opened. The old link must then be back with
// its column, priority and status, and the Change dialog must stay open.
TEST_F(LinkDialogsTest, AChangeWhoseNewLinkCannotBeMadeOpensTheOldLinkAgain) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}});
  ASSERT_TRUE(peer.ready());
  OpenTitled("Prices");
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  ASSERT_EQ(mBindLinkToWorksheet(kPeer, "SHEET1", "R1C1", "Prices"), 1);
  // Column 6, priority 3 and inactive are the values looked for at the end; they differ from one
  // another so that a mixed-up field would show.
  ASSERT_NE(DMGR_OpenExternalDataLink(mDdeGetManager(), kPeer, "SHEET1", "R1C1", 1, 6, 0, 0, "", 0, nullptr, 3,
                                      LINK_INACTIVE, 0),
            nullptr);
  qvxtest::PromptRecorder prompts;
  bool stayed = false;
  Steps steps({
      [&] {
        const HWND d = Dialog("Manage Links");
        if (!d || ListCount(d) != 1) return false;
        PostMessageA(d, WM_COMMAND, IDC_LINK_CHANGE, 0);
        return true;
      },
      [&] {
        const HWND c = Dialog("Change Links");
        if (!c) return false;
        SetText(c, IDC_LINK_ITEM, "R9C9");  // the other program has no such item
        Click(c, IDC_LINK_CHANGE);
        // The click was sent, so the failed change is over by now and a dialog that closed itself
        // would no longer be found.
        stayed = Dialog("Change Links") != nullptr;
        PostMessageA(c, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
      [&] {
        const HWND d = Dialog("Manage Links");
        // The list is closed after the Change dialog has gone, so the two modal loops end from the
        // inside out.
        if (!d || Dialog("Change Links")) return false;
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        return true;
      },
  });
  mDdeManageLinks();
  EXPECT_TRUE(steps.done());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET1", "R9C9"), nullptr);
  const XDATA old = LinkRecord("SHEET1", "R1C1");
  EXPECT_EQ(old.AnchorColumn, 6);  // opened again from its record
  EXPECT_EQ(old.Priority, 3);
  EXPECT_EQ(old.Status, LINK_INACTIVE);
  EXPECT_EQ(prompts.count(), 1u);  // the link manager's refusal of the new link
}

}  // namespace link_dialogs_test

namespace link_dialogs_test {

// The single-window form is chosen only with both Shift and Ctrl down.
TEST(LinkDialogKeysTest, ShiftAndCtrlTogetherChooseTheSingleWindowForm) {
  BYTE saved[256];
  ASSERT_TRUE(GetKeyboardState(saved));
  const struct {
    bool shift, ctrl;
    INT4 held;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
  for (const auto& c : cases) {
    BYTE keys[256];
    // Starts from the real key table, so the two keys under test are the ones that change.
    memcpy(keys, saved, sizeof keys);
    // The high bit, 0x80, marks a key as down in this table; 0 marks it as up.
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
    ASSERT_TRUE(SetKeyboardState(keys));
    EXPECT_EQ(mShiftCtrlHeld(), c.held) << c.shift << c.ctrl;
  }
  // Gives the thread its own key table back, so later tests do not see Shift and Ctrl as held.
  SetKeyboardState(saved);
}

}  // namespace link_dialogs_test
