// String tables with the US-English fallback, and the wide text conversions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qvxbase.h"
#include "baseint.h"
#include "resource.h"
#include "test_support.h"

namespace {

// Ids of the test module's string tables (data/testres.rc).
constexpr UINT4 kHello = 100;        // English "Hello", German "Hallo"
constexpr UINT4 kEnglishOnly = 101;  // English only, in a block that German has too
constexpr UINT4 kLongText = 102;     // 300 characters: the digits 0 to 9 repeated
constexpr UINT4 kEnglishBlock = 200; // in a block that only English has
using qvxtest::kUnknownStringId;

constexpr LCID kEnglish = 0x0409;
constexpr LCID kGerman = 0x0407;

// Loads the test module from the program's folder and sets the thread's locale
// for the test; both are put back afterwards.
class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = qvxtest::LoadTestModule();
    ASSERT_NE(module_, nullptr);
    savedLocale_ = GetThreadLocale();
  }
  void TearDown() override {
    SetThreadLocale(savedLocale_);
    if (module_) FreeLibrary(module_);
  }

  // The text of an id through each of the three loaders, which must agree.
  std::string Load(UINT4 id) {
    std::string pointer = mGetStringPointer(module_, id);
    char buffer[256];
    memset(buffer, '#', sizeof buffer);
    MBOOL found = mGetString(module_, id, buffer, sizeof buffer);
    EXPECT_EQ(found, pointer.empty() ? MFALSE : MTRUE) << id;
    EXPECT_EQ(std::string(buffer), pointer) << id;
    MHANDLE handle = mGetStringHandle(module_, id);
    EXPECT_EQ(handle != nullptr, !pointer.empty()) << id;
    if (handle) {
      EXPECT_EQ(std::string(static_cast<char*>(mLockInternal(handle, 0, "Test", __LINE__))), pointer) << id;
      mUnlockInternal(handle, "Test", __LINE__);
      mFreeInternal(handle, "Test", __LINE__);
    }
    return pointer;
  }

  HMODULE module_ = nullptr;
  LCID savedLocale_ = 0;
};

TEST_F(StringTableTest, LoadsTheLocaleTextOrFallsBackToEnglish) {
  struct Case {
    LCID locale;
    UINT4 id;
    const char* text;
  } cases[] = {
      {kEnglish, kHello, "Hello"},
      {kGerman, kHello, "Hallo"},
      {kGerman, kEnglishOnly, "Only in English"},
      {kGerman, kEnglishBlock, "A block only English has"},
      {kEnglish, kUnknownStringId, ""},
      {kGerman, kUnknownStringId, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SetThreadLocale(c.locale));
    EXPECT_EQ(Load(c.id), c.text) << c.id;
    EXPECT_EQ(GetThreadLocale(), c.locale) << c.id;  // the fallback puts the locale back
  }
}

TEST_F(StringTableTest, RotatingBuffersAreReusedAfterTen) {
  char* first = mGetStringPointer(module_, kHello);
  char* second = nullptr;
  for (int i = 2; i <= 10; ++i) {
    char* p = mGetStringPointer(module_, kEnglishBlock);
    if (i == 2) second = p;
  }
  EXPECT_NE(first, second);
  EXPECT_STREQ(first, "Hello");  // still valid after nine further calls
  char* eleventh = mGetStringPointer(module_, kUnknownStringId);
  EXPECT_EQ(first, eleventh);
  EXPECT_STREQ(eleventh, "");    // cleared before an unknown id
}

TEST_F(StringTableTest, TextsAreCutToTheBufferAndTerminated) {
  ASSERT_TRUE(SetThreadLocale(kEnglish));
  char buffer[8];
  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(mGetString(qvxbase::LibraryModule(), IDS_TRUE, buffer, 4), MTRUE);
  EXPECT_STREQ(buffer, "Tru");
  EXPECT_EQ(buffer[4], '#');

  // A one-byte buffer holds only the terminator: no text is loaded into it and
  // nothing is written beyond it.
  memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(mGetString(module_, kHello, buffer, 1), MFALSE);
  EXPECT_EQ(std::string(buffer, sizeof buffer), std::string("\0#######", 8));

  // 300 characters are cut to the 255 that fit a rotating buffer and a handle.
  std::string digits;
  for (int i = 0; i < 255; ++i) digits += static_cast<char>('0' + i % 10);
  EXPECT_EQ(std::string(mGetStringPointer(module_, kLongText)), digits);
  MHANDLE handle = mGetStringHandle(module_, kLongText);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(std::string(static_cast<char*>(mLockInternal(handle, 0, "Test", __LINE__))), digits);
  mUnlockInternal(handle, "Test", __LINE__);
  mFreeInternal(handle, "Test", __LINE__);
}

TEST(WideText, ConversionsFitTheBufferAndStayTerminated) {
  wchar_t wide[260];
  wmemset(wide, L'#', 260);
  EXPECT_EQ(mCharToWChar("abc", wide, 512), wide);
  EXPECT_EQ(std::wstring(wide), L"abc");
  EXPECT_EQ(wide[255], L'\0');  // the whole 512 bytes are cleared
  EXPECT_EQ(wide[256], L'#');

  // 8 bytes hold three wide characters and the terminator.
  wmemset(wide, L'#', 260);
  mCharToWChar("abcdef", wide, 8);
  EXPECT_EQ(std::wstring(wide), L"abc");
  EXPECT_EQ(wide[4], L'#');

  char text[16];
  memset(text, '#', sizeof text);
  EXPECT_EQ(mWCharToChar(L"abc", text, 8), text);
  EXPECT_STREQ(text, "abc");
  memset(text, '#', sizeof text);
  mWCharToChar(L"abcdef", text, 4);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(text[4], '#');

  // The terminator is counted.
  EXPECT_EQ(ConvertStringToW("abc", wide), 4);
  EXPECT_EQ(std::wstring(wide), L"abc");
  EXPECT_EQ(ConvertStringToA(L"abc", text), 4);
  EXPECT_STREQ(text, "abc");
}

}  // namespace
