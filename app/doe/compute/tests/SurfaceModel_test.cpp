// The model language of the response-surface regression: each command line of the
// table is read through the whole reader (tokens, responses, syntax, terms) and
// gives either its factors and terms or its first error, as worked out by hand
// from the language's rules.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "doe/compute/SurfaceModel.h"
#include "qvxmessages.h"

namespace surfacemodel_test {

// A worksheet with columns named Temp (C7) and Time (C8), C9 holding text, and
// stored constants K1 = 3, K2 = 12.5, K3 = 1001.
SurfaceNames Names() {
  SurfaceNames n;
  n.column = [](const std::string& name) {
    static const std::map<std::string, INT4> kNamed = {{"Temp", 7}, {"Time", 8}, {"Time 2", 10}};
    const auto it = kNamed.find(name);
    return it == kNamed.end() ? 0 : it->second;
  };
  n.constant = [](INT4 k, double& v) {
    static const std::map<INT4, double> kValues = {{1, 3.0}, {2, 12.5}, {3, 1001.0}};
    const auto it = kValues.find(k);
    if (it == kValues.end()) return false;
    v = it->second;
    return true;
  };
  n.isText = [](INT4 c) { return c == 9; };
  return n;
}

struct Read {
  SurfaceModelError error;
  std::vector<INT4> responses;
  SurfaceTerms terms;
};

// The whole reader over the lines of one command, stopping at the first error.
Read ReadModel(const std::vector<std::string>& lines) {
  Read r;
  const SurfaceNames names = Names();
  std::vector<SurfaceToken> tokens;
  bool skipped = false;
  for (const std::string& line : lines) {
    const SurfaceLineEnd end = RSTOKENS(line, names, skipped, tokens, r.error);
    if (end != SurfaceLineEnd::kContinued) break;
  }
  if (r.error.Failed()) return r;
  if ((r.error = mSurfaceTokenCount(tokens)).Failed()) return r;
  if ((r.error = RSRESPL(tokens, names, r.responses)).Failed()) return r;
  if ((r.error = RSMODCHK(tokens)).Failed()) return r;
  r.error = RSTERMS(tokens, names, r.terms);
  return r;
}

// Terms written as pairs: {f, 0} linear, {f, f} square, {f, g} interaction.
using Terms = std::vector<std::pair<INT4, INT4>>;
Terms TermsOf(const SurfaceTerms& t) {
  Terms out;
  for (size_t i = 0; i < t.first.size(); ++i) out.push_back({t.first[i], t.second[i]});
  return out;
}

TEST(SurfaceModel, ModelsGiveTheirFactorsAndTerms) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<INT4> responses, factors;
    Terms terms;
  };
  const Terms fullTwo = {{2, 0}, {3, 0}, {2, 2}, {3, 3}, {2, 3}};
  const Case cases[] = {
      {{"RSREGRESS C1 = (C2 C3)2"}, {1}, {2, 3}, fullTwo},
      {{"RSRE C1 = C2 C3 C2*C2 C3*C3 C2*C3"}, {1}, {2, 3}, fullTwo},
      {{"rsregress c1 = (c1-c3)2 - c1*c3"},
       {1},
       {1, 2, 3},
       {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 2}, {2, 3}}},
      {{"RSRE C11 C10 = C1 C2 C3 C4 C3*C4 - C3*C4"}, {11, 10}, {1, 2, 3, 4}, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      // The reader passes both orders of a cross; the screening removes one later.
      {{"RSRE C11 = C1 C2 C1*C2 C2*C1"}, {11}, {1, 2}, {{1, 0}, {2, 0}, {1, 2}, {2, 1}}},
      // A range of responses written downwards; a descending factor range.
      {{"RSRE C5-C3 = C8-C6"}, {5, 4, 3}, {8, 7, 6}, {{8, 0}, {7, 0}, {6, 0}}},
      // Names, quoted names, a stored constant naming a column, continuation lines.
      {{"RSRE C1 = Temp 'Time 2' K1 &", "  Temp*Temp K1*K1 ++", "Temp*K1 - Temp*K1;"},
       {1},
       {7, 10, 3},
       {{7, 0}, {10, 0}, {3, 0}, {7, 7}, {3, 3}}},
      // The square terms without interactions; the model ends at "#".
      {{"RSRE C1 = C2 C3 C2*C2 C3*C3 # note"}, {1}, {2, 3}, {{2, 0}, {3, 0}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    const Read r = ReadModel(c.lines);
    ASSERT_FALSE(r.error.Failed()) << r.error.text << " " << r.error.message;
    EXPECT_EQ(r.responses, c.responses);
    EXPECT_EQ(r.terms.factors, c.factors);
    EXPECT_EQ(TermsOf(r.terms), c.terms);
  }
}

TEST(SurfaceModel, EachFaultGivesItsError) {
  struct Case {
    std::string line, error;
  };
  const Case cases[] = {
      {"RSRE C1 = C2 C3 (C2 C3)2", "Repeated term"},
      {"RSRE C1 = C1 C2 C1*C2 C3", "All factors must be listed first"},
      {"RSRE C1 = C1 C1*C2", "Factors must be listed before squares and interactions \n          that contain them."},
      {"RSRE C5 = C1-C3*C4", "Factors must be listed before squares and interactions \n          that contain them."},
      {"RSRE C5 = C1*C2*C3", "Only two factor cross-terms allowed"},
      {"RSRE C5 = C1 C2 C1*C2 C1*C2", "Repeated term"},
      {"RSRE C5 = C1 C2 - C1*C2", "Subtracted term is not in model"},
      {"RSRE C5 = C1-C10", "Maximum number of factors = 9."},
      {"RSRE C5 = (C1 (C2)2)2", "Incorrect model"},
      {"RSRE C5 = C1)2", "Incorrect model"},
      {"RSRE C5 = C1 (C2 C3", "Incorrect model"},
      {"RSRE C5 = * C1", "Incorrect model"},
      {"RSRE C5 = C1 C2 -", "Incorrect model"},
      {"RSRE C5 = C1 = C2", "Incorrect model"},
      {"RSRE C5 =", "Incorrect model"},
      {"RSRE C5 = (C1 C2)", "Missing 2 after )"},
      {"RSRE C5 = (C1 C2) 3", "Missing 2 after )"},
      {"RSRE C5 = C1 + C2", "Incorrect symbol"},
      {"RSRE C5 = C1 C2 $", "Incorrect symbol"},
      {"RSRE C5 = C0", "Illegal column number"},
      {"RSRE C5 = C1001", "Illegal column number"},
      {"RSRE C5 = K2", "Illegal column number"},
      {"RSRE C5 = K3", "Illegal column number"},
      {"RSRE C5 = K4", "Illegal column number"},
      {"RSRE C5 = K1001", " Invalid stored constant number"},
      {"RSRE C5 = Pressure", "Illegal column name"},
      {"RSRE C5 = Temp1", "Incorrect symbol"},
      {"RSRE C5 = Abcdefghijklmnopqrstuvwxyzabcdefg", "Illegal column name"},
      {"RSRE C5 = 'Pressure'", "Illegal column name in quote"},
      {"RSRE C5 = 'Temp", "Incorrect use of quotes"},
      {"RSRE C5 C1", "Incorrect model"},
      {"RSRE C5 C1 C2", "No equal sign"},
      {"RSRE - C5 = C1", "Incorrect use of -"},
      {"RSRE C5 - = C1", "Incorrect use of -"},
      {"RSRE C5 ( = C1", "Illegal list of responses"},
      {"RSRE = C1 C2", "No response"},
      {"RSRE C11-C36 = C40", "Too many responses (maximum 25)"},
  };
  for (const Case& c : cases) {
    const Read r = ReadModel({c.line});
    EXPECT_EQ(r.error.text, c.error) << c.line;
  }
  // 25 responses are allowed; a text column as a response or a factor is message 193.
  EXPECT_FALSE(ReadModel({"RSRE C11-C35 = C40"}).error.Failed());
  EXPECT_EQ(ReadModel({"RSRE C9 = C1"}).error.message, msg::kTextNotAccepted);
  EXPECT_EQ(ReadModel({"RSRE C1 = C8-C10"}).error.message, msg::kTextNotAccepted);
}

}  // namespace surfacemodel_test
