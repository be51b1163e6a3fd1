// Client links saved with worksheet files and opened again when the file is read,
// against the real link manager and ddepeer serving the other program: which links
// each worksheet file keeps, the binary format's records, the reopening with its
// question, the checks of damaged records and the own server's links re-topicked.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../../../ddelink/tests/dde_peer_support.h"
#include "links/DdeServices.h"
#include "links/LinkOwners.h"
#include "links/SavedLinks.h"
#include "links/tests/dde_test_support.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorksheetLinks.h"
#include "worksheet/tests/worksheet_storage_test_support.h"

namespace saved_links_test {

using dde_peer_support::PeerServer;
using storetest::LoadFromFile;
using storetest::RecordTypes;
using storetest::SaveToFile;
using storetest::TempFile;

constexpr const char* kPeer = "QVXPEERSAVE";
constexpr INT4 kYes = 6, kNo = 7;

// The worksheet files reach the saved links as the program's adapter connects them.
class FileLinks final : public WorksheetLinks {
 public:
  INT4 beginSavingLinks(INT4 size) override { return mBeginSavingLinks(size); }
  MBOOL popSavedLink(void* buffer, INT4 size) override { return mPopSavedLink(buffer, size) ? MTRUE : MFALSE; }
  void makePendingLinkStack() override { mMakePendingLinkStack(); }
  void pushPendingLink(const void* record, INT4 size) override { mPushPendingLink(record, size); }
};

// The project loaded now, as the test names it.
class ProjectNamed : public LinkSourceNames {
 public:
  std::string topic(const std::string& name, const std::string& rest) override {
    return "[" + (name.empty() ? std::string("Budget") : name) + "]" + rest;
  }
};

class SavedLinksTest : public dde_test::DdeTest {
 protected:
  void SetUp() override {
    dde_test::DdeTest::SetUp();
    mSavedLinksState() = SavedLinksState{};
  }
  void TearDown() override {
    mSavedLinksState() = SavedLinksState{};
    dde_test::DdeTest::TearDown();
  }
  // Opens the link inactive (nothing requested) owned by the worksheet of the title.
  static void OpenLink(const char* application, const char* topic, const char* item, const char* owner) {
    EXPECT_NE(DMGR_OpenExternalDataLink(mDdeGetManager(), application, topic, item, 1, 1, 0, 0, "", 0,
                                        mDdeLinkDataCallback, 1, LINK_INACTIVE, 0),
              nullptr)
        << item << " error " << DMGR_GetLastError();
    EXPECT_EQ(mBindLinkToWorksheet(application, topic, item, owner), 1);
  }
  static INT4 StatusOf(const char* application, const char* topic, const char* item) {
    MHANDLE hLink = DMGR_LookupLink(mDdeGetManager(), application, topic, item);
    const XDATA* record = hLink ? DMGR_LockLink(hLink) : nullptr;
    if (!record) return -1;
    const INT4 status = record->Status;
    DMGR_UnlockLink(hLink);
    return status;
  }
  static std::string OwnerOf(const char* application, const char* topic, const char* item) {
    const LINKOWNER* owner = mFindLinkOwner(application, topic, item);
    return owner ? owner->ownerTitle : "<none>";
  }
  static size_t LinkRecords(const TempFile& file) {
    const std::vector<INT4> types = RecordTypes(file);
    return static_cast<size_t>(std::count(types.begin(), types.end(), 18));
  }
  // A saved record as the worksheet writer keeps it.
  static XDATA Record(const char* application, const char* topic, const char* item, INT4 status,
                      const char* owner) {
    XDATA x{};
    strcpy(x.Application, application);
    strcpy(x.Topic, topic);
    strcpy(x.Item, item);
    x.AnchorRow = 1;
    x.AnchorColumn = 2;
    x.Priority = 1;
    x.Status = status;
    strcpy(x.HostArea, owner);
    return x;
  }
  FileLinks fileLinks_;
};

TEST_F(SavedLinksTest, EachWorksheetFileKeepsTheLinksItOwns) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}, {"Sheet2", "R1C1", "2"}, {"Sheet3", "R1C1", "3"}});
  ASSERT_TRUE(peer.ready());
  ServiceOverride<WorksheetLinks> files(mWorksheetLinks, mSetWorksheetLinks, fileLinks_);
  qvxtest::PromptRecorder prompts;
  EXPECT_EQ(mBeginSavingLinks(sizeof(XDATA)), 0);  // no link manager yet
  ASSERT_EQ(mDdeEnsureLoaded(), 1);

  Worksheet* empty = OpenTitled("Empty");
  Worksheet* stock = OpenTitled("Stock");
  Worksheet* prices = OpenTitled("Prices");
  OpenLink(kPeer, "SHEET1", "R1C1", "Prices");
  OpenLink(kPeer, "SHEET2", "R1C1", "prices");  // titles compared without regard to case
  OpenLink(kPeer, "SHEET3", "R1C1", "Stock");
  EXPECT_EQ(mBeginSavingLinks(sizeof(XDATA) - 1), 0);

  TempFile emptyFile, stockFile, pricesFile;
  ASSERT_EQ(SaveToFile(empty, emptyFile), 0);
  ASSERT_EQ(SaveToFile(stock, stockFile), 0);
  ASSERT_EQ(SaveToFile(prices, pricesFile), 0);
  EXPECT_EQ(LinkRecords(emptyFile), 0u);
  EXPECT_EQ(LinkRecords(stockFile), 1u);
  EXPECT_EQ(LinkRecords(pricesFile), 2u);

  // The records handed out carry their owner's title; the count runs down to 0.
  ASSERT_EQ(mBeginSavingLinks(sizeof(XDATA)), 3);
  std::vector<std::string> owners;
  XDATA buffer;
  while (mPopSavedLink(&buffer, sizeof buffer)) owners.push_back(buffer.HostArea);
  std::sort(owners.begin(), owners.end());
  EXPECT_EQ(owners, (std::vector<std::string>{"Prices", "Stock", "prices"}));
  EXPECT_EQ(mSavedLinksState().count, 0);

  // The binary format's records: blanks after the record, no owner title.
  ASSERT_EQ(mBeginSavingLinksF(static_cast<INT4>(sizeof(XDATA))), 3);
  std::vector<char> padded(sizeof(XDATA) + 8, 'x');
  ASSERT_EQ(mPopSavedLinkF(FSTRING{padded.data(), static_cast<INT4>(padded.size())},
                           static_cast<INT4>(padded.size()), static_cast<INT4>(sizeof(XDATA))),
            1);
  const XDATA& binary = *reinterpret_cast<const XDATA*>(padded.data());
  EXPECT_STREQ(binary.Application, kPeer);
  EXPECT_EQ(binary.HostArea[0], '\0');
  EXPECT_EQ(std::string(padded.end() - 8, padded.end()), std::string(8, ' '));
  EXPECT_EQ(mEndSavingLinks(), 1);
  EXPECT_EQ(mSavedLinksState().count, 0);
  EXPECT_EQ(mPopSavedLinkF(FSTRING{padded.data(), static_cast<INT4>(padded.size())},
                           static_cast<INT4>(padded.size()), static_cast<INT4>(sizeof(XDATA))),
            0);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST_F(SavedLinksTest, ThreeSavedLinksAreOpenedAgainOnceInTheirWorksheet) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}, {"Sheet2", "R1C1", "2"}, {"Sheet3", "R1C1", "3"}});
  ASSERT_TRUE(peer.ready());
  ServiceOverride<WorksheetLinks> files(mWorksheetLinks, mSetWorksheetLinks, fileLinks_);
  qvxtest::PromptRecorder prompts;
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  Worksheet* prices = OpenTitled("Prices");
  for (const char* topic : {"SHEET1", "SHEET2", "SHEET3"}) OpenLink(kPeer, topic, "R1C1", "Prices");
  TempFile file;
  ASSERT_EQ(SaveToFile(prices, file), 0);

  // The program starts afresh (no link open) and reads the file into a worksheet
  // of that title; another worksheet is current when the links are opened.
  DMGR_Restart(mDdeGetManager());
  mLinkOwnerTable().entries.clear();
  prices->mSetWorksheetTitle("Old prices");
  Worksheet* copy = OpenTitled("Prices");
  ASSERT_EQ(LoadFromFile(copy, file), 0);
  EXPECT_EQ(mSavedLinksState().pending.size(), 3u);
  OpenTitled("Elsewhere");
  EXPECT_EQ(mReopenSavedLinks(), 3);
  EXPECT_EQ(mReopenSavedLinks(), 0);
  for (const char* topic : {"SHEET1", "SHEET2", "SHEET3"}) {
    EXPECT_EQ(StatusOf(kPeer, topic, "R1C1"), LINK_INACTIVE) << topic;
    EXPECT_EQ(OwnerOf(kPeer, topic, "R1C1"), "Prices") << topic;
  }
  EXPECT_STREQ(mGetCurrentWorksheetTitle(), "Elsewhere");
  EXPECT_EQ(prompts.count(), 0u);  // inactive links: nothing to ask
}

// Records as they come from files: one saved Active, one Disconnected, one of the
// program's own server saved under another project, one whose server is absent,
// and two damaged ones.
TEST_F(SavedLinksTest, ReopeningAsksOnceChecksRecordsAndSkipsALinkThatCannotOpen) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}, {"Sheet2", "R1C1", "2"}});
  PeerServer own("QUORVEX", {{"[Budget]Sales", "R1C1", "7"}, {"System", "Topics", "x"}});
  ASSERT_TRUE(peer.ready() && own.ready());
  ProjectNamed budget;
  ServiceOverride<LinkSourceNames> names(mLinkSourceNames, mSetLinkSourceNames, budget);
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  OpenTitled("Sales");

  XDATA damagedTopic = Record(kPeer, "SHEET1", "R9C9", LINK_ACTIVE, "Sales");
  memset(damagedTopic.Topic, 'T', sizeof damagedTopic.Topic);  // no terminator
  XDATA damagedPriority = Record(kPeer, "SHEET1", "R8C8", LINK_ACTIVE, "Sales");
  damagedPriority.Priority = 40;
  const XDATA records[] = {
      Record(kPeer, "SHEET1", "R1C1", LINK_ACTIVE, "Sales"),
      Record("QVXABSENTSERVER", "SHEET1", "R1C1", LINK_INACTIVE, "Sales"),
      Record(kPeer, "SHEET2", "R1C1", LINK_DISCONNECTED, "Sales"),
      Record("QUORVEX", "[OLDPROJECT]SALES", "R1C1", LINK_INACTIVE, "Sales"),
      Record("QUORVEX", "SYSTEM", "TOPICS", LINK_INACTIVE, "Sales"),
      damagedTopic,
      damagedPriority,
  };
  ASSERT_EQ(mMakePendingLinkStack(), 1);
  for (const XDATA& record : records) EXPECT_EQ(mPushPendingLink(&record, sizeof record), 1);

  qvxtest::PromptRecorder prompts;
  prompts.Answer(kNo);  // activate the links? no
  prompts.Answer(kNo);  // start the absent server? no
  EXPECT_EQ(mReopenSavedLinks(), 4);
  EXPECT_EQ(StatusOf(kPeer, "SHEET1", "R1C1"), LINK_INACTIVE);  // the answer kept it inactive
  EXPECT_EQ(StatusOf(kPeer, "SHEET2", "R1C1"), LINK_INACTIVE);  // disconnected comes back inactive
  EXPECT_EQ(StatusOf("QUORVEX", "[BUDGET]SALES", "R1C1"), LINK_INACTIVE);
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), "QUORVEX", "[OLDPROJECT]SALES", "R1C1"), nullptr);
  EXPECT_EQ(mFindLinkOwner("QUORVEX", "[OLDPROJECT]SALES", "R1C1"), nullptr);
  EXPECT_EQ(OwnerOf("QUORVEX", "[BUDGET]SALES", "R1C1"), "Sales");
  EXPECT_EQ(StatusOf("QUORVEX", "SYSTEM", "TOPICS"), LINK_INACTIVE);  // names no worksheet: kept
  EXPECT_EQ(DMGR_LookupLink(mDdeGetManager(), kPeer, "SHEET1", "R8C8"), nullptr);
  EXPECT_EQ(mSavedLinksState().pending.size(), 0u);
  // The question, the offer to start the absent server, the run-time error of that
  // link shown after the others were opened, and the note on the damaged records.
  ASSERT_EQ(prompts.count(), 4u);
  EXPECT_NE(prompts.prompts()[0].text.find("Activate them now?"), std::string::npos);
  EXPECT_NE(prompts.prompts()[1].text.find("QVXABSENTSERVER"), std::string::npos);
  EXPECT_NE(prompts.prompts()[3].text.find("damaged"), std::string::npos);
}

TEST_F(SavedLinksTest, AnActiveLinkSavedIsActiveAgainWhenTheUserSaysYes) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}, {"Sheet2", "R1C1", "2"}});
  ASSERT_TRUE(peer.ready());
  ASSERT_EQ(mDdeEnsureLoaded(), 1);
  OpenTitled("Sales");
  const XDATA active = Record(kPeer, "SHEET1", "R1C1", LINK_ACTIVE, "Sales");
  const XDATA inactive = Record(kPeer, "SHEET2", "R1C1", LINK_INACTIVE, "Sales");
  mMakePendingLinkStack();
  mPushPendingLink(&active, sizeof active);
  mPushPendingLink(&inactive, sizeof inactive);
  qvxtest::PromptRecorder prompts;
  prompts.Answer(kYes);
  EXPECT_EQ(mReopenSavedLinks(), 2);
  EXPECT_EQ(prompts.count(), 1u);
  EXPECT_EQ(StatusOf(kPeer, "SHEET1", "R1C1"), LINK_ACTIVE);
  EXPECT_EQ(StatusOf(kPeer, "SHEET2", "R1C1"), LINK_INACTIVE);
}

TEST_F(SavedLinksTest, BinaryFormatRecordsWaitOnlyForAStackAndOpenInTheCurrentWorksheet) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "1"}});
  ASSERT_TRUE(peer.ready());
  XDATA record = Record(kPeer, "SHEET1", "R1C1", LINK_INACTIVE, "");
  FSTRING bytes{reinterpret_cast<char*>(&record), static_cast<INT4>(sizeof record)};
  const INT4 size = static_cast<INT4>(sizeof record);
  EXPECT_EQ(mPushPendingLinkF(bytes, size, size), 0);  // no stack made yet
  ASSERT_EQ(mMakePendingLinkStack(), 1);
  EXPECT_EQ(mPushPendingLinkF(bytes, size, size), 1);
  EXPECT_EQ(mFindLinkOwner(kPeer, "SHEET1", "R1C1"), nullptr);  // no owner recorded
  OpenTitled("Legacy");
  EXPECT_EQ(mReopenSavedLinks(), 1);
  EXPECT_EQ(OwnerOf(kPeer, "SHEET1", "R1C1"), "Legacy");
}

}  // namespace saved_links_test
