// The report of a failed file operation: the system's text, or for a write that a
// full disk stopped the run-time error a save of a foreign file type shows.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "interp/FileErrors.h"
#include "output_test_support.h"
#include "test_support.h"

namespace {

using outtest::Lines;

class FileErrorsTest : public outtest::OutputTest {};

// Every report ends the command (error severity 4); a full disk met while writing
// (kind 2) or closing a written file (kind -2) shows "Out of disk space" and no
// error line, anything else the system's text.
TEST_F(FileErrorsTest, AFullDiskOnWritingSaysOutOfDiskSpace) {
  const std::string diskFull = "Run-Time Error:\nOut of disk space\n\nACTION:\nRemove any unnecessary files and retry";
  struct Case {
    INT4 status, kind;
    Lines shown;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {ENOSPC, 2, {}, {diskFull}},
      {ENOSPC, -2, {}, {diskFull}},
      {ENOSPC, 1, {std::string("* ERROR * ") + std::strerror(ENOSPC)}, {}},
      {EACCES, 2, {std::string("* ERROR * ") + std::strerror(EACCES)}, {}},
      {-1, 1, {"* ERROR * End of file"}, {}},
  };
  for (const Case& c : cases) {
    Reset();
    qvxtest::PromptRecorder prompts;
    FILERR(c.status, c.kind);
    EXPECT_EQ(Shown(), c.shown) << c.status << " " << c.kind;
    std::vector<std::string> boxes;
    for (const qvxtest::Prompt& p : prompts.prompts()) boxes.push_back(p.text);
    EXPECT_EQ(boxes, c.boxes) << c.status << " " << c.kind;
    EXPECT_EQ(mErrorState().ERSEV0, 4) << c.status << " " << c.kind;
  }
}

}  // namespace
