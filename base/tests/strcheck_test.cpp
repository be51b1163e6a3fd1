// Checked string functions: the library assertion box for null arguments (naming
// the caller), neutral results, bounded copies and joins, and the system's
// locale-aware comparison.
// The test program compiles its files in batches: an earlier file of the batch has
// already named itself through qvxbase.h.
#undef QVX_MODULE
#define QVX_MODULE "StrCheckTest"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

// Holds while the library assertion box names the expression, the caller's module
// and line as the source, and the checked-string module as the place of detection.
::testing::AssertionResult NamesCaller(const qvxtest::Prompt& box, const std::string& expr,
                                       const std::string& module, unsigned line) {
  const std::string head = "Assertion Failure:\n\n" + expr + "\n\n";
  const std::string source = "Source of error:\n" + module + "  Line: " + std::to_string(line);
  if (box.text.rfind(head, 0) != 0 || box.text.find(source) == std::string::npos ||
      box.text.find("Detected in:\nFString  Line: ") == std::string::npos)
    return ::testing::AssertionFailure() << "box text: " << box.text;
  return ::testing::AssertionSuccess();
}

TEST(StrCheckTest, NullArgumentsShowOneBoxEachNamingTheCallerAndGiveNeutralValues) {
  char buffer[16] = "abc";
  struct Case {
    const char* expr;
    std::function<bool()> callGivesNeutralValue;
  } cases[] = {
      {"ptString", [&] { return mStrUpperInternal(nullptr, "WorkSpace", 2938) == nullptr; }},
      {"ptString", [&] { return mStrLowerInternal(nullptr, "WorkSpace", 2938) == nullptr; }},
      {"ptString", [&] { return mStrLenInternal(nullptr, "WorkSpace", 2938) == 0; }},
      {"ptString1", [&] { return mStrCompareInternal(nullptr, "a", "WorkSpace", 2938) == 2; }},
      {"ptString2", [&] { return mStrCompareIgnoreInternal("a", nullptr, "WorkSpace", 2938) == 2; }},
      {"ptString1", [&] { return mStrNCompareInternal(nullptr, "a", 1, "WorkSpace", 2938) == 2; }},
      {"ptString2", [&] { return mStrNCompareIgnoreInternal("a", nullptr, 1, "WorkSpace", 2938) == 2; }},
      {"ptBase", [&] { return mStrCatInternal(nullptr, "a", "WorkSpace", 2938) == nullptr; }},
      {"ptAdd", [&] { return mStrNCatInternal(buffer, nullptr, 2, "WorkSpace", 2938) == nullptr; }},
      {"ptDest", [&] { return mStrCopyInternal(nullptr, "a", "WorkSpace", 2938) == nullptr; }},
      {"ptSource", [&] { return mStrCopyInternal(buffer, nullptr, "WorkSpace", 2938) == nullptr; }},
      {"ptDest", [&] { return mStrNCopyInternal(nullptr, "a", 1, "WorkSpace", 2938) == nullptr; }},
  };
  for (const Case& c : cases) {
    qvxtest::PromptRecorder recorder;
    EXPECT_TRUE(c.callGivesNeutralValue()) << c.expr;
    ASSERT_EQ(recorder.count(), 1u) << c.expr;
    EXPECT_TRUE(NamesCaller(recorder.last(), c.expr, "WorkSpace", 2938));
    EXPECT_EQ(recorder.last().style & 16u, 16u);  // hand icon
  }
  EXPECT_STREQ(buffer, "abc");  // the failed join and copy left it alone
}

TEST(StrCheckTest, CallerMacrosPassTheirOwnModuleAndLine) {
  qvxtest::PromptRecorder recorder;
  const unsigned line = __LINE__ + 1;
  EXPECT_EQ(mStrLen(nullptr), 0);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_TRUE(NamesCaller(recorder.last(), "ptString", "StrCheckTest", line));
}

TEST(StrCheckTest, BothNullTextsAreEachReported) {
  qvxtest::PromptRecorder recorder;
  EXPECT_EQ(mStrCompare(nullptr, nullptr), 2);
  ASSERT_EQ(recorder.count(), 2u);
  EXPECT_NE(recorder.prompts()[0].text.find("ptString1"), std::string::npos);
  EXPECT_NE(recorder.prompts()[1].text.find("ptString2"), std::string::npos);
}

TEST(StrCheckTest, ComparisonFollowsTheLocaleNotByteOrder) {
  qvxtest::PromptRecorder recorder;
  EXPECT_EQ(mStrCompare("abc", "abc"), 0);
  EXPECT_LT(mStrCompare("abc", "abd"), 0);
  EXPECT_GT(mStrCompare("abd", "abc"), 0);
  // In byte order 'B' (66) sorts before 'a' (97); linguistically a comes first.
  EXPECT_LT(mStrCompare("a", "B"), 0);
  EXPECT_NE(mStrCompare("ABC", "abc"), 0);
  EXPECT_EQ(mStrCompareIgnore("ABC", "abc"), 0);
  EXPECT_LT(mStrCompareIgnore("abc", "ABD"), 0);
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(StrCheckTest, BoundedComparisonLooksAtCountCharactersOnly) {
  qvxtest::PromptRecorder recorder;
  EXPECT_EQ(mStrNCompare("abcX", "abcY", 3), 0);
  EXPECT_LT(mStrNCompare("abcX", "abcY", 4), 0);
  EXPECT_EQ(mStrNCompare("ab", "ab", 10), 0);  // shorter texts than the count
  EXPECT_LT(mStrNCompare("ab", "abc", 10), 0);
  EXPECT_EQ(mStrNCompareIgnore("ABcX", "abCY", 3), 0);
  EXPECT_NE(mStrNCompare("ABcX", "abCY", 3), 0);
  EXPECT_EQ(recorder.count(), 0u);
}

// A failed check of a bounded comparison must not read as "equal": it gives 2,
// like the full comparisons.
TEST(StrCheckTest, BoundedComparisonWithZeroCountReportsI4NAndIsNoMatch) {
  for (INT4 count : {0, -1}) {
    qvxtest::PromptRecorder recorder;
    EXPECT_EQ(mStrNCompareInternal("abc", "abc", count, "WorkSpace", 12), 2);
    EXPECT_EQ(mStrNCompareIgnoreInternal("abc", "abc", count, "WorkSpace", 12), 2);
    ASSERT_EQ(recorder.count(), 2u);
    EXPECT_TRUE(NamesCaller(recorder.last(), "i4N", "WorkSpace", 12));
  }
}

MHANDLE NoMemory(size_t) { return nullptr; }

// While the system has no memory for the work buffers: the plain assertion box
// names the buffer, the comparison is no match and the join changes nothing.
TEST(StrCheckTest, WorkBufferThatCannotBeHadIsReportedAndFails) {
  char base[16] = "ab";
  qvxtest::PromptRecorder recorder;
  QVXSYSALLOCHOOK previous = qvxSetSysAllocHook(&NoMemory);
  const INT4 compared = mStrNCompare("abc", "abc", 3);
  const INT4 comparedIgnore = mStrNCompareIgnore("abc", "abc", 3);
  char* joined = mStrNCat(base, "xyz", 2);
  qvxSetSysAllocHook(previous);

  EXPECT_EQ(compared, 2);
  EXPECT_EQ(comparedIgnore, 2);
  EXPECT_EQ(joined, nullptr);
  EXPECT_STREQ(base, "ab");
  ASSERT_EQ(recorder.count(), 3u);
  for (const qvxtest::Prompt& box : recorder.prompts())
    EXPECT_NE(box.text.find("Assertion Failure on:\n\n"), std::string::npos) << box.text;
  EXPECT_NE(recorder.prompts()[0].text.find("ptTruncString1\n\nModule: FString"), std::string::npos);
  EXPECT_NE(recorder.prompts()[2].text.find("ptTruncAdd\n\nModule: FString"), std::string::npos);
}

TEST(StrCheckTest, BoundedCopyFillsWithZerosAndWritesNoTerminatorWhenFull) {
  qvxtest::PromptRecorder recorder;
  char dest[8];
  memset(dest, 'Z', sizeof dest);
  EXPECT_EQ(mStrNCopy(dest, "abc", 6), dest);
  EXPECT_EQ(std::string(dest, 7), std::string("abc\0\0\0Z", 7));

  memset(dest, 'Z', sizeof dest);
  mStrNCopy(dest, "abc", 2);
  EXPECT_EQ(std::string(dest, 3), "abZ");

  // A null source or a count of 0 or less leaves an empty string, without a box.
  for (INT4 count : {0, -3}) {
    memset(dest, 'Z', sizeof dest);
    mStrNCopy(dest, "abc", count);
    EXPECT_EQ(std::string(dest, 2), std::string("\0Z", 2));
  }
  memset(dest, 'Z', sizeof dest);
  mStrNCopy(dest, nullptr, 3);
  EXPECT_EQ(dest[0], '\0');
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(StrCheckTest, JoinsCopiesAndLength) {
  qvxtest::PromptRecorder recorder;
  char text[16] = "ab";
  EXPECT_EQ(mStrNCat(text, "xyz", 2), text);
  EXPECT_STREQ(text, "abxy");
  EXPECT_EQ(mStrNCat(text, "1", 5), text);  // count beyond the addition
  EXPECT_STREQ(text, "abxy1");
  EXPECT_EQ(mStrCat(text, "cd"), text);
  EXPECT_STREQ(text, "abxy1cd");
  EXPECT_EQ(mStrLen(text), 7);
  EXPECT_EQ(mStrLen(""), 0);
  EXPECT_EQ(mStrCopy(text, "q"), text);
  EXPECT_STREQ(text, "q");
  EXPECT_EQ(recorder.count(), 0u);

  EXPECT_EQ(mStrNCat(text, "xyz", 0), nullptr);  // a count of 0 is reported
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().text.find("i4N"), std::string::npos);
  EXPECT_STREQ(text, "q");
}

TEST(StrCheckTest, CaseChangesUseTheSystemMapping) {
  char text[] = "Mixed Case 1\xe9";  // 0xE9 is e acute in the Windows Latin character set
  EXPECT_EQ(mStrUpper(text), text);
  EXPECT_STREQ(text, "MIXED CASE 1\xc9");
  EXPECT_EQ(mStrLower(text), text);
  EXPECT_STREQ(text, "mixed case 1\xe9");
}

}  // namespace
