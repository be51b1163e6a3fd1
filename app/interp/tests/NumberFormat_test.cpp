// Number formatting: fixed and exponent fields, automatic widths and decimals, the
// missing value, the fallback to exponent form and to a field of "*".
//
// Every expected text is worked out by hand from the formatting rules: the integer
// positions n = w - sign - d - point, the rounding y = |x| + 0.5 x 10^-d, the digit
// counter with its rounding factors (1.05265, 1.00504, 1.00051, 1.00006, 1.000015,
// 1.00001 for 1 to 6 digits) and the exponent field's m = w - sign - 5 digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "compute/WorkArea.h"
#include "interp/NumberFormat.h"
#include "output_test_support.h"
#include "missing_test_support.h"

namespace {

using outtest::Lines;
using outtest::OutputTest;

using qvxtest::kMissing;

class NumberFormatTest : public OutputTest {
 protected:
  // The columns put on a fresh line by `put`; the put must leave Column just after them.
  static std::string Field(const std::function<void()>& put) {
    CLEARLINE();
    put();
    const OutputLine& o = mOutputLine();
    return std::string(o.Text.begin(), o.Text.begin() + (o.Column - 1));
  }
};

TEST_F(NumberFormatTest, DigitCount) {
  struct Case {
    double x;
    INT4 s, B, A;
  } cases[] = {
      {0.05, 3, 1, 4},      // 0.0500: the leading zero after the point is a decimal
      {0.5, 3, 1, 3},       // 0.500
      {0.0, 3, 1, 9},       // zero
      {kMissing, 3, 1, 0},  // missing
      {123.456, 5, 3, 2},   // 123.46
      {-2.5, 6, 1, 5},      // the sign does not count
      {99.96, 3, 3, 0},     // rounds to 100 at 3 digits: three digits before the point
      // 1.00051 x 9999999 has 8 digits; the count is redone with 6 digits
      // (1.00001 x 9999999 = 10000099), still 8.
      {9999999.0, 3, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    INT4 B = -7, A = -7;
    OUTDIGITS(c.x, c.s, B, A);
    EXPECT_EQ(B, c.B);
    EXPECT_EQ(A, c.A);
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(NumberFormatTest, FixedAndExponentFields) {
  struct Case {
    bool exponent;
    double x;
    INT4 w, dOrS;
    const char* field;
  } cases[] = {
      // Fixed form.
      {false, 0.0, 6, 2, "  0.00"},
      {false, 999.99, 6, 2, "999.99"},   // just fits: z = 999.995 / 100 = 9.99995
      {false, 999.996, 6, 2, "      "},  // just does not: z = 10.00001, a first digit of 10
      {false, -99.99, 6, 2, "-99.99"},   // just fits with its sign
      {false, -0.001, 5, 2, "-0.00"},    // rounds to zero and keeps its sign
      {false, 12.5, 2, 1, "  "},         // no integer position left (n = 0)
      {false, kMissing, 8, 2, "       *"},
      // Exponent form.
      {true, 0.000123, 10, 3, "  1.23E-04"},  // m = 5, 3 digits: c = 3
      {true, 1234.5, 10, 5, "1.2345E+03"},    // fills all 10 columns
      {true, -1234.56, 10, 4, "-1.235E+03"},  // m = 4
      {true, 123456.7, 5, 5, "1E+05"},        // m = 0 becomes 1: one digit, no point
      {true, 0.0, 8, 3, "0.00E+00"},
      {true, 5.0, 4, 3, "****"},              // m = -1: no room for a digit
      {true, -5.0, 5, 3, "*****"},            // the sign takes the digit's room
      {true, 1e120, 10, 3, "**********"},     // exponent above 99
      {true, kMissing, 6, 3, "     *"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " w=" << c.w);
    std::string field(static_cast<size_t>(c.w), '?');
    if (c.exponent) {
      FMTEXPON(c.x, c.w, c.dOrS, field.data());
    } else {
      // A value that does not fit leaves the field blank and says so.
      const INT4 fits = FMTFIXED(c.x, c.w, c.dOrS, field.data());
      EXPECT_EQ(fits, std::string(c.field).find_first_not_of(' ') != std::string::npos ? 1 : 0);
    }
    EXPECT_EQ(field, c.field);
  }
}

TEST_F(NumberFormatTest, PutOperations) {
  struct Case {
    const char* what;
    std::function<void()> put;
    const char* shown;
  } cases[] = {
      // OUTREAL: automatic width from the digit count at 6 and at B1 + d digits.
      {"real 3.14159 w0 d2", [] { OUTREAL(3.14159, 0, 2); }, "3.14"},
      {"real -3.14159 w0 d2", [] { OUTREAL(-3.14159, 0, 2); }, "-3.14"},
      {"real 9.996 w0 d2", [] { OUTREAL(9.996, 0, 2); }, "10.00"},  // the rounding adds a digit
      {"real 123456.7 w6 d2", [] { OUTREAL(123456.7, 6, 2); }, " 1E+05"},
      {"real 999.996 w6 d2", [] { OUTREAL(999.996, 6, 2); }, " 1E+03"},
      {"real -999.99 w6 d2", [] { OUTREAL(-999.99, 6, 2); }, "-1E+03"},
      {"real -0.001 w0 d2", [] { OUTREAL(-0.001, 0, 2); }, "-0.00"},
      {"real missing w8", [] { OUTREAL(kMissing, 8, 2); }, "       *"},
      {"real missing w0", [] { OUTREAL(kMissing, 0, 2); }, "   *"},
      {"real 0 w6 d2", [] { OUTREAL(0.0, 6, 2); }, "  0.00"},
      // OUTINT: n + 0.1 with no decimals.
      {"int -5", [] { OUTINT(-5, 0); }, "-5"},
      {"int 0", [] { OUTINT(0, 0); }, "0"},
      {"int 42 w5", [] { OUTINT(42, 5); }, "   42"},
      {"int -42 w3", [] { OUTINT(-42, 3); }, "-42"},
      {"int 1000 w3", [] { OUTINT(1000, 3); }, "***"},  // neither form fits
      {"int largest", [] { OUTINT(2147483647, 0); }, "2147483647"},
      {"int -largest", [] { OUTINT(-2147483647, 0); }, "-2147483647"},
      // OUTFIXED: decimals for k significant digits, bounded by the width.
      {"fixed 2.5 w8 k0", [] { OUTFIXED(2.5, 8, 0); }, "2.500000"},  // D = min(6, 9, 8 - 2)
      {"fixed 0.05 w0 k3", [] { OUTFIXED(0.05, 0, 3); }, "0.0500"},
      {"fixed -2.5 w4 k0", [] { OUTFIXED(-2.5, 4, 0); }, "-2.5"},   // D = min(3, 4 - 3)
      {"fixed 0 w5 k3", [] { OUTFIXED(0.0, 5, 3); }, "    0"},
      // OUTVALUE: whole numbers as integers.
      {"value 12", [] { OUTVALUE(12.0, 0, 3); }, "12"},
      {"value 12.5", [] { OUTVALUE(12.5, 0, 3); }, "12.5"},
      {"value missing", [] { OUTVALUE(kMissing, 6, 3); }, "     *"},
      {"value 3e9", [] { OUTVALUE(3e9, 0, 3); }, "3000000000"},
      // OUTGNUM: exponent form in w columns.
      {"gnum 1234.5 w10 k0", [] { OUTGNUM(1234.5, 10, 0); }, "1.2345E+03"},
      {"gnum 0.000123 w10 k3", [] { OUTGNUM(0.000123, 10, 3); }, "  1.23E-04"},
      {"gnum 5 w4 k3", [] { OUTGNUM(5.0, 4, 3); }, "****"},
      // OUTSIGDIG: the fewest decimals that show the value exactly.
      {"sigdig 2.5", [] { OUTSIGDIG(2.5, 0, 6); }, "2.5"},
      {"sigdig 100", [] { OUTSIGDIG(100.0, 0, 6); }, "100"},
      {"sigdig -0.125", [] { OUTSIGDIG(-0.125, 0, 6); }, "-0.125"},
      {"sigdig 1/3 k4", [] { OUTSIGDIG(1.0 / 3.0, 0, 4); }, "0.3333"},
      {"sigdig 0", [] { OUTSIGDIG(0.0, 0, 6); }, "0"},
      {"sigdig 2.5 w2", [] { OUTSIGDIG(2.5, 2, 6); }, "**"},  // too narrow for either form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Field(c.put), c.shown);
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(NumberFormatTest, NumbersFollowTheCurrentColumn) {
  Put("x =");
  OUTREAL(1.5, 6, 2);
  OUTSKIP(1);
  OUTINT(7, 0);
  OUTLINE();
  EXPECT_EQ(Shown(), Lines{"x =  1.50 7"});
}

TEST_F(NumberFormatTest, DecimalCharacterIsTheLocales) {
  const char saved = mGetOutputDecimal();
  mSetOutputDecimal(',');
  const std::string fixed = Field([] { OUTREAL(3.14159, 0, 2); });
  const std::string exponent = Field([] { OUTGNUM(1234.5, 10, 5); });
  mSetOutputDecimal(saved);
  EXPECT_EQ(fixed, "3,14");
  EXPECT_EQ(exponent, "1,2345E+03");
}

TEST_F(NumberFormatTest, WrongWidthsAndDigitCountsAreInternalErrors) {
  struct Case {
    std::function<void()> call;
    const char* location;
  } cases[] = {
      {[] { INT4 B, A; OUTDIGITS(1.0, 0, B, A); }, "127400"},
      {[] { char f[4]; FMTFIXED(1.0, 0, 2, f); }, "146600"},
      {[] { char f[4] = {'?', '?', '?', '?'}; FMTFIXED(1.0, 4, -1, f); EXPECT_EQ(std::string(f, 4), "    "); },
       "146600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    Reset();
    c.call();
    // The module name is padded to 8 characters.
    EXPECT_EQ(Shown(), Lines{std::string("* ASSERTION FAILED IN MODULE STREAM   AT LINE ") + c.location});
    EXPECT_EQ(mErrorState().ERNUM[0], 63);
    EXPECT_EQ(mErrorState().ERSEV[0], 4);
  }
}

TEST_F(NumberFormatTest, WidthAndDecimalsForAColumnOfValues) {
  std::vector<double> words(8, 0.0);
  WorkArea& work = mWorkArea();
  const WorkArea saved = work;
  work.base = reinterpret_cast<char*>(words.data());
  struct Case {
    std::vector<double> values;
    double big;
    INT4 maxW, W, D;
  } cases[] = {
      // The last needed digit is in the hundredths (E = -2); 4 digits of 10 leave 2
      // decimals: 2 + 2 digits, a point and a sign.
      {{1.5, -2.25, 10.0}, 10.0, 12, 6, 2},
      {{1.5, -2.25, 10.0}, 10.0, 5, 5, 2},
      {{1.5, kMissing, 10.0}, 10.0, 12, 4, 1},  // the missing value is skipped: E = -1
      {{3.0, 12.0}, 12.0, 12, 2, 0},            // whole numbers: no decimals
      {{0.0, 0.0}, 0.0, 12, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    std::copy(c.values.begin(), c.values.end(), words.begin());
    INT4 W = -1, D = -1;
    const INT4 n = static_cast<INT4>(c.values.size());
    VALSFMT(1, n, c.big, 4, 5, c.maxW, W, D);
    EXPECT_EQ(W, c.W);
    EXPECT_EQ(D, c.D);
  }
  work = saved;
}

// One value, one text: the digits of a fixed field come from the exact value rounded
// at the last decimal, an exact tie away from zero, and the width of the field
// decides only the blanks in front and whether the number fits (it fits exactly
// when the width reaches the text's length). Expected texts: Python's decimal
// module on the exact binary value, Decimal(x).quantize(Decimal(10) ** -d,
// ROUND_HALF_UP), with the sign kept when the value rounds to zero.
TEST_F(NumberFormatTest, FixedDigitsDoNotDependOnTheWidth) {
  const double below = std::nextafter(0.0625, 0.0);  // 0.062499999999999993...
  const double above = std::nextafter(0.0625, 1.0);  // 0.062500000000000013...
  struct Case {
    double x;
    INT4 d;
    const char* text;
  } cases[] = {
      {0.5, 0, "1"},  // exact halves go away from zero
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {-0.5, 0, "-1"},
      {2785850.5, 0, "2785851"},  // lost its last digit in a wide field once
      {-2785850.5, 0, "-2785851"},
      {123456.5, 0, "123457"},
      {123456789012.5, 0, "123456789013"},
      {2785850.5, 2, "2785850.50"},
      {1.015625, 5, "1.01563"},     // 65/64: a tie at the fifth decimal
      {0.0078125, 6, "0.007813"},   // 1/128: a tie at the sixth
      {0.0625, 3, "0.063"},
      {-0.0625, 3, "-0.063"},
      {below, 3, "0.062"},
      {above, 3, "0.063"},
      {0.8645, 3, "0.865"},    // 0.86450000000000004618...: above the half
      {1.0005, 3, "1.000"},    // 1.00049999999999994493...: below it
      {2.4995, 3, "2.499"},    // 2.49949999999999983302...
      {9.995, 2, "9.99"},      // 9.99499999999999921840...
      {999.9995, 3, "1000.000"},  // 999.99950000000001182343...
      {0.1234565, 6, "0.123456"},  // 0.12345649999999999679...
      {1.0 / 3.0, 17, "0.33333333333333331"},
      {2.0 / 3.0, 15, "0.666666666666667"},
      {-0.0625, 0, "-0"},  // rounds to zero and keeps its sign
      {-0.001, 2, "-0.00"},
  };
  for (const Case& c : cases) {
    const INT4 length = static_cast<INT4>(std::string(c.text).size());
    for (INT4 w = std::max(length - 1, 1); w <= 40; ++w) {  // a width of 0 is an internal error
      SCOPED_TRACE(testing::Message() << c.x << " F" << w << "." << c.d);
      std::string field(static_cast<size_t>(w), '?');
      const INT4 fits = FMTFIXED(c.x, w, c.d, field.data());
      if (w < length) {
        EXPECT_EQ(fits, 0);
        EXPECT_EQ(field, std::string(static_cast<size_t>(w), ' '));
      } else {
        EXPECT_EQ(fits, 1);
        EXPECT_EQ(field, std::string(static_cast<size_t>(w - length), ' ') + c.text);
      }
    }
  }
}

// The exponent field rounds its mantissa by the same rule: 0.5 x 10^(1 - s) added to
// the exact mantissa, an exact tie away from zero.
TEST_F(NumberFormatTest, ExponentDigitsRoundTiesAwayFromZero) {
  struct Case {
    double x;
    INT4 w, s;
    const char* field;
  } cases[] = {
      {2.5, 5, 1, "3E+00"},
      {-2.5, 6, 1, "-3E+00"},
      {0.125, 7, 2, "1.3E-01"},
      {9.5, 5, 1, "1E+01"},  // the tie carries into the exponent
      {2500000.0, 5, 1, "3E+06"},
      {123456789012.5, 18, 12, " 1.23456789013E+11"},
      {0.8645, 9, 3, " 8.65E-01"},  // above the half
      {-2785850.5, 12, 6, "-2.78585E+06"},  // 2785850|.5: not a tie at six digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " w=" << c.w << " s=" << c.s);
    std::string field(static_cast<size_t>(c.w), '?');
    FMTEXPON(c.x, c.w, c.s, field.data());
    EXPECT_EQ(field, c.field);
  }
  // The put operations on top of the fields give the same digits.
  EXPECT_EQ(Field([] { OUTFIXED(123456.5, 0, 6); }), "123457");
  EXPECT_EQ(Field([] { OUTFIXED(-1.015625, 0, 6); }), "-1.01563");
  EXPECT_EQ(Field([] { OUTREAL(-2785850.5, 0, 0); }), "-2785851");
  EXPECT_EQ(Field([] { OUTREAL(0.8645, 25, 3); }), std::string(20, ' ') + "0.865");
}

}  // namespace
