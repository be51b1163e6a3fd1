// DESC's mean and standard deviation of a level against the certified values of the
// NIST StRD univariate data sets (tests/data/nist, public domain, read as NIST
// publishes them). One pass for the sum, one for the deviations with the mean
// corrected by their sum: the log relative error must reach 13 on every set.
// NumAcc3 and NumAcc4 hold values such as 1000000.1 that have no exact binary
// form; the standard deviation of the values as stored differs from the certified
// 0.1 in the tenth and ninth digit, so those two are checked against that exact
// standard deviation (Python: fractions.Fraction of each stored double, the exact
// mean and sum of squares, then math.sqrt), which is what the data allow.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stats/basic/procedures/DescribeKernels.h"

namespace {

struct Certified {
  double mean = 0.0, sd = 0.0;
  std::vector<double> y;
};

Certified Read(const std::string& name) {
  std::ifstream in(std::string(QVX_BASIC_TEST_DATA) + "/nist/" + name + ".dat");
  EXPECT_TRUE(in.good()) << name;
  Certified c;
  std::string line;
  bool data = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (data) {
      for (const std::string& s : w) c.y.push_back(std::stod(s));
    } else if (w[0].rfind("-----", 0) == 0) {
      data = true;
    } else if (w.size() >= 3 && w[0] == "Sample" && (w[1] == "Mean:" || w[w.size() - 2] == "ybar:")) {
      c.mean = std::stod(w.back());
    } else if (w.size() >= 3 && w[0] == "Sample" && w[1] == "Standard") {
      c.sd = std::stod(w.back());
    }
  }
  return c;
}

double Lre(double computed, double certified) {
  if (computed == certified) return 15.0;
  return -std::log10(std::fabs(computed - certified) / std::fabs(certified));
}

TEST(DescribeCertified, MeanAndStandardDeviation) {
  struct Case {
    const char* name;
    double storedSd;  // 0: the certified value holds for the stored data
  } const cases[] = {{"Lew", 0},     {"Lottery", 0}, {"Mavro", 0}, {"Michelso", 0}, {"NumAcc1", 0}, {"NumAcc2", 0},
                     {"NumAcc3", 0.1000000000349246}, {"NumAcc4", 0.10000000055879354}};
  for (const Case& k : cases) {
    const char* name = k.name;
    Certified c = Read(name);
    if (k.storedSd != 0.0) c.sd = k.storedSd;
    ASSERT_FALSE(c.y.empty()) << name;
    const DescStats s = DescribeLevel(c.y, 0, -1);
    EXPECT_GE(Lre(s.mean, c.mean), 13.0) << name;
    EXPECT_GE(Lre(s.stDev, c.sd), 13.0) << name;
  }
}

}  // namespace
