// The registry of state records: resets and restart steps run table by table in the
// order the tables were added, a table added again runs once, and a record without a
// restart step is left alone by a restart.
#include <gtest/gtest.h>

#include <string>

#include "qvxstate.h"

namespace {

std::string g_trace;

struct Counter {
  int value = 0;
};
Counter g_kept, g_restarted;
Counter& mKept() { return g_kept; }
Counter& mRestarted() { return g_restarted; }

void ResetKept() {
  g_trace += "k";
  FreshRecord<Counter, mKept>();
}
void ResetRestarted() {
  g_trace += "r";
  FreshRecord<Counter, mRestarted>();
}
void RestartRestarted() {
  g_trace += "R";
  mRestarted().value = 1;
}

constexpr StateRecord kLower[] = {{"kept", ResetKept, nullptr}};
constexpr StateRecord kUpper[] = {{"restarted", ResetRestarted, RestartRestarted}};

TEST(StateRegistry, WalksTheTablesInTheOrderAddedAndEachOnce) {
  StateRegistry registry;
  registry.add(kLower);
  registry.add(kUpper);
  registry.add(kLower);  // already there: stays first, runs once
  g_kept.value = g_restarted.value = 7;
  g_trace.clear();
  registry.resetAll();
  EXPECT_EQ(g_trace, "kr");
  EXPECT_EQ(g_kept.value, 0);
  EXPECT_EQ(g_restarted.value, 0);

  g_kept.value = 7;
  g_trace.clear();
  registry.restartAll();
  EXPECT_EQ(g_trace, "R");
  EXPECT_EQ(g_kept.value, 7);  // no restart step: a restart keeps it
  EXPECT_EQ(g_restarted.value, 1);

  registry.clear();
  g_trace.clear();
  registry.resetAll();
  EXPECT_EQ(g_trace, "");
}

}  // namespace
