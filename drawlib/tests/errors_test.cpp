// Error handlers: what a handler receives, defining and undefining them, notes.
#include <set>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

int g_second = 0;
void Second(int, int, int, int, const char* const*, int, const char* const*) { ++g_second; }

TEST_F(DrawTest, AHandlerGetsCodesSeverityTextAndTheRoutine) {
  qd_delete_segment("/no/such/segment");
  ASSERT_EQ(Errors().size(), 1u);
  const drawtest::Reported& e = Errors()[0];
  EXPECT_EQ(e.severity, 2);
  EXPECT_EQ(e.specific, 201);
  EXPECT_EQ(e.routine, "qd_delete_segment");
  EXPECT_NE(e.text.find("/no/such/segment"), std::string::npos);
}

// The graph library's error filter treats the specific codes 2, 4, 5, 6 and 143
// in its own way; none of ours may be one of them.
TEST_F(DrawTest, NoErrorUsesACodeThatTheGraphFilterSingles) {
  void (*faults[])() = {
      [] { qd_delete_segment("/missing"); },
      [] { qd_open_segment("?NoAlias"); },
      [] { qd_open_segment_by_key(-999999); },
      [] { qd_close_segment(); },
      [] { qd_insert_polygon(0, nullptr); },
      [] { qd_read_metafile("Z:\\no\\such\\file.qxg", "/t", ""); },
      [] { qd_set_visibility("lines=maybe"); },
  };
  const std::set<int> singled = {2, 4, 5, 6, 143};
  for (auto fault : faults) {
    Errors().clear();
    fault();
    ASSERT_FALSE(Errors().empty());
    EXPECT_EQ(singled.count(Errors()[0].specific), 0u) << Errors()[0].specific;
  }
}

TEST_F(DrawTest, HandlersComeAndGoAndNotesFollowInfo) {
  qd_define_error_handler(&Second);
  g_second = 0;
  qd_delete_segment("/missing");
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(g_second, 1);
  qd_undefine_error_handler(&Second);
  qd_delete_segment("/missing");
  EXPECT_EQ(g_second, 1);
  EXPECT_EQ(Errors().size(), 2u);
  // As the graph library starts: notes off while its filter goes in, then on.
  Errors().clear();
  qd_define_system_options("no info");
  qd_open_segment("/v");
  qd_set_visibility("lines=maybe");
  EXPECT_TRUE(Quiet());
  qd_define_system_options("info");
  qd_set_visibility("lines=maybe");
  EXPECT_EQ(Errors().size(), 1u);
  qd_close_segment();
  char buf[32];
  qd_define_system_options("no message limit");
  qd_show_system_option("message limit", buf, sizeof buf);
  EXPECT_STREQ(buf, "no message limit");
}

}  // namespace
