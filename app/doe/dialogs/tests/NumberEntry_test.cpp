// The numeric fields of the design dialogs: whole numbers and numbers, each range
// kind with its message and its bounds as the message prints them.
#include <gtest/gtest.h>

#include <string>

#include "doe/dialogs/NumberEntry.h"

namespace {

// Each case gives a typed text and a range, and expects either a value with no message or a
// refusal with the exact message the user sees.
TEST(NumberEntry, WholeNumbersAndTheirRanges) {
  struct Case {
    const char* text;
    DOERange range;
    bool ok;
    double value;
    const char* message;
  };
  // A range holds the lower bound, the upper bound, the kind and whether an empty field may pass.
  // A bound that the kind does not use is written as 0, and {} sets no limit but still refuses an
  // empty field. 4294967295 is the largest 32-bit unsigned number, so one more is refused as if it
  // were not a whole number.
  const Case cases[] = {
      {"12", {}, true, 12, ""},
      {"  7 ", {}, true, 7, ""},
      {"0", {}, true, 0, ""},
      {"4294967295", {}, true, 4294967295.0, ""},
      {"4294967296", {}, false, 0, "Please enter a positive integer."},
      {"-3", {}, false, 0, "Please enter a positive integer."},
      {"2.5", {}, false, 0, "Please enter a positive integer."},
      {"12abc", {}, false, 0, "Please enter a positive integer."},
      {"", {}, false, 0, "Please enter a positive integer."},
      {"0", {1, 0, kDOERangeAtLeast, false}, false, 0, "Please enter an integer greater than or equal to 1."},
      {"1", {1, 0, kDOERangeAtLeast, false}, true, 1, ""},
      {"9", {0, 8, kDOERangeAtMost, false}, false, 0, "Please enter an integer less than or equal to 8."},
      {"5", {1, 4, kDOERangeBetween, false}, false, 0,
       "Please enter an integer greater than or equal to 1 and less than or equal to 4."},
      {"4", {1, 4, kDOERangeBetween, false}, true, 4, ""},
      {"1", {1, 0, kDOERangeAbove, false}, false, 0, "Please enter an integer greater than 1."},
      {"8", {0, 8, kDOERangeBelow, false}, false, 0, "Please enter an integer less than than 8."},
      {"2", {2, 5, kDOERangeInside, false}, false, 0, "Please enter an integer greater than 2 and less than 5."},
      {"3", {2, 5, kDOERangeInside, false}, true, 3, ""},
  };
  for (const Case& c : cases) {
    const DOENumberEntry e = mDOECheckUnsignedText(c.text, c.range);
    EXPECT_EQ(e.ok, c.ok) << c.text;
    EXPECT_EQ(e.message, c.message) << c.text;
    // The value is compared only for accepted text; the 0 in the refused cases is a filler and
    // says nothing about what a refused entry holds.
    if (c.ok) {
      EXPECT_DOUBLE_EQ(e.value, c.value) << c.text;
    }
  }
}

TEST(NumberEntry, AnEmptyFieldPassesOnlyWhereAllowed) {
  // The empty field passes although the range asks for at least 1, so emptiness has to be settled
  // before the range is looked at. The empty flag lets the caller tell this from a typed 0.
  const DOENumberEntry allowed = mDOECheckUnsignedText("", {1, 0, kDOERangeAtLeast, true});
  EXPECT_TRUE(allowed.ok);
  EXPECT_TRUE(allowed.empty);
  EXPECT_TRUE(mDOECheckDoubleText("", {0, 0, kDOERangeNone, true}).empty);
  // Without that permission an empty field gets the same message as text that is no number.
  EXPECT_EQ(mDOECheckDoubleText("", {}).message, "Please enter a number.");
}

TEST(NumberEntry, NumbersAndTheirRanges) {
  struct Case {
    const char* text;
    DOERange range;
    bool ok;
    const char* message;
  };
  // The kinds above, below and inside leave out their bounds, so 1 is refused inside 0 to 1, while
  // between includes them and accepts 2.25. A single bound prints only the decimals it needs, as
  // in 0.5, but next to 2.25 the same bound is printed as 0.50.
  const Case cases[] = {
      {"1.5", {}, true, ""},
      {"-2", {}, true, ""},
      {"abc", {}, false, "Please enter a number."},
      {"0", {0, 0, kDOERangeAbove, false}, false, "Please enter a number greater than 0."},
      {"1", {0, 1, kDOERangeBelow, false}, false, "Please enter a number less than 1."},
      {"1", {0, 1, kDOERangeInside, false}, false, "Please enter a number greater than 0 and less than 1."},
      {"0.25", {0.5, 0, kDOERangeAtLeast, false}, false, "Please enter a number greater than or equal to 0.5."},
      {"3", {0, 2.25, kDOERangeAtMost, false}, false, "Please enter a number less than or equal to 2.25."},
      // Both bounds with the decimals the longer one needs.
      {"3", {0.5, 2.25, kDOERangeBetween, false}, false,
       "Please enter a number greater than or equal to 0.50 and less than or equal to 2.25."},
      {"2.25", {0.5, 2.25, kDOERangeBetween, false}, true, ""},
  };
  // Only acceptance and message are compared here; the parsed values themselves are not checked.
  for (const Case& c : cases) {
    const DOENumberEntry e = mDOECheckDoubleText(c.text, c.range);
    EXPECT_EQ(e.ok, c.ok) << c.text;
    EXPECT_EQ(e.message, c.message) << c.text;
  }
}

}  // namespace
