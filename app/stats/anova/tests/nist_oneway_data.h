// The NIST StRD one-factor analysis-of-variance data sets (SiRstv, SmLs01 to
// SmLs09, AtmWtAg) as treatment codes and responses, for the tests of every
// command that fits one factor.
#pragma once
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace nist_oneway {

struct Data {
  std::vector<double> codes, y;
};

// SmLs: nine treatments; treatment 1 centres on .4, even ones on .3, the others on
// .5; each has `replicates` values 0.1 below its centre, one at it and
// `replicates` 0.1 above, all after the leading digits `lead` ("1", "1000000" or
// "1000000000000"), read as decimal texts the way the data file is.
inline Data SmLs(const std::string& lead, int replicates) {
  Data d;
  for (int t = 1; t <= 9; ++t) {
    const int centre = t == 1 ? 4 : (t % 2 == 0 ? 3 : 5);
    auto add = [&](int digit, int count) {
      const double value = std::stod(lead + "." + std::to_string(digit));
      for (int i = 0; i < count; ++i) {
        d.codes.push_back(t);
        d.y.push_back(value);
      }
    };
    add(centre - 1, replicates);
    add(centre, 1);
    add(centre + 1, replicates);
  }
  return d;
}

inline Data Pairs(std::initializer_list<std::pair<int, double>> rows) {
  Data d;
  for (const auto& [code, value] : rows) {
    d.codes.push_back(code);
    d.y.push_back(value);
  }
  return d;
}

inline const Data kSiRstv = Pairs({{1, 196.3052}, {1, 196.1240}, {1, 196.1890}, {1, 196.2569}, {1, 196.3403},
                            {2, 196.3042}, {2, 196.3825}, {2, 196.1669}, {2, 196.3257}, {2, 196.0422},
                            {3, 196.1303}, {3, 196.2005}, {3, 196.2889}, {3, 196.0343}, {3, 196.1811},
                            {4, 196.2795}, {4, 196.1748}, {4, 196.1494}, {4, 196.1485}, {4, 195.9885},
                            {5, 196.2119}, {5, 196.1051}, {5, 196.1850}, {5, 196.0052}, {5, 196.2090}});

inline const Data kAtmWtAg = Pairs(
    {{1, 107.8681568}, {1, 107.8681465}, {1, 107.8681572}, {1, 107.8681785}, {1, 107.8681446}, {1, 107.8681903},
     {1, 107.8681526}, {1, 107.8681494}, {1, 107.8681616}, {1, 107.8681587}, {1, 107.8681519}, {1, 107.8681486},
     {1, 107.8681419}, {1, 107.8681569}, {1, 107.8681508}, {1, 107.8681672}, {1, 107.8681385}, {1, 107.8681518},
     {1, 107.8681662}, {1, 107.8681424}, {1, 107.8681360}, {1, 107.8681333}, {1, 107.8681610}, {1, 107.8681477},
     {2, 107.8681079}, {2, 107.8681344}, {2, 107.8681513}, {2, 107.8681197}, {2, 107.8681604}, {2, 107.8681385},
     {2, 107.8681642}, {2, 107.8681365}, {2, 107.8681151}, {2, 107.8681082}, {2, 107.8681517}, {2, 107.8681448},
     {2, 107.8681198}, {2, 107.8681482}, {2, 107.8681334}, {2, 107.8681609}, {2, 107.8681101}, {2, 107.8681512},
     {2, 107.8681469}, {2, 107.8681360}, {2, 107.8681254}, {2, 107.8681261}, {2, 107.8681450}, {2, 107.8681368}});

// A data set with its certified sums of squares, mean squares and F, and the log
// relative error each must reach. SmLs07 to SmLs09 hold values such as
// 1000000000000.4 that a double cannot represent: the best any double computation
// of the stored values reaches there is an LRE of about 4, so they are held to 3.8;
// the others to 9.
struct Certified {
  const char* name;
  double between, within;  // sums of squares
  double betweenMS, withinMS, F;
  double minimumLre;
  Data data;
};

// The log relative error LRE = -log10(|x - c| / |c|).
inline double Lre(double x, double c) {
  const double e = std::fabs(x - c);
  return e == 0.0 ? 16.0 : -std::log10(e / std::fabs(c));
}

inline std::vector<Certified> CertifiedSets() {
  std::vector<Certified> sets = {
      {"SiRstv", 5.11462616000000E-02, 2.16636560000000E-01, 1.27865654000000E-02, 1.08318280000000E-02,
       1.18046237440255E+00, 9.0, kSiRstv},
      {"AtmWtAg", 3.63834187500000E-09, 1.04951729166667E-08, 3.63834187500000E-09, 2.28155932971014E-10,
       1.59467335677930E+01, 9.0, kAtmWtAg},
  };
  const struct {
    const char* name;
    const char* lead;
    int replicates;
    double between, within, betweenMS, F, lre;
  } smls[] = {
      {"SmLs01", "1", 10, 1.68, 1.8, 0.21, 21.0, 9.0},
      {"SmLs02", "1", 100, 16.08, 18.0, 2.01, 201.0, 9.0},
      {"SmLs03", "1", 1000, 160.08, 180.0, 20.01, 2001.0, 9.0},
      {"SmLs04", "1000000", 10, 1.68, 1.8, 0.21, 21.0, 9.0},
      {"SmLs05", "1000000", 100, 16.08, 18.0, 2.01, 201.0, 9.0},
      {"SmLs06", "1000000", 1000, 160.08, 180.0, 20.01, 2001.0, 9.0},
      {"SmLs07", "1000000000000", 10, 1.68, 1.8, 0.21, 21.0, 3.8},
      {"SmLs08", "1000000000000", 100, 16.08, 18.0, 2.01, 201.0, 3.8},
      {"SmLs09", "1000000000000", 1000, 160.08, 180.0, 20.01, 2001.0, 3.8},
  };
  for (const auto& s : smls)
    sets.push_back({s.name, s.between, s.within, s.betweenMS, 0.01, s.F, s.lre, SmLs(s.lead, s.replicates)});
  return sets;
}

}  // namespace nist_oneway
