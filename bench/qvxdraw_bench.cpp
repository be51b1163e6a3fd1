// qvxdraw: a plot of 100,000 points as the layout engine builds it (one
// anonymous segment per point with its marker attributes and worksheet row),
// then the brushing search over it and the graph file of it. Each step should
// take well under a second.
#include <chrono>
#include <cstdio>

#include "qvxdraw.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
  const int kPoints = 100000;
  qd_undefine_error_handler(&qd_report_error);
  qd_define_alias("?Picture", "/driver/msw/quorvex0");
  qd_define_alias("?Current", "?Picture");

  auto start = std::chrono::steady_clock::now();
  qd_open_segment("?Picture/Figure1/Object/Data/Symbol1/Points");
  for (int row = 1; row <= kPoints; ++row) {
    qd_open_segment(" ");
    qd_set_color_by_index("markers", 1);
    qd_set_marker_size(0.421875);
    qd_set_marker_symbol("(*)");
    qd_set_user_value(row);
    qd_insert_marker(row * 1e-5, (row % 997) * 1e-3, 0);
    qd_close_segment();
  }
  qd_set_user_options("CanBrush =         1");
  qd_close_segment();
  double build = Seconds(start);

  start = std::chrono::steady_clock::now();
  qd_begin_segment_search("?Current/Figure*/Object/Data/Symbol*/Points");
  int found = qd_show_segment_count();
  qd_end_segment_search();
  qd_begin_contents_search("?Current/Figure*/Object/Data/Symbol*/Points", "segment");
  int points = qd_show_contents_count();
  qd_end_contents_search();
  double search = Seconds(start);

  start = std::chrono::steady_clock::now();
  int written = qd_write_metafile("?Picture", "qvxdraw_bench.qxg", "overwrite, follow cross-references");
  double write = Seconds(start);

  start = std::chrono::steady_clock::now();
  int read = qd_read_metafile("qvxdraw_bench.qxg", "/copy", "");
  double readTime = Seconds(start);
  std::remove("qvxdraw_bench.qxg");

  std::printf("qvxdraw: %d point segments built in %.3f s\n", kPoints, build);
  std::printf("qvxdraw: search found %d points segment(s), %d points, in %.3f s\n", found, points, search);
  std::printf("qvxdraw: graph file written (%s) in %.3f s, read back (%s) in %.3f s\n",
              written ? "ok" : "failed", write, read ? "ok" : "failed", readTime);
  return (written && read && found == 1 && points == kPoints) ? 0 : 1;
}
