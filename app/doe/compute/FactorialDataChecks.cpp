// The checks of a factorial analysis's data (see FactorialDataChecks.h).
#include "doe/compute/FactorialDataChecks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "qvxconsts.h"

namespace {

// Reduces each factor and block column to its distinct values over the usable rows, then judges
// the design from those short lists. Everything passes through one FactorialDataCheck, and the
// order matters: FFLEVELCHECK fills factorLevels, notCoded and mayHoldCentre, FFUNITS turns them
// into level tables, and FFCENTER reads botched as both have left it. FFCENTER also rewrites the
// weights of centre rows. Data that cannot be analysed go through Fail, which sets failed; data
// that merely depart from a regular design set botched and carry on.
constexpr INT4 kMostBlocks = 64;
constexpr double kLevelTolerance = 1.0E-12;
constexpr char kNoCalculations[] = "          No calculations were done.";

// A centre row, marked -1 by FFCENTER, still counts as usable; a missing weight alone excludes a
// row.
bool Usable(const FactorialDataCheck& c, size_t row) { return c.weights[row] != kMissingValue; }

// A factor column holds few levels: they are gathered, in increasing order, in a
// short list as the rows go by, instead of sorting a copy of the whole column.
// False, to sort after all, past kFewLevels levels, for a value that is not a
// number, or for a zero of the sign other than a zero already listed (the sort
// settles which of them stands for both).
constexpr size_t kFewLevels = 64;

// Tells 0.0 from -0.0, which compare equal with ==.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool FewLevels(const FactorialDataCheck& c, const std::vector<double>& values, std::vector<double>& levels) {
  levels.clear();
  for (size_t r = 0; r < c.weights.size(); ++r) {
    if (!Usable(c, r)) continue;
    const double v = values[r];
    if (std::isnan(v)) return false;
    const auto at = std::lower_bound(levels.begin(), levels.end(), v);
    if (at != levels.end() && *at == v) {
      if (!SameBits(*at, v)) return false;
      continue;
    }
    // Tested after the search, so a full list still accepts repeats; a 65th distinct value gives
    // up.
    if (levels.size() == kFewLevels) return false;
    levels.insert(at, v);
  }
  return true;
}

// Fills either values or texts and leaves the other empty, which is why Count() can add the two
// sizes.
ColumnLevels LevelsOf(const FactorialDataCheck& c, const CheckColumn& column) {
  ColumnLevels l;
  if (!column.text && FewLevels(c, column.values, l.values)) return l;
  // FewLevels may have given up with part of its list filled.
  l.values.clear();
  for (size_t r = 0; r < c.weights.size(); ++r) {
    if (!Usable(c, r)) continue;
    if (column.text) l.texts.push_back(column.texts[r]);
    else l.values.push_back(column.values[r]);
  }
  std::sort(l.values.begin(), l.values.end());
  l.values.erase(std::unique(l.values.begin(), l.values.end()), l.values.end());
  std::sort(l.texts.begin(), l.texts.end());
  l.texts.erase(std::unique(l.texts.begin(), l.texts.end()), l.texts.end());
  return l;
}

// The level index (1-based) of a row's value in its column's levels.
INT4 LevelIndex(const CheckColumn& column, const ColumnLevels& l, size_t row) {
  // The search needs an ascending list that contains the row's value. TextFactor may swap a text
  // factor's two levels, so FFCENTER calls this for numeric factors and for a freshly built block
  // list.
  if (column.text) return static_cast<INT4>(std::lower_bound(l.texts.begin(), l.texts.end(), column.texts[row]) - l.texts.begin()) + 1;
  return static_cast<INT4>(std::lower_bound(l.values.begin(), l.values.end(), column.values[row]) - l.values.begin()) + 1;
}

// A data level matches a level text when each of its non-blank characters equals
// the text's character at the same place.
bool Matches(const std::string& data, const std::string& text) {
  // Blanks in the data match anything, but not the reverse: data "Lo" matches the text "Low",
  // while data "Low" fails against "Lo".
  for (size_t i = 0; i < std::max(data.size(), text.size()); ++i) {
    const char d = i < data.size() ? data[i] : ' ';
    const char t = i < text.size() ? text[i] : ' ';
    if (d != ' ' && d != t) return false;
  }
  return true;
}

std::string Label8(const std::string& label) {
  std::string l = label.substr(0, 8);
  while (!l.empty() && l.back() == ' ') l.pop_back();
  return l;
}

bool LeveGiven(const FactorialDataCheck& c) { return !c.levels.empty(); }
// Levels lie in pairs, so factor 2 (from 0) has its low at 4 and its high at 5. Call these after
// LeveGiven, since an empty table has no pairs.
const DesignLevel& Low(const FactorialDataCheck& c, size_t f) { return c.levels[2 * f]; }
const DesignLevel& High(const FactorialDataCheck& c, size_t f) { return c.levels[2 * f + 1]; }
// A numeric factor whose LEVE gives no text: the factors the centre-point tests examine.
bool Examined(const FactorialDataCheck& c, size_t f) {
  return !c.factors[f].text && !(LeveGiven(c) && Low(c, f).isText);
}

// Returns false so that a check can report and leave in one statement.
bool Fail(FactorialDataCheck& c, std::string_view text, std::initializer_list<const char*> more = {}) {
  c.error(text);
  for (const char* l : more) c.line(l);
  c.failed = true;
  return false;
}

// Does not stop the caller: the remaining factors are still checked, and FFLEVELCHECK returns
// false at its end because failed is set.
void CodedFormError(FactorialDataCheck& c) {
  Fail(c, "When a design is in coded form, a factor column in the worksheet",
       {"          whose uncoded levels are text must be numeric", "          and contain just the values -1 and +1."});
}

bool CheckLeveAgainstColumns(FactorialDataCheck& c) {
  for (size_t f = 0; f < c.factors.size(); ++f) {
    const bool text = c.factors[f].text;
    if (c.inunit == 1 && !text && Low(c, f).isText)
      return Fail(c, "When a design is in uncoded form, a factor column in the worksheet",
                  {"          whose uncoded levels are text must be a text column",
                   "          (and must match the levels specified for the design)."});
    if (text && !Low(c, f).isText) return Fail(c, "Numerical level for text column.");
    // Equal low and high levels pass; just a high below its low is refused.
    if (!text && !Low(c, f).isText && High(c, f).value < Low(c, f).value) return Fail(c, "Low - high levels reversed.");
  }
  return true;
}

bool NumericFactor(FactorialDataCheck& c, size_t f, const ColumnLevels& l, INT4& numeric) {
  const INT4 L = l.Count();
  if (L == 1) return Fail(c, "All values in factor " + Label8(c.factors[f].label) + " are the same.", {kNoCalculations});
  const bool textLow = LeveGiven(c) && Low(c, f).isText;
  // The first numeric factor without a text level decides whether centre points are possible:
  // three levels there mean they may be. Later factors are held to that choice.
  if (!textLow && ++numeric == 1 && L == 3) c.mayHoldCentre = true;
  if (!c.mayHoldCentre && L != 2) c.botched = true;
  // With centre points expected, each such factor must show three levels. A factor with text
  // levels has no middle value and may keep two.
  if (c.mayHoldCentre && L != 3 && !textLow) c.botched = true, c.mayHoldCentre = false;
  if (L == 3) {
    // The middle level is the midpoint within 1e-12 of the largest level's size.
    const double largest = std::max({std::fabs(l.values[0]), std::fabs(l.values[1]), std::fabs(l.values[2]), 1.0});
    // Levels 10, 20, 30 pass, as the midpoint is 20. With 10, 21, 30 the middle is off by 1, far
    // above 30 * 1e-12, so the design is botched and centre points are ruled out.
    if (std::fabs(l.values[1] - (l.values[0] + l.values[2]) / 2) > kLevelTolerance * largest)
      c.botched = true, c.mayHoldCentre = false;
  }
  // Coded means exactly -1 and +1 at the ends, with no tolerance; a middle level does not matter
  // here.
  if (l.values[0] != -1 || (L == 2 && l.values[1] != 1) || (L == 3 && l.values[2] != 1)) c.notCoded = true;
  if (textLow && !(L == 2 && !c.notCoded)) CodedFormError(c);
  return true;
}

bool TextFactor(FactorialDataCheck& c, size_t f, ColumnLevels& l) {
  const bool textLow = LeveGiven(c) && Low(c, f).isText;
  if (textLow && c.inunit == 0) CodedFormError(c);
  c.notCoded = true;
  if (l.Count() != 2) return Fail(c, "Wrong number of text levels in a factor.");
  // The texts are compared with LEVE just for data declared uncoded; otherwise two levels are
  // enough.
  if (c.inunit != 1 || !LeveGiven(c)) return true;
  const std::string& low = Low(c, f).text;
  const std::string& high = High(c, f).text;
  if (Matches(l.texts[0], low) && Matches(l.texts[1], high)) return true;
  if (Matches(l.texts[1], low) && Matches(l.texts[0], high)) {
    // Puts the low level of LEVE first. Levels sorted as "high", "low" with LEVE giving low, then
    // high, become "low", "high".
    std::swap(l.texts[0], l.texts[1]);
    return true;
  }
  return Fail(c, "When a design is in uncoded form, a text factor column in the",
              {"          worksheet must match the levels specified for the design."});
}

}  // namespace

bool FFLEVELCHECK(FactorialDataCheck& c) {
  if (LeveGiven(c) && !CheckLeveAgainstColumns(c)) return false;
  c.notCoded = c.botched = c.mayHoldCentre = false;
  c.factorLevels.clear();
  // Counts the numeric factors without text levels across the calls, so that NumericFactor can
  // recognise the first.
  INT4 numeric = 0;
  for (size_t f = 0; f < c.factors.size(); ++f) {
    ColumnLevels l = LevelsOf(c, c.factors[f]);
    const bool ok = c.factors[f].text ? TextFactor(c, f, l) : NumericFactor(c, f, l, numeric);
    if (!ok) return false;
    c.factorLevels.push_back(std::move(l));
  }
  c.blockLevels = 0;
  if (c.hasBlocks) {
    const INT4 L = LevelsOf(c, c.blocks).Count();
    if (L > kMostBlocks) return Fail(c, "Number of blocks must not exceed 64.");
    // Fewer than two blocks have no effect to fit, so the analysis goes on without blocks.
    if (L < 2) c.hasBlocks = false;
    else c.blockLevels = L;
  }
  return !c.failed;
}

bool FFUNITS(FactorialDataCheck& c) {
  const size_t k = c.factors.size();
  const std::vector<std::pair<double, double>> coded(k, {-1.0, 1.0});
  std::vector<std::pair<double, double>> leve;
  bool differs = false;
  for (size_t f = 0; f < k && LeveGiven(c); ++f) {
    leve.emplace_back(Low(c, f).isText ? kMissingValue : Low(c, f).value, High(c, f).isText ? kMissingValue : High(c, f).value);
    // A text level is held as missing, so it also counts as differing from -1 and +1.
    differs = differs || leve.back() != std::pair<double, double>{-1.0, 1.0};
  }
  std::vector<std::pair<double, double>> extremes;
  for (const ColumnLevels& l : c.factorLevels)
    extremes.emplace_back(l.values.empty() ? kMissingValue : l.values.front(), l.values.empty() ? kMissingValue : l.values.back());
  // Without LEVE the data's own extremes stand in, so the comparison with LEVE further down finds
  // no difference.
  if (leve.empty()) leve = extremes;
  c.uncodedTable.clear();
  if (c.botched) {
    // Irregular levels cannot show which units they are in, so the user must say.
    if (c.inunit < 0) return Fail(c, "Botched data case; must have INUNIT.");
    c.levelTable = c.inunit == 0 ? coded : leve;
    c.uncodedTable = leve;
  } else if (!c.notCoded) {
    // Every factor runs from -1 to +1, yet the data were declared uncoded and LEVE says otherwise:
    // the contradiction is noted and the design botched.
    if (c.inunit == 1 && differs) {
      c.unitsNote = c.botched = true;
      c.levelTable = c.uncodedTable = leve;
    } else {
      // Tested before inunit is set to 0, so it applies when coded units were given, not when they
      // are inferred.
      if (c.inunit == 0 && differs) c.uncodedTable = leve;
      c.inunit = 0;
      c.levelTable = coded;
    }
  } else if (c.inunit < 0) {
    // Units were not given and the data are not coded: they are taken as uncoded, with the
    // observed extremes as the levels.
    c.inunit = 1;
    c.levelTable = c.uncodedTable = extremes;
  } else if (c.inunit == 0) {
    c.botched = true;
    c.levelTable = coded;
    c.uncodedTable = leve;
  } else {
    for (size_t f = 0; f < k; ++f) {
      if (c.factors[f].text) continue;
      // Uncoded data must reach the levels of LEVE: with LEVE 10 and 30 and data from 10 to 28,
      // the high end is off by 2 and the design is botched.
      if (std::fabs(extremes[f].first - leve[f].first) > kLevelTolerance ||
          std::fabs(extremes[f].second - leve[f].second) > kLevelTolerance)
        c.unitsNote = c.botched = true;
    }
    c.levelTable = c.uncodedTable = leve;
  }
  return true;
}

bool FFCENTER(FactorialDataCheck& c) {
  const size_t rows = c.weights.size();
  std::vector<size_t> examined;
  for (size_t f = 0; f < c.factors.size(); ++f)
    if (Examined(c, f)) examined.push_back(f);
  // Whether a row holds the middle of a factor's three levels; false for a factor with any other
  // number of levels.
  const auto atMiddle = [&c](size_t f, size_t r) {
    return c.factorLevels[f].Count() == 3 && LevelIndex(c.factors[f], c.factorLevels[f], r) == 2;
  };
  c.centreRows = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (!Usable(c, r)) continue;
    bool centre = false;
    if (!c.hasCtpt) {
      if (!c.mayHoldCentre || examined.empty()) continue;
      centre = atMiddle(examined[0], r);
      // Without a flag column, a centre row must be at the middle of every examined factor. One
      // factor at its middle and another at its low is an error.
      for (size_t e = 1; e < examined.size(); ++e)
        if (atMiddle(examined[e], r) != centre) return Fail(c, "Center points do not match.");
    } else {
      if (c.ctpt[r] != 0 && c.ctpt[r] != 1) return Fail(c, "Centerpoint flag must be 0 or 1.");
      centre = c.ctpt[r] == 0;
      for (const size_t f : examined) {
        // A botched design takes the flag column at its word. The first disagreement below sets
        // botched, so it also ends this comparison for the later rows.
        if (c.botched) break;
        if (centre ? !atMiddle(f, r) : atMiddle(f, r)) c.botched = c.centreNote = true;
      }
    }
    if (centre) {
      // Leaves the row usable but sets it apart from the weight 0 of the other runs, which the
      // block count below relies on.
      c.weights[r] = -1;
      ++c.centreRows;
    }
  }
  if (c.hasCtpt && c.centreRows > 0) c.mayHoldCentre = true;
  if (static_cast<INT4>(rows) - c.centreRows < 2) return Fail(c, "Too many centerpoints.");
  if (c.centreRows > 0 && c.fitc == 0) c.fitc = -1;
  if (c.fitc == 1) {
    if (c.botched && !c.hasCtpt)
      return Fail(c, "Design is botched. You must specify a center point",
                  {"          identification column if you want to include center", "          points in the model."});
    if (c.centreRows == 0) return Fail(c, "No centerpoint rows to fit.");
  }
  if (c.centreRows == 0 || !c.hasBlocks) return true;
  // Centre rows are still usable here, so a block made up of them alone gets a level, and its
  // count stays 0.
  const ColumnLevels blocks = LevelsOf(c, c.blocks);
  std::vector<INT4> perBlock(static_cast<size_t>(blocks.Count()), 0);
  for (size_t r = 0; r < rows; ++r)
    if (c.weights[r] == 0) ++perBlock[static_cast<size_t>(LevelIndex(c.blocks, blocks, r) - 1)];
  if (std::find(perBlock.begin(), perBlock.end(), 0) != perBlock.end())
    return Fail(c, "A block contains only center points. ");
  return true;
}
