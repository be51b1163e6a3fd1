// Change marks: every kind of change to a segment marks the drivers that
// show it; reading marks nothing. Checked through "unset redraw" and the
// call trace's renderings, with a driver that draws into a memory DC.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "dib_support.h"
#include "render_support.h"

namespace marks_test {

using namespace drawtest;

// Builds a small scene shown by one driver that draws into an in-memory bitmap, then changes it in
// one way at a time and looks at the pixels to see whether the next update redrew the page. SetUp
// makes the driver, a figure below it and a library segment it includes, and keeps the geometry
// keys that the cases edit. Marked() runs the update itself, so asking also uses up the mark: a
// second call with no change between must give false.
class Marks : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    char opts[64];
    // The DC handle travels to the driver as decimal text; 18 characters of prefix, at most 20
    // digits and the terminator fit in the 64 bytes.
    std::snprintf(opts, sizeof opts, "use window ID 2 = %llu",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(page_.dc)));
    qd_open_segment("/library/shape");
    qd_insert_marker(0, 0, 0);
    qd_close_segment();
    qd_open_segment("/driver/msw/page");
    qd_set_driver_options(opts);
    qd_include_segment("/library/shape");
    qd_close_segment();
    qd_open_segment("/driver/msw/page/figure");
    float tri[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    polygon_ = qd_insert_polygon(3, tri);
    polyline_ = qd_insert_polyline(3, tri);
    text_ = qd_insert_text(0, 0, 0, "a");
    qd_set_color("faces=red");
    qd_set_user_options("Kind = 1");
    qd_close_segment();
  }
  // Whether the driver is marked: an update draws into the page only then.
  bool Marked() {
    // Every pixel gets a colour the scene does not use, so one left at the centre, (20, 15) on the
    // 40 by 30 page, means the update drew nothing there.
    for (int i = 0; i < page_.width * page_.height; ++i) page_.bits[i] = 0x123456;
    qd_update_display();
    return page_.At(page_.width / 2, page_.height / 2) != 0x123456;
  }
  // Constructed with the fixture, so its DC exists before SetUp writes the handle into the driver
  // options.
  Dib page_{40, 30};
  qd_key polygon_ = 0, polyline_ = 0, text_ = 0;
};

TEST_F(Marks, EveryKindOfChangeMarksTheDriversThatShowIt) {
  // Building the scene counts as a change; this first drawing clears that mark so the cases start
  // from an unmarked driver.
  ASSERT_TRUE(Marked());
  EXPECT_FALSE(Marked());  // drawn: no longer marked
  float pt[] = {0.5f, 0.5f, 0};
  // Captured by reference: the key is stored when the new point's case runs, and the three cases
  // after it open that segment.
  qd_key point = 0;
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The order matters: the subsegment is created before it is deleted, and the included shape is
  // changed before it is deleted.
  const Case cases[] = {
      {"set an attribute", [] { qd_open_segment("/driver/msw/page/figure"); qd_set_line_weight(2); qd_close_segment(); }},
      {"unset one colour", [] { qd_open_segment("/driver/msw/page/figure"); qd_unset_one_color("faces"); qd_close_segment(); }},
      {"unset a user option", [] { qd_open_segment("/driver/msw/page/figure"); qd_unset_one_user_option("kind"); qd_close_segment(); }},
      {"unset visibility", [] { qd_open_segment("/driver/msw/page/figure"); qd_unset_visibility(); qd_close_segment(); }},
      {"edit a polygon", [&] { qd_edit_polygon(polygon_, 0, 1, 1, pt); }},
      {"edit a polyline", [&] { qd_edit_polyline(polyline_, -1, 0, 1, pt); }},
      {"move a text", [&] { qd_move_text(text_, 0.1, 0.1, 0); }},
      {"edit a text", [&] { qd_edit_text(text_, "b"); }},
      {"ink", [] { qd_open_segment("/driver/msw/page/figure"); qd_insert_ink(0, 0, 0); qd_close_segment(); }},
      {"a new subsegment", [] { qd_create_segment("/driver/msw/page/figure/new"); }},
      {"delete a subsegment", [] { qd_delete_segment("/driver/msw/page/figure/new"); }},
      {"bring to front", [&] { qd_bring_to_front_by_key(polygon_); }},
      {"change what it includes", [] { qd_open_segment("/library/shape"); qd_set_marker_size(2); qd_close_segment(); }},
      {"delete what it includes", [] { qd_delete_segment("/library/shape"); }},
      // One point segment changed again after each drawing.
      {"a new point segment", [&] {
         qd_open_segment("/driver/msw/page/figure");
         point = qd_open_segment(" ");
         qd_set_user_value(1);
         qd_close_segment();
         qd_close_segment();
       }},
      {"the point's user value", [&] { qd_open_segment_by_key(point); qd_set_user_value(2); qd_close_segment(); }},
      {"the point's marker size", [&] { qd_open_segment_by_key(point); qd_set_marker_size(2); qd_close_segment(); }},
      {"the point's marker", [&] { qd_open_segment_by_key(point); qd_insert_marker(0, 0, 0); qd_close_segment(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(Marked());
    // Also leaves the driver unmarked, so the next case cannot pass on a mark left by this one.
    EXPECT_FALSE(Marked());
  }
  // Reading marks nothing.
  char buf[64];
  // Opening and closing the segment is part of what must not mark, along with the two inquiries.
  qd_open_segment("/driver/msw/page/figure");
  qd_show_color(buf, sizeof buf);
  qd_show_net_attribute("line weight", buf, sizeof buf);
  qd_close_segment();
  EXPECT_FALSE(Marked());
  EXPECT_TRUE(Quiet());
}

}  // namespace marks_test
