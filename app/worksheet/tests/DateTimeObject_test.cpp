// The locale's defaults, the user format lists, and the flat entry points on the
// program-wide object.
#include <string>
#include <vector>

#include "date_time_test_support.h"
#include "test_support.h"
#include "worksheet/DateTime.h"
#include "worksheet/DateTimeCalendar.h"
#include "worksheet/DateTimeEntry.h"
#include "worksheet/DateTimePlatform.h"

namespace {

using dttest::At;
using dttest::DateTimeTest;
using dttest::FakePlatform;
using dttest::kMissing;

// Every entry of a list of one kind, through the enumeration.
std::vector<std::string> Enumerate(mTimeCls& t, INT4 kind, INT4 list) {
  std::vector<std::string> texts;
  // The reset has to come before the loop: once NextFormat has returned 0 its cursor stays at the
  // end, and a later listing of this kind would come back empty.
  t.ResetEnumeration(kind);
  char text[kTimeTextMax + 1];
  while (t.NextFormat(kind, text, list)) texts.push_back(text);
  return texts;
}

// Goes through kinds 0 (date only), 1 (time only) and 2 (both), so the result is sorted by kind
// first and by order of adding within a kind. Expected lists must follow that order, not the order
// of the AddFormat calls.
std::vector<std::string> AllOf(mTimeCls& t, INT4 list) {
  std::vector<std::string> all;
  for (INT4 kind = 0; kind < 3; ++kind)
    for (const std::string& text : Enumerate(t, kind, list)) all.push_back(text);
  return all;
}

INT4 Add(mTimeCls& t, const char* text, INT4 list) {
  // AddFormat writes the canonical text back into its argument, so a literal cannot be passed
  // directly. The copy has no length check: a text may have at most kTimeTextMax characters.
  char buffer[kTimeTextMax + 1];
  strcpy(buffer, text);
  return t.AddFormat(buffer, list);
}

TEST_F(DateTimeTest, EnglishLocaleGivesSixDefaultFormats) {
  // The constructor read the fake locale's short date format M/d/yy.
  EXPECT_STREQ(time_.shortDateFormat, "m/d/yy");
  // The leading blank belongs to the stored time format. The first default puts a further blank
  // between date and time, which makes two; the canonical text in the lists has just one.
  EXPECT_STREQ(time_.timeFormat, " h:mm:ss.ss");
  ASSERT_EQ(time_.defaultFormatCount, 6);
  EXPECT_STREQ(time_.defaultFormats[0], "m/d/yy  h:mm:ss.ss");
  EXPECT_STREQ(time_.defaultFormats[1], "d-mmm-yy h:mm:ss.ss");
  EXPECT_STREQ(time_.defaultFormats[2], "mmm-yy h:mm:ss.ss");
  EXPECT_STREQ(time_.defaultFormats[3], "d.m.yy h:mm:ss.ss");
  EXPECT_STREQ(time_.defaultFormats[4], "m-d-yy h:mm:ss.ss");
  EXPECT_STREQ(time_.defaultFormats[5], " h:mm:ss.ss AM/PM");
  // The first initialisation held no short date format yet: the current format is
  // " h:mm"; the next one uses m/d/yy.
  EXPECT_STREQ(time_.formatText, "h:mm");
  time_.InitFromLocale();
  EXPECT_STREQ(time_.formatText, "m/d/yy h:mm");
  // The reference day is the clock's: 28 October 1995 at noon.
  EXPECT_EQ(time_.referenceDay, 35000);
  // Hundredths of a second since midnight: 12 * 3600 * 100 = 4320000.
  EXPECT_EQ(time_.referenceTime, 4320000);
  // List A holds the defaults in canonical form, once each, and list B is a copy.
  // (The lists are shared by all objects: start from empty ones.)
  time_.ClearFormatLists();
  time_.InitFromLocale();
  time_.InitFromLocale();  // a second time adds no duplicates
  // The AM/PM entry is the last default but comes first here, because it alone has no date and
  // AllOf lists kind 1 before kind 2.
  const std::vector<std::string> expected = {"h:mm:ss.ss AM/PM",    "m/d/yy h:mm:ss.ss", "d-mmm-yy h:mm:ss.ss",
                                             "mmm-yy h:mm:ss.ss",   "d.m.yy h:mm:ss.ss", "m-d-yy h:mm:ss.ss"};
  EXPECT_EQ(AllOf(time_, 0), expected);
  EXPECT_EQ(AllOf(time_, 1), expected);
}

TEST_F(DateTimeTest, OtherShortDateFormatsGiveOneDefault) {
  struct Case {
    const char* locale;
    const char* shortDate;
  };
  const Case cases[] = {
      {"dd.MM.yyyy", "dd.mm.yyyy"},
      {"yyyy. MM. dd.", "yyyy.mm.dd"},  // blanks removed, a last non-letter dropped
      {"M/d/yyyy", "m/d/yyyy"},
  };
  for (const Case& c : cases) {
    FakePlatform::locale[{kLocaleShortDate, 0}] = c.locale;
    time_.InitFromLocale();
    EXPECT_STREQ(time_.shortDateFormat, c.shortDate);
    EXPECT_EQ(time_.defaultFormatCount, 1);
    EXPECT_EQ(std::string(time_.defaultFormats[0]), std::string(c.shortDate) + "  h:mm:ss.ss");
  }
  // Without a short date format from the system the previous one stays.
  FakePlatform::locale.erase({kLocaleShortDate, 0});
  // The last case of the loop left m/d/yyyy behind, and the checks below build on it.
  time_.InitFromLocale();
  EXPECT_STREQ(time_.shortDateFormat, "m/d/yyyy");
  EXPECT_EQ(time_.SetShortDateFormat(), 1);
  EXPECT_STREQ(time_.formatText, "m/d/yyyy");
  time_.SetShortDateTimeFormat();
  EXPECT_STREQ(time_.formatText, "m/d/yyyy h:mm");
  time_.SetTimeAMPMFormat();
  EXPECT_STREQ(time_.formatText, "h:mm:ss.ss AM/PM");
}

TEST_F(DateTimeTest, TimeFormatTakesTheInputDecimalSeparator) {
  dttest::DecimalScope comma(',', ',');
  // The fixture's constructor built the formats with the full stop, so they have to be built again
  // once the scope has changed the separator. Hundredths are read only after the current input
  // decimal, so a full stop left in place would make the formats invalid.
  time_.InitFromLocale();
  EXPECT_STREQ(time_.timeFormat, " h:mm:ss,ss");
  EXPECT_STREQ(time_.defaultFormats[0], "m/d/yy  h:mm:ss,ss");
}

TEST_F(DateTimeTest, AddRemoveAndEnumerateTheUserLists) {
  time_.ClearFormatLists();
  Use("dd.mm.yyyy");
  EXPECT_EQ(Add(time_, "m/d/yy", 1), 1);
  EXPECT_EQ(Add(time_, "h:mm", 1), 1);
  char buffer[kTimeTextMax + 1] = "m/d/yy  h:mm";
  EXPECT_EQ(time_.AddFormat(buffer, 1), 1);
  EXPECT_STREQ(buffer, "m/d/yy h:mm");  // the canonical text is written back
  // Result 1 therefore means that the list holds the format, not that it has grown. The listing of
  // kind 0 below finds a single m/d/yy.
  EXPECT_EQ(Add(time_, " m/d/yy ", 1), 1);  // already there in canonical form: not added again
  EXPECT_STREQ(time_.formatText, "dd.mm.yyyy");  // the current format is kept

  EXPECT_EQ(Enumerate(time_, 1, 1), std::vector<std::string>{"h:mm"});
  EXPECT_EQ(Enumerate(time_, 0, 1), std::vector<std::string>{"m/d/yy"});
  EXPECT_EQ(Enumerate(time_, 2, 1), std::vector<std::string>{"m/d/yy h:mm"});
  EXPECT_TRUE(Enumerate(time_, 0, 0).empty());  // list A untouched
  char text[kTimeTextMax + 1];
  EXPECT_EQ(time_.NextFormat(1, text, 1), 0);  // the cursor stays at the end
  EXPECT_EQ(time_.NextFormat(3, text, 1), 0);  // no such kind
  EXPECT_STREQ(time_.formatText, "dd.mm.yyyy");

  EXPECT_EQ(Add(time_, "mmmm-dd-yyyy hh:mm:ss.ss AM/PM", 1), 1);  // 30 characters are kept whole
  EXPECT_EQ(Enumerate(time_, 2, 1), (std::vector<std::string>{"m/d/yy h:mm", "mmmm-dd-yyyy hh:mm:ss.ss AM/PM"}));

  char remove[kTimeTextMax + 1] = "m/d/yy";
  EXPECT_EQ(time_.RemoveFormat(remove, 1), 1);
  EXPECT_EQ(time_.RemoveFormat(remove, 1), 0);
  EXPECT_EQ(AllOf(time_, 1),
            (std::vector<std::string>{"h:mm", "m/d/yy h:mm", "mmmm-dd-yyyy hh:mm:ss.ss AM/PM"}));

  time_.CopyFormatList(1);  // B to A
  EXPECT_EQ(AllOf(time_, 0), AllOf(time_, 1));
  char another[kTimeTextMax + 1] = "h:mm";
  EXPECT_EQ(time_.RemoveFormat(another, 0), 1);
  // The copy replaces the target instead of adding to it: h:mm, just removed from A, also
  // disappears from B.
  time_.CopyFormatList(0);  // A to B
  EXPECT_EQ(AllOf(time_, 1), (std::vector<std::string>{"m/d/yy h:mm", "mmmm-dd-yyyy hh:mm:ss.ss AM/PM"}));
  EXPECT_STREQ(time_.formatText, "dd.mm.yyyy");
}

TEST_F(DateTimeTest, ATextThatIsNoFormatIsNotAdded) {
  time_.ClearFormatLists();
  Use("dd.mm.yyyy");
  for (const char* text : {"xyz", "", "mmmmm"}) EXPECT_EQ(Add(time_, text, 1), 0) << text;
  EXPECT_TRUE(AllOf(time_, 1).empty());  // not even the current format in its place
  EXPECT_STREQ(time_.formatText, "dd.mm.yyyy");
}

TEST_F(DateTimeTest, NextFormatOfOneKindSkipsTheOthers) {
  time_.ClearFormatLists();
  // With h:mm in the middle, the first NextFormat has to pass over m/d/yy, and the second has to
  // pass over m/d/yy h:mm before it can report the end.
  for (const char* text : {"m/d/yy", "h:mm", "m/d/yy h:mm"}) Add(time_, text, 0);
  time_.ResetEnumeration(1);
  char text[kTimeTextMax + 1];
  ASSERT_EQ(time_.NextFormat(1, text, 0), 1);
  EXPECT_STREQ(text, "h:mm");
  EXPECT_EQ(time_.NextFormat(1, text, 0), 0);
}

TEST_F(DateTimeTest, AFullListTakesNoMoreFormats) {
  time_.ClearFormatLists();
  const std::vector<std::string> formats = dttest::FullListOfFormats();
  ASSERT_EQ(formats.size(), 150u);
  // A text whose canonical form is already in the list would also return 1 without taking a place,
  // so the 150 formats must differ in canonical form for the list to be full here.
  for (const std::string& f : formats) ASSERT_EQ(Add(time_, f.c_str(), 0), 1) << f;
  EXPECT_EQ(Add(time_, "hh:mm AM/PM", 0), 0);
  EXPECT_EQ(Add(time_, "h:mm", 0), 0);  // a full list is not even looked at
  // mm:ss has to be one of the 150 formats. Removing it frees one place, which the format refused
  // above then takes.
  char remove[kTimeTextMax + 1] = "mm:ss";
  EXPECT_EQ(time_.RemoveFormat(remove, 0), 1);
  EXPECT_EQ(Add(time_, "hh:mm AM/PM", 0), 1);
}

TEST_F(DateTimeTest, ClearingTheListsFreesTheirEntries) {
  time_.ClearFormatLists();
  qvxtest::AllocTracker tracker;
  for (const char* text : {"m/d/yy", "h:mm", "m/d/yy h:mm"}) Add(time_, text, 0);
  time_.CopyFormatList(0);
  // Each entry is one block, and the copy makes new entries instead of sharing them: 3 in list A +
  // 3 in list B = 6.
  EXPECT_EQ(qvxtest::AllocTracker::LiveBlocks(), 6u);
  time_.ClearFormatLists();
  EXPECT_EQ(qvxtest::AllocTracker::LiveBlocks(), 0u);
}

TEST_F(DateTimeTest, LocaleNamesReplaceTheEnglishOnes) {
  FakePlatform::locale[{kLocaleAbbrevMonthName, 10}] = "Okt";
  FakePlatform::locale[{kLocaleMonthName, 10}] = "Oktober";
  FakePlatform::locale[{kLocaleMonthName, 5}] = "AVeryLongMonthName";  // 18 characters
  FakePlatform::locale[{kLocaleAbbrevDayName, 6}] = "Sa";
  FakePlatform::locale.erase({kLocaleMonthName, 3});  // not supplied: English stays
  // The names are taken over in this call, so the fake locale has to be filled before it. Day
  // index 6 is Saturday, for which ComponentText returns 5, as its numbers start with 0 for
  // Monday.
  mTimeFormatInit();
  Use("d-mmm-yy");
  EXPECT_EQ(Print(35000), "28-Okt-95");
  double value = 0;
  // Parse trims its text in place, so it needs a writable array. Capitals match the name Okt, and
  // a month without a day reads as its first day.
  char text[] = "OKT-95";
  Use("mmm-yy");
  ASSERT_EQ(time_.Parse(text, &value), 1);
  EXPECT_EQ(value, 34700 + 273);  // 1 October 1995
  EXPECT_STREQ(mTimeMonthName(3, true), "March");
  char day[kTimeTextMax + 1];
  EXPECT_EQ(time_.ComponentText(36526, 10, day), 5);  // 1 January 2000, a Saturday
  EXPECT_STREQ(day, "Sa");
  INT4 width = 0;
  Use("mmmm");
  time_.GetLayout(nullptr, &width, nullptr, nullptr);
  EXPECT_EQ(width, 18);  // -1 + 1 + the longest full name
}

// ------------------------------------------------------------------ entry points
class DateTimeEntry : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so the fake platform and the decimal
  // separators are already in place when the locale is read. The program-wide object outlives a
  // single test, so its defaults are set again before each one.
  DateTimeEntry() { mTimeFmtInitLocaleDefault(); }
  dttest::PlatformScope platform_;
  dttest::DecimalScope decimal_{'.', '.'};
  mTimeCls& program_ = *mTimeProgramObject();
};

TEST_F(DateTimeEntry, ProgramWideObjectTakesTheLocaleDefaults) {
  EXPECT_EQ(mTimeProgramObject(), &program_);
  EXPECT_STREQ(program_.shortDateFormat, "m/d/yy");
  EXPECT_EQ(program_.defaultFormatCount, 6);
  mTimeFmtAddTimeDefault();
  EXPECT_STREQ(program_.formatText, "m/d/yy h:mm");
  mTimeFmtAddAMPMDefault();
  EXPECT_STREQ(program_.formatText, "h:mm:ss.ss AM/PM");
  EXPECT_EQ(mTimeFormatSetShortDateDefault(), 1);
  EXPECT_STREQ(program_.formatText, "m/d/yy");
}

TEST_F(DateTimeEntry, BlankPaddedTexts) {
  FSTRING field = mFStringAlloc("m/d/yy h:mm", 20);
  INT4 nchar = 20;
  EXPECT_EQ(mTimeFormatSetFString(field, &nchar), 1);
  EXPECT_STREQ(program_.formatText, "m/d/yy h:mm");

  INT4 width = 0;
  nchar = 0;
  // nchar is an output here: it goes in as 0 and comes back as the length of the format text
  // without the padding, 6 + 1 + 4 = 11.
  mTimeFmtGetLayoutFString(field, &nchar, &width);
  EXPECT_EQ(nchar, 11);
  EXPECT_EQ(width, 14);  // -1 + 3 + 3 + 3 + 3 + 3
  EXPECT_EQ(std::string(field.ptText, 20), "m/d/yy h:mm         ");

  const double value = 35000.25;
  INT4 flag = 1;
  mTimeFormatToFString(&value, &flag, field, &nchar);
  EXPECT_EQ(nchar, 10);
  EXPECT_EQ(std::string(field.ptText, 20), "35000 6:00          ");
  flag = 0;
  mTimeFormatToFString(&value, &flag, field, &nchar);
  EXPECT_EQ(std::string(field.ptText, nchar), "10/28/95 6:00");

  const double monday = 34701;
  const INT4 code = 10;
  const INT4 five = 5;
  // The result 0 is the number of Monday, not a failure, for which ComponentText gives -1. The
  // name is filled up with blanks to the five characters asked for.
  EXPECT_EQ(mTimeComponentFString(&monday, &code, &five, field), 0);
  EXPECT_EQ(std::string(field.ptText, 5), "Mon  ");
  mFStringFree(field);

  // The parser reads at most 79 of the 120 characters.
  FSTRING typed = mFStringAlloc("1/5/95", 120);
  INT4 length = 120;
  double read = 0;
  EXPECT_EQ(mTimeParseFString(typed, &length, &read), 1);
  EXPECT_EQ(read, 34704);
  mFStringFree(typed);
}

TEST_F(DateTimeEntry, ValueOrText) {
  FSTRING text = mFStringAlloc("1/5/95 6:00", 20);
  INT4 nchar = 20, isText = 1, ok = -1;
  double value = 0, result = 0;
  mTimeFmtAddTimeDefault();
  // isText chooses the source: 1 reads the text with the current format, 0 takes the number in
  // value. 5 January 1995 is day 34704 and 6:00 adds 6 / 24 = 0.25; the date and time variants
  // return those two parts separately.
  mTimeValueOrText(&isText, text, &nchar, &value, &result, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_DOUBLE_EQ(result, 34704.25);
  mTimeDateValueOrText(&isText, text, &nchar, &value, &result, &ok);
  EXPECT_EQ(result, 34704);
  mTimeTimeValueOrText(&isText, text, &nchar, &value, &result, &ok);
  EXPECT_DOUBLE_EQ(result, 0.25);
  mFStringFree(text);

  FSTRING bad = mFStringAlloc("abc", 3);
  nchar = 3;
  mTimeValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(result, kMissing);

  isText = 0;
  value = 35000.75;
  mTimeDateValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(result, 35000);
  mTimeTimeValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_DOUBLE_EQ(result, 0.75);
  value = 1.0E+10;  // beyond the year 4000: printed as "*"
  mTimeDateValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(result, kMissing);
  // Before day 0 the day lies below the value and the time counts forward from it:
  // -0.25 is 29 December 1899 (day -1) at 18:00.
  value = -0.25;
  mTimeDateValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_EQ(result, -1);
  mTimeTimeValueOrText(&isText, bad, &nchar, &value, &result, &ok);
  EXPECT_DOUBLE_EQ(result, 0.75);
  // Text "*" reads as the missing value, which stays missing.
  FSTRING star = mFStringAlloc("*", 1);
  isText = 1;
  nchar = 1;
  mTimeTimeValueOrText(&isText, star, &nchar, &value, &result, &ok);
  // ok tells the two missing results apart: 1 for a text that stands for missing, 0 for one that
  // cannot be read.
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(result, kMissing);
  mFStringFree(star);
  mFStringFree(bad);
}

TEST_F(DateTimeEntry, ByReferenceArithmeticAndRecords) {
  double value = 0;
  mTimeNowDefault(&value);
  EXPECT_DOUBLE_EQ(value, 35000.5);
  mTimeTodayDefault(&value);
  EXPECT_EQ(value, 35000);
  mTimeTimeNowDefault(&value);
  EXPECT_NEAR(value, 0.5, 1e-8);

  const double count = 1, start = 34730;
  const INT4 month = 4;
  mTimeAddUnitsDefault(&count, &month, &start, &value);
  EXPECT_EQ(value, 34758);  // 31 January 1995 + 1 month = 28 February
  const double end = 35065, step = 1, zero = 0;
  const double first = 34700;
  // Both ends count: monthly steps from 1 January 1995 to 1 January 1996 give 12 + 1 = 13. A step
  // of zero would never reach the end, so the answer for it is 0.
  EXPECT_EQ(mTimeCountStepsDefault(&first, &end, &step, &month), 13);
  EXPECT_EQ(mTimeCountStepsDefault(&first, &end, &zero, &month), 0);
  // The difference is the third argument minus the second, 3 - 1 = 2, moved away from zero by a
  // tiny amount: added to 2, subtracted from -2.
  EXPECT_DOUBLE_EQ(mTimeDifference(nullptr, 1, 3), 2 + 0.000000005);
  EXPECT_DOUBLE_EQ(mTimeDifference(nullptr, 3, 1), -2 - 0.000000005);

  mTimeFormatSet(&program_, "yyyy/mm/dd hh:mm");
  TimeFormatRecord record{};
  mTimeFormatPackDefault(&record);
  // Without this change of format the check after Unpack would pass even if Unpack did nothing.
  mTimeFormatSet(&program_, "h:mm");
  EXPECT_EQ(mTimeFmtUnpackDefault(&record), 1);
  EXPECT_STREQ(program_.formatText, "yyyy/mm/dd hh:mm");
  const double values[] = {At(34700, 1, 0), At(34700, 4, 0)};
  const INT4 two = 2;
  double minimum = 0, span = 0;
  // The span is counted in hours, 4 - 1 = 3, and 10 is the hour's component kind. As a code of
  // ComponentText the same number means the weekday, so the two must not be mixed.
  EXPECT_EQ(mTimeScaleDefault(values, &two, &record, &minimum, &span), 10);
  EXPECT_EQ(span, 3);
}

// No fixture installs the fake platform here, so the answers depend on the machine and are checked
// against limits, not exact values.
TEST(DateTimePlatform, SystemClockAndLocaleAnswer) {
  TimeClockReading clock{};
  mTimeReadClock(&clock);
  EXPECT_GE(clock.yearsSince1900, 120);
  EXPECT_GE(clock.dayOfYear, 1);
  EXPECT_LE(clock.dayOfYear, 366);
  EXPECT_LE(clock.hour, 23);
  char text[32];
  EXPECT_EQ(mTimeLocaleText(kLocaleMonthName, 1, text, sizeof text), MTRUE);
  EXPECT_GT(strlen(text), 0u);
  EXPECT_EQ(mTimeLocaleText(kLocaleShortDate, 0, text, sizeof text), MTRUE);
  // A month that does not exist gives MFALSE and empties the buffer, which still held the short
  // date of the call before.
  EXPECT_EQ(mTimeLocaleText(kLocaleMonthName, 13, text, sizeof text), MFALSE);
  EXPECT_STREQ(text, "");
}

}  // namespace
