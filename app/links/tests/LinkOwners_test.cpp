// The link-to-worksheet table on real worksheets and real links (ddepeer serving
// the other program and the program's own service name): binding, a new title, a
// project save and a Data window destroyed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../../../ddelink/tests/dde_peer_support.h"
#include "interp/RunTimeErrors.h"
#include "links/DdeBinding.h"
#include "links/DdePrefs.h"
#include "links/LinkOwners.h"
#include "qvxservice.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace link_owners_test {

using dde_peer_support::PeerServer;

// The project named as a test chooses.
class ProjectNamed : public LinkSourceNames {
 public:
  explicit ProjectNamed(std::string project) : project_(std::move(project)) {}
  // An empty name stands for the project loaded now, so with Proj the rest "Sales" becomes
  // "[Proj]Sales"; a name that is given is kept.
  std::string topic(const std::string& name, const std::string& rest) override {
    return "[" + (name.empty() ? project_ : name) + "]" + rest;
  }

 private:
  std::string project_;
};

class LinkOwnersTest : public wstest::WorksheetTest {
 protected:
  // The binding, the owner table and the preferences belong to the whole program and outlast a
  // test, so each test starts by clearing them.
  void SetUp() override {
    wstest::WorksheetTest::SetUp();
    mDdeResetBinding();
    mLinkOwnerTable().entries.clear();
    mDdePrefsState() = DDEPREFS{};
  }
  // Links and owner entries go before the base fixture takes its worksheets down.
  void TearDown() override {
    mDdeResetBinding();
    mLinkOwnerTable().entries.clear();
    wstest::WorksheetTest::TearDown();
  }
  // Opens the link (inactive, so no value is requested) and binds it to the owner.
  MHANDLE OpenLink(const char* application, const char* topic, const char* item, const char* owner) {
    // The link manager knows the link and the owner table knows its worksheet, so both calls are
    // needed for a link that follows its worksheet.
    MHANDLE hLink = DMGR_OpenExternalDataLink(mDdeGetManager(), application, topic, item, 1, 1, 1, 1, "", 0,
                                              nullptr, 1, LINK_INACTIVE, 0);
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; the test
    // goes on after a failure here.
    EXPECT_NE(hLink, nullptr) << topic << " error " << DMGR_GetLastError();
    EXPECT_EQ(mBindLinkToWorksheet(application, topic, item, owner), 1);
    return hLink;
  }
  static MHANDLE Lookup(const char* application, const char* topic, const char* item) {
    return DMGR_LookupLink(mDdeGetManager(), application, topic, item);
  }
  // The marker keeps a missing entry apart from an owner whose title is empty.
  static std::string OwnerOf(const char* application, const char* topic, const char* item) {
    const LINKOWNER* owner = mFindLinkOwner(application, topic, item);
    return owner ? owner->ownerTitle : "<none>";
  }
};

TEST_F(LinkOwnersTest, KeysOfDifferentTriplesNeverMeet) {
  // Simply joined, both triples would read ABCD, so the key has to keep the borders between the
  // names.
  EXPECT_NE(mLinkOwnerKey("AB", "C", "D"), mLinkOwnerKey("A", "BC", "D"));
  EXPECT_EQ(mLinkOwnerKey("excel", "sheet1", "r1c1"), mLinkOwnerKey("EXCEL", "SHEET1", "R1C1"));
  const std::string t255(255, 'x');
  // Two names of 255 characters and the four of the item make 514 already. An empty key is the
  // refusal, not a shortened key that could match another link.
  EXPECT_EQ(mLinkOwnerKey(t255.c_str(), t255.c_str(), "R1C1"), "");  // past 511 characters
}

TEST_F(LinkOwnersTest, BindingTwiceChangesNothingAndAnotherOwnerTakesOver) {
  Open();
  const std::string first = mGetCurrentWorksheetTitle();
  EXPECT_EQ(mBindLinkToCurrentWorksheet("EXCEL", "SHEET1", "R1C1", nullptr), 1);
  // This is a copy and not a pointer, so the later bindings cannot change what they are compared
  // with.
  const LINKOWNER before = *mFindLinkOwner("EXCEL", "SHEET1", "R1C1");
  EXPECT_EQ(before.ownerTitle, first);
  EXPECT_EQ(before.worksheetHandle, mCGetCurrentWorksheetHandle());
  EXPECT_EQ(mBindLinkToWorksheet("excel", "sheet1", "r1c1", first.c_str()), 1);
  EXPECT_EQ(mLinkOwnerTable().entries.size(), 1u);
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R1C1")->worksheetHandle, before.worksheetHandle);
  EXPECT_EQ(mBindLinkToWorksheet("EXCEL", "SHEET1", "R1C1", "Other"), 1);
  EXPECT_EQ(OwnerOf("EXCEL", "SHEET1", "R1C1"), "Other");
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R1C1")->worksheetHandle, nullptr);  // no open worksheet has it
  // Unbinding finds the entry in any letter case, as binding does.
  mDdeUnbindLink("Excel", "Sheet1", "R1C1");
  EXPECT_EQ(mFindLinkOwner("EXCEL", "SHEET1", "R1C1"), nullptr);
}

TEST_F(LinkOwnersTest, NewTitleProjectSaveAndDestroyedWindowKeepLinksInStep) {
  // The program's own name is served with a topic for each stage the first worksheet goes through,
  // since a link that moves has to find its new topic there.
  PeerServer own("QUORVEX", {{"[Untitled]Worksheet 1", "R1C1", "5"},
                             {"[Untitled]Sales", "R1C1", "6"},
                             {"[Proj]Sales", "R1C1", "7"},
                             {"System", "Topics", "x"}});
  PeerServer other("QVXPEERW", {{"Sheet1", "R1C1", "1"}});
  ASSERT_TRUE(own.ready() && other.ready());
  qvxtest::PromptRecorder prompts;
  // OpenLink takes the manager from mDdeGetManager, so it has to be loaded before the first link
  // is opened.
  ASSERT_EQ(mDdeEnsureLoaded(), 1);

  Open();
  const MHWND first = mCGetCurrentWorksheetHandle();
  const std::string firstTitle = mGetCurrentWorksheetTitle();
  ASSERT_EQ(firstTitle, "Worksheet 1");
  Open();
  const MHWND second = mCGetCurrentWorksheetHandle();
  const std::string secondTitle = mGetCurrentWorksheetTitle();

  const MHANDLE l1 = OpenLink("QVXPEERW", "SHEET1", "R1C1", "Worksheet 1");
  // The source of this link is the first worksheet, but its owner is the second. Renaming the
  // first must therefore change its topic and leave its owner alone.
  OpenLink("QUORVEX", "[UNTITLED]WORKSHEET 1", "R1C1", secondTitle.c_str());
  // This topic names no worksheet, so neither a new title nor a project save may touch the link.
  const MHANDLE l3 = OpenLink("QUORVEX", "SYSTEM", "TOPICS", secondTitle.c_str());

  // Worksheet 1 is saved under the title Sales.
  ASSERT_EQ(mCMakeWorksheetCurrent(first), MTRUE);
  ASSERT_EQ(std::string(mGetCurrentWorksheetTitle()), "Worksheet 1");
  // The title goes to the current worksheet, and the second one was current after the last Open.
  // The links are told afterwards, with the new title first and the old one second.
  mSetCurrentWorksheetTitle("Sales");
  mLinksWorksheetRenamed("Sales", "Worksheet 1");
  EXPECT_EQ(Lookup("QVXPEERW", "SHEET1", "R1C1"), l1);  // re-owned in place, not reopened
  EXPECT_EQ(OwnerOf("QVXPEERW", "SHEET1", "R1C1"), "Sales");
  EXPECT_EQ(Lookup("QUORVEX", "[UNTITLED]WORKSHEET 1", "R1C1"), nullptr);
  EXPECT_NE(Lookup("QUORVEX", "[UNTITLED]SALES", "R1C1"), nullptr);
  EXPECT_EQ(OwnerOf("QUORVEX", "[UNTITLED]SALES", "R1C1"), secondTitle);
  EXPECT_EQ(Lookup("QUORVEX", "SYSTEM", "TOPICS"), l3);
  EXPECT_EQ(OwnerOf("QUORVEX", "SYSTEM", "TOPICS"), secondTitle);
  // A moved link replaces its old entry; a leftover under the old topic would make four.
  EXPECT_EQ(mLinkOwnerTable().entries.size(), 3u);

  // The project is saved as Proj: only the link to the own server's worksheet moves.
  ProjectNamed proj("Proj");
  {
    // The other project name is in force for this block only, around the save itself.
    ServiceOverride<LinkSourceNames> names(mLinkSourceNames, mSetLinkSourceNames, proj);
    mLinksProjectSaved();
  }
  EXPECT_EQ(Lookup("QUORVEX", "[UNTITLED]SALES", "R1C1"), nullptr);
  EXPECT_NE(Lookup("QUORVEX", "[PROJ]SALES", "R1C1"), nullptr);
  EXPECT_EQ(Lookup("QUORVEX", "SYSTEM", "TOPICS"), l3);
  EXPECT_EQ(Lookup("QVXPEERW", "SHEET1", "R1C1"), l1);

  // The second worksheet's Data window goes: exactly its two links close.
  mCloseWorksheetLinks(second);
  // Links close by owner and not by source: this one goes although the worksheet it reads from is
  // still open.
  EXPECT_EQ(Lookup("QUORVEX", "[PROJ]SALES", "R1C1"), nullptr);
  EXPECT_EQ(Lookup("QUORVEX", "SYSTEM", "TOPICS"), nullptr);
  EXPECT_EQ(Lookup("QVXPEERW", "SHEET1", "R1C1"), l1);
  EXPECT_EQ(mLinkOwnerTable().entries.size(), 1u);
  // Moving and closing links asks the user nothing and reports no error.
  EXPECT_EQ(prompts.count(), 0u);
}

}  // namespace link_owners_test
