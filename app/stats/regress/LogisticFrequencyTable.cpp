// The table of observed and expected frequencies of the Hosmer-Lemeshow groups
// (HLTABLE, see LogisticSummary.h).
#include <algorithm>
#include <cmath>
#include <string>

#include "interp/CommandKit.h"
#include "interp/NumberFormat.h"
#include "interp/OutputLine.h"
#include "stats/regress/LogisticSummary.h"

namespace {

// Prints observed and expected counts for each group, split into the event and the other response.
// HLTABLE writes the headings, then LongLayout picks one of two layouts from the group count and
// the size of the numbers. The long one has a line per group, the compact one a column per group.
// Only the event's counts are held; the other response's are the group's trials minus them, so
// observed and expected must be at least as long as trials.
INT4 Whole(double v) { return static_cast<INT4>(v); }

// A label cut or padded to n columns.
void Label(const std::string& text, INT4 n) {
  // A negative n counts as 0, since the cast to size_t would otherwise make it huge.
  std::string field = text.substr(0, static_cast<size_t>(std::max<INT4>(n, 0)));
  field.resize(static_cast<size_t>(std::max<INT4>(n, 0)), ' ');
  OUTCHARS(field.data(), static_cast<INT4>(field.size()));
}

// Whether the groups need the long layout: more than 10 groups, or counts too
// wide for the columns of the compact one.
bool LongLayout(const HosmerLemeshow& hl, double N, double eventTotal, double otherTotal) {
  // The compact table gives 4 columns to a response total and 5 to N, hence the limits 10000 and
  // 100000.
  if (hl.groups > 10 || Whole(eventTotal) >= 10000 || Whole(otherTotal) >= 10000 || N >= 100000) return true;
  for (size_t i = 0; i < hl.trials.size(); ++i) {
    const double o = hl.observed[i], e = hl.expected[i], t = hl.trials[i];
    // Observed counts get 3 columns and group totals 4 there; one group over a limit switches the
    // whole table.
    if (o >= 1000 || e >= 1000 || t - o >= 1000 || t - e >= 1000 || t >= 10000) return true;
  }
  return false;
}

void LongTable(const HosmerLemeshow& hl, double N, const FrequencyLabels& labels) {
  mPutText("Value    ");
  if (labels.eventTrial) {
    mPutText("Success                 Failure");
  } else {
    // The cap of 20 leaves at least 4 blanks, and label plus skip is always 24, so the second
    // label starts above the second Observed column (9 + 24 = 33).
    const INT4 w = std::min<INT4>(labels.width, 20);
    Label(labels.event, w);
    OUTSKIP(24 - w);
    Label(labels.other, w);
  }
  OUTLINE();
  mPutLine("Group    Observed    Expected    Observed    Expected       Total");
  for (size_t i = 0; i < hl.trials.size(); ++i) {
    const double o = hl.observed[i], e = hl.expected[i], t = hl.trials[i];
    OUTINT(static_cast<INT4>(i + 1), 5);
    OUTSKIP(4);
    OUTINT(Whole(o), 8);
    OUTSKIP(2);
    OUTREAL(e, 10, 1);
    OUTSKIP(4);
    OUTINT(Whole(t - o), 8);
    OUTSKIP(2);
    OUTREAL(t - e, 10, 1);
    OUTSKIP(3);
    OUTINT(Whole(t), 9);
    OUTLINE();
  }
  // 55 blanks and 10 dashes end at column 65, where the group totals end: 9 + 20 + 4 + 20 + 3 + 9.
  OUTSKIP(55);
  mPutLine("----------");
  OUTSKIP(55);
  OUTINT(Whole(N), 10);
  OUTLINE();
  OUTLINE();
}

void CompactTable(const HosmerLemeshow& hl, double N, double eventTotal, double otherTotal,
                  const FrequencyLabels& labels) {
  const size_t G = hl.trials.size();
  // Centres the heading over the groups, which take 6 columns each after a 9-column margin; 10
  // groups give 36 blanks.
  OUTSKIP(3 * static_cast<INT4>(G) + 6);
  mPutLine("Group");
  mPutText("Value");
  OUTSKIP(4);
  for (size_t i = 0; i < G; ++i) {
    OUTINT(static_cast<INT4>(i + 1), 3);
    OUTSKIP(3);
  }
  mPutLine("Total");
  // The rows of one response value: its label, observed and expected counts.
  const auto value = [&](bool event) {
    if (labels.eventTrial) mPutText(event ? "Success" : "Failure");
    else Label(event ? labels.event : labels.other, labels.width);
    OUTLINE();
    mPutText("  Obs    ");
    for (size_t i = 0; i < G; ++i) {
      OUTINT(Whole(event ? hl.observed[i] : hl.trials[i] - hl.observed[i]), 3);
      OUTSKIP(3);
    }
    OUTSKIP(1);
    OUTINT(Whole(event ? eventTotal : otherTotal), 4);
    OUTLINE();
    mPutText("  Exp    ");
    for (size_t i = 0; i < G; ++i) {
      // 5 + 1 keeps the 6-column step of the observed row, and the one decimal puts the units
      // digits under each other.
      OUTREAL(event ? hl.expected[i] : hl.trials[i] - hl.expected[i], 5, 1);
      OUTSKIP(1);
    }
    OUTLINE();
  };
  value(true);
  value(false);
  OUTLINE();
  // One column shorter than the other margins because these counts are 4 wide, so they still end
  // under the 3-wide ones.
  mPutText("  Total ");
  for (size_t i = 0; i < G; ++i) {
    OUTINT(Whole(hl.trials[i]), 4);
    OUTSKIP(2);
  }
  OUTSKIP(1);
  OUTINT(Whole(N), 5);
  OUTLINE();
  OUTLINE();
}

}  // namespace

void HLTABLE(const HosmerLemeshow& hl, double N, double eventTotal, double otherTotal, const FrequencyLabels& labels) {
  mPutLine("Table of Observed and Expected Frequencies:");
  mPutLine("(See Hosmer-Lemeshow Test for the Pearson Chi-Square Statistic)");
  OUTLINE();
  if (LongLayout(hl, N, eventTotal, otherTotal))
    LongTable(hl, N, labels);
  else
    CompactTable(hl, N, eventTotal, otherTotal, labels);
}
