// Notices that can be switched off: the key each writes on OK with the box checked
// or not, nothing on Cancel, and the dialog procedure driven on a real dialog.
// Expected keys and values are those of the notices' table.
#include "files/ui/Notices.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "files/ui/TextFileWindows.h"
#include "qvxservice.h"
#include "test_support.h"

namespace notices_test {

// Runs the notices with the INI writer replaced by a recorder, so that what an answer stores can
// be compared as plain strings in the order written. The same recorder serves three routes: the
// answer function called directly, the message box form with scripted replies, and the dialog
// procedure driven by messages on a window built from an in-memory template. Each test installs
// its recorder before the first answer, because writes go to whichever service is installed at
// that moment.
class RecordingIni final : public TextFileWindows {
 public:
  void iniWriteString(const char* section, const char* key, const char* value) override {
    writes.push_back(std::string(section) + "/" + key + "=" + value);
  }
  std::vector<std::string> writes;
};

TEST(Notices, OkWritesTheKeyForTheBoxAndCancelWritesNothing) {
  const struct {
    const char* name;
    const char* checked;
    const char* unchecked;
  } cases[] = {
      {"QVX10_FILTERMSG", "General/ShowQvx10Msg=No", "General/ShowQvx10Msg=Yes"},
      {"QVX11_FILTERMSG", "General/ShowQvx11Msg=No", "General/ShowQvx11Msg=Yes"},
      {"ADDDATATOFILE", "General/ShowAddDataMsg=0", "General/ShowAddDataMsg=1"},
      {"ADDGRAPHTOFILE", "General/ShowAddGraphMsg=0", "General/ShowAddGraphMsg=1"},
  };
  for (const auto& c : cases) {
    // A fresh recorder for each notice keeps its two expected entries apart from those of the
    // notices before it.
    RecordingIni ini;
    ServiceOverride<TextFileWindows> use(mTextFileWindows, mSetTextFileWindows, ini);
    const NoticeInfo* notice = mFindNotice(c.name);
    ASSERT_NE(notice, nullptr) << c.name;
    // The flags are OK, then the box. The two OK calls write the checked value and then the
    // unchecked one; Cancel with the box checked must leave no third entry.
    EXPECT_EQ(mNoticeAnswer(*notice, true, true), 1);
    EXPECT_EQ(mNoticeAnswer(*notice, true, false), 1);
    EXPECT_EQ(mNoticeAnswer(*notice, false, true), 2);
    EXPECT_EQ(ini.writes, (std::vector<std::string>{c.checked, c.unchecked})) << c.name;
  }
  EXPECT_EQ(mFindNotice("NOSUCHNOTICE"), nullptr);
  EXPECT_STREQ(mFindNotice("ADDGRAPHTOFILE")->dialog, "ADDDATATOFILE");  // the data notice's template
}

TEST(Notices, TheBoxFormAsksAndKeepsTheNoticeOnWithOk) {
  RecordingIni ini;
  ServiceOverride<TextFileWindows> use(mTextFileWindows, mSetTextFileWindows, ini);
  qvxtest::PromptRecorder boxes;
  boxes.Answer(IDOK);
  boxes.Answer(IDCANCEL);
  EXPECT_EQ(mShowNotice("ADDDATATOFILE"), 1);
  EXPECT_EQ(mShowNotice("ADDDATATOFILE"), 2);
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.last().text, "A copy of the content of this file will be added to the current project.");
  // This form has no box to check, so OK stores the unchecked value 1, and the cancelled second
  // call adds nothing.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"General/ShowAddDataMsg=1"}));
}

// A dialog of OK, Cancel and the check box, made in memory.
class NoticeDialog {
 public:
  explicit NoticeDialog(const char* name) {
    words_.assign(64, 0);
    Build();
    // The dialog is modeless, so the call returns with the window open for the test to drive. The
    // name reaches the procedure as the lParam of WM_INITDIALOG during creation.
    dialog_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words_.data()),
                                         nullptr, mNoticeDlgProc, reinterpret_cast<LPARAM>(name));
  }
  ~NoticeDialog() {
    if (dialog_) DestroyWindow(dialog_);
  }
  HWND get() const { return dialog_; }

 private:
  // DLGTEMPLATE with three DLGITEMTEMPLATEs (button class 0x0080), no menu, class or title.
  void Build() {
    std::vector<WORD> t;
    auto dword = [&t](DWORD d) {
      t.push_back(LOWORD(d));
      t.push_back(HIWORD(d));
    };
    // Without WS_VISIBLE the window stays hidden, and without DS_SETFONT no font fields may follow
    // the title.
    dword(WS_POPUP | DS_MODALFRAME);
    dword(0);
    // This count must match the items appended below.
    t.push_back(3);
    for (WORD w : {0, 0, 200, 80}) t.push_back(w);
    t.push_back(0);
    t.push_back(0);
    t.push_back(0);
    const struct {
      DWORD style;
      WORD id;
    } items[] = {{WS_CHILD | BS_DEFPUSHBUTTON, IDOK}, {WS_CHILD | BS_PUSHBUTTON, IDCANCEL},
                 {WS_CHILD | BS_AUTOCHECKBOX, static_cast<WORD>(kNoticeCheckBox)}};
    for (const auto& item : items) {
      // The header takes 12 words and each item 13, so the items start at words 0 + 12, 26 and 40,
      // with a pad word before the second and third.
      if (t.size() % 2) t.push_back(0);  // DWORD alignment
      dword(item.style);
      dword(0);
      for (WORD w : {10, 10, 50, 14}) t.push_back(w);
      t.push_back(item.id);
      // 0xFFFF marks the next word as a predefined class atom rather than the start of a class
      // name.
      t.push_back(0xFFFF);
      t.push_back(0x0080);
      t.push_back(0);
      t.push_back(0);
    }
    words_ = t;
  }
  std::vector<WORD> words_;
  HWND dialog_ = nullptr;
};

TEST(Notices, TheDialogStartsUncheckedAndOkKeepsTheBoxsChoice) {
  RecordingIni ini;
  ServiceOverride<TextFileWindows> use(mTextFileWindows, mSetTextFileWindows, ini);
  {
    NoticeDialog dialog("QVX10_FILTERMSG");
    ASSERT_NE(dialog.get(), nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog.get(), kNoticeCheckBox), static_cast<UINT>(BST_UNCHECKED));
    CheckDlgButton(dialog.get(), kNoticeCheckBox, BST_CHECKED);
    // SendMessageA returns after the procedure has handled the click, so the write is recorded
    // before the dialog is destroyed.
    SendMessageA(dialog.get(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  {
    NoticeDialog dialog("unknown");  // keeps the notice of the previous dialog
    ASSERT_NE(dialog.get(), nullptr);
    CheckDlgButton(dialog.get(), kNoticeCheckBox, BST_CHECKED);
    SendMessageA(dialog.get(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  {
    NoticeDialog dialog("ADDGRAPHTOFILE");
    ASSERT_NE(dialog.get(), nullptr);
    SendMessageA(dialog.get(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  // Three dialogs leave two entries: the cancelled one wrote nothing despite its checked box, and
  // the untouched box of the last gives 1.
  EXPECT_EQ(ini.writes, (std::vector<std::string>{"General/ShowQvx10Msg=No", "General/ShowAddGraphMsg=1"}));
}

}  // namespace notices_test
