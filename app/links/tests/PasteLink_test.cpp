// Paste Link: the link another program put on the clipboard in the "Link" format,
// opened at the Data window's selection, against ddepeer serving that program.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "../../../ddelink/tests/dde_peer_support.h"
#include "links/LinkCreation.h"
#include "links/tests/dde_test_support.h"
#include "test_support.h"

namespace paste_link_test {

using dde_peer_support::PeerServer;

constexpr const char* kPeer = "QVXPEERPASTE";

class SelectingHost : public dde_test::RecordingHost {
 public:
  bool dataSelection(INT4& l, INT4& t, INT4& r, INT4& b) override {
    l = left, t = top, r = left, b = top;
    return true;
  }
  INT4 left = 3, top = 0;
};

class PasteLinkTest : public dde_test::DdeTest {
 protected:
  void SetUp() override {
    dde_test::DdeTest::SetUp();
    mSetDdeHost(&selecting_);
    mDdeRegisterFormat();
  }
  void TearDown() override {
    dde_test::PutLinkOnClipboard("");
    dde_test::DdeTest::TearDown();
  }
  SelectingHost selecting_;
};

TEST_F(PasteLinkTest, TheClipboardsLinkOpensAtTheSelectionOnceOnly) {
  PeerServer peer(kPeer, {{"Sheet1", "R1C1", "4"}});
  ASSERT_TRUE(peer.ready());
  OpenTitled("Worksheet 1");
  qvxtest::PromptRecorder prompts;

  dde_test::PutLinkOnClipboard("");  // nothing on the clipboard: nothing done, nothing shown
  EXPECT_EQ(mPasteLink(), 0);
  EXPECT_EQ(prompts.count(), 0u);

  dde_test::PutLinkOnClipboard(std::string(kPeer) + '\0' + "Sheet1" + '\0' + "r1c1" + '\0');
  EXPECT_EQ(mPasteLink(), 1);
  XDATA link;
  ASSERT_NE(dde_test::LinkCopy(kPeer, "SHEET1", "R1C1", link), nullptr);  // names upper-cased
  EXPECT_EQ(link.AnchorRow, 1);  // whole columns selected: row 0 is row 1
  EXPECT_EQ(link.AnchorColumn, 3);
  EXPECT_EQ(link.Status, LINK_ACTIVE);
  EXPECT_EQ(link.UpdateMethod, 0);
  EXPECT_EQ(link.Action, 0);
  EXPECT_EQ(prompts.count(), 0u);

  // The same link again: refused with run-time error 19, and still a link pasted.
  EXPECT_EQ(mPasteLink(), 1);
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_NE(prompts.last().text.find("A link for this Server-Topic-Item already exists."), std::string::npos);
}

TEST_F(PasteLinkTest, TextsWithoutTerminatorsAreReadWithinTheBlock) {
  // Another program's block ends inside the item: the item is what the block holds.
  dde_test::PutLinkOnClipboard(std::string("APP") + '\0' + "TOPIC" + '\0' + "ITE");
  char application[512], topic[512], item[512];
  ASSERT_EQ(mReadClipboardLink(application, topic, item), 1);
  EXPECT_STREQ(application, "APP");
  EXPECT_STREQ(topic, "TOPIC");
  EXPECT_EQ(std::string(item).substr(0, 3), "ITE");
  EXPECT_LT(strlen(item), 16u);  // GlobalSize may round the block up, never beyond it
  // A name of 300 characters is cut to 255.
  dde_test::PutLinkOnClipboard(std::string(300, 'A') + '\0' + "T" + '\0' + "I" + '\0');
  ASSERT_EQ(mReadClipboardLink(application, topic, item), 1);
  EXPECT_EQ(strlen(application), 255u);
  EXPECT_STREQ(topic, "T");
}

}  // namespace paste_link_test
