// The row of a regular grid's point at each mesh node, for the three orders the
// locator tries: x varying fastest, y fastest, and any other order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/ErrorRecorder.h"
#include "graph/elements/ContourMesh.h"
#include "interp/SessionServices.h"
#include "qvxmessages.h"

namespace contour_mesh_test {

using Reals = std::vector<double>;

TEST(ContourMesh, TheLocatorFindsEachNodesRowInAnyOrder) {
  const Reals mx = {1, 2, 3}, my = {10, 20};
  struct Case {
    const char* name;
    Reals x, y;
  };
  const Case cases[] = {
      {"x fastest", {1, 2, 3, 1, 2, 3}, {10, 10, 10, 20, 20, 20}},
      {"y fastest", {1, 1, 2, 2, 3, 3}, {10, 20, 10, 20, 10, 20}},
      {"shuffled", {3, 1, 2, 2, 3, 1}, {20, 10, 20, 10, 10, 20}},
  };
  for (const Case& c : cases)
    for (INT4 j = 1; j <= 2; ++j)
      for (INT4 i = 1; i <= 3; ++i) {
        const INT4 row = GCLOCROW(i, mx, j, my, 3, 2, c.x, c.y);
        ASSERT_GE(row, 1) << c.name;
        EXPECT_EQ(c.x[static_cast<size_t>(row - 1)], mx[static_cast<size_t>(i - 1)]) << c.name << " " << i << "," << j;
        EXPECT_EQ(c.y[static_cast<size_t>(row - 1)], my[static_cast<size_t>(j - 1)]) << c.name << " " << i << "," << j;
      }
  // x fastest: node (2, 2) is row 2 + 3 = 5; y fastest: row (2 - 1) 2 + 2 = 4.
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 3, 2, cases[0].x, cases[0].y), 5);
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 3, 2, cases[1].x, cases[1].y), 4);
}

TEST(ContourMesh, ANodeWithoutAPointIsAnInternalError) {
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
  const Reals mx = {1, 2}, my = {10, 20}, x = {1, 2, 1}, y = {10, 10, 20};
  EXPECT_EQ(GCLOCROW(2, mx, 2, my, 2, 2, x, y), 0);
  EXPECT_EQ(mErrorState().ERNUM[0], msg::kSystemError);
  std::vector<std::string> lines;
  for (const std::string& l : mSessionTranscript())
    if (!l.empty()) lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(lines, std::vector<std::string>{"* ASSERTION FAILED IN MODULE GCONTOUR AT LINE 162800"});
  mErrorState() = ErrorState{};
  mSessionClearTranscript();
}

}  // namespace contour_mesh_test
