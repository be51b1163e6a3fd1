// A fresh tree for every test, and a handler that records every error and note
// (the default reporter is taken out, so tests print nothing of their own).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvxdraw.h"

namespace drawtest {

struct Reported {
  int category, specific, severity;
  std::string text;
  std::string routine;
};

inline std::vector<Reported>& Log() {
  static std::vector<Reported> log;
  return log;
}

inline void Record(int category, int specific, int severity, int count, const char* const* messages,
                   int stackCount, const char* const* stack) {
  Log().push_back({category, specific, severity, count > 0 ? messages[0] : "",
                   stackCount > 0 ? stack[0] : ""});
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qd_reset_system();
    qd_undefine_error_handler(&qd_report_error);
    qd_define_error_handler(&Record);
    Log().clear();
  }
  void TearDown() override { qd_reset_system(); }

  static std::vector<Reported>& Errors() { return Log(); }
  static bool Quiet() { return Log().empty(); }

  // Show helpers: the text an attribute routine writes into a roomy buffer.
  template <typename Fn>
  static std::string Text(Fn show) {
    char buf[512];
    show(buf, static_cast<int>(sizeof buf));
    return buf;
  }
  static std::string Attr(const char* name) {
    return Text([name](char* b, int n) { qd_show_attribute(name, b, n); });
  }
  static std::string Net(const char* name) {
    return Text([name](char* b, int n) { qd_show_net_attribute(name, b, n); });
  }
  static std::string UserOption(const char* name) {
    return Text([name](char* b, int n) { qd_show_one_user_option(name, b, n); });
  }
  static std::vector<std::string> Search(const char* pattern) {
    std::vector<std::string> out;
    char buf[256];
    qd_begin_segment_search(pattern);
    while (qd_find_segment(buf, sizeof buf)) out.push_back(buf);
    qd_end_segment_search();
    return out;
  }
};

}  // namespace drawtest
