// The preference store on a real initialisation file in the temporary folder, with
// section and key names from the test module's string table.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

#include "qvxbase.h"
#include "test_support.h"

namespace {

using qvxtest::PromptRecorder;

// Ids of the test module's string table (data/testres.rc).
constexpr UINT4 kSettings = 300;  // "Settings"
constexpr UINT4 kOther = 301;     // "Other": a section never written
constexpr UINT4 kValue = 310;     // "Value"
using qvxtest::kUnknownStringId;

PREFDATA Typed(INT4 type) {
  PREFDATA data;
  memset(&data, 0, sizeof data);
  data.type = type;
  return data;
}
PREFDATA Str(const char* text) {
  PREFDATA data = Typed(PREF_STRING);
  strcpy(data.value.sz, text);
  return data;
}
PREFDATA Long(INT4 value) {
  PREFDATA data = Typed(PREF_LONG);
  data.value.l = value;
  return data;
}
PREFDATA Bool(INT4 value) {
  PREFDATA data = Typed(PREF_BOOL);
  data.value.b = value;
  return data;
}
PREFDATA Dbl(double value) {
  PREFDATA data = Typed(PREF_DOUBLE);
  data.value.d = value;
  return data;
}

// The value of a record as text, for comparisons and messages.
std::string Show(const PREFDATA& data) {
  std::ostringstream out;
  switch (data.type) {
    case PREF_STRING: out << "string \"" << data.value.sz << '"'; break;
    case PREF_LONG: out << "long " << data.value.l; break;
    case PREF_BOOL: out << "bool " << data.value.b; break;
    case PREF_DOUBLE: out << "double " << data.value.d; break;
    default: out << "type " << data.type;
  }
  return out.str();
}

// The text of the assertion box that the store shows for a failed check.
bool IsPrefBox(const qvxtest::Prompt& prompt, const char* expr) {
  return prompt.text.find(std::string("\n\n") + expr + "\n\n") != std::string::npos &&
         prompt.text.find("Module: Pref\t") != std::string::npos;
}

// The boxes shown: exactly one with the expression text, or none for a null text.
void ExpectBox(const PromptRecorder& prompts, const char* expr) {
  ASSERT_EQ(prompts.count(), expr ? 1u : 0u);
  if (expr) {
    EXPECT_TRUE(IsPrefBox(prompts.last(), expr)) << prompts.last().text;
  }
}

std::string Digits(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
  return text;
}

// A preference set on a file of its own in the temporary folder, named by the
// test module's string table. The file is removed afterwards.
class PrefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = qvxtest::LoadTestModule();
    ASSERT_NE(module_, nullptr);
    static int serial = 0;
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
    file_ = std::string(temp) + "qvxpref_" + std::to_string(GetCurrentProcessId()) + "_" +
            std::to_string(++serial) + ".ini";
    DeleteFileA(file_.c_str());
    hPref_ = mPREF_Initialize(module_, file_.c_str());
    ASSERT_NE(hPref_, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(mPREF_Terminate(hPref_), 1);
    DeleteFileA(file_.c_str());
    if (module_) FreeLibrary(module_);
  }

  bool FileExists() { return GetFileAttributesA(file_.c_str()) != INVALID_FILE_ATTRIBUTES; }

  // Sets the raw text of Settings/Value through the system; null removes the key.
  void PutRaw(const char* text) { WritePrivateProfileStringA("Settings", "Value", text, file_.c_str()); }

  // The file's own text after the system's cache has been written out.
  std::string FileText() {
    EXPECT_EQ(mPREF_SetItemValue(hPref_, kSettings, kValue, nullptr), PREF_OK);
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  HMODULE module_ = nullptr;
  std::string file_;
  MHANDLE hPref_ = nullptr;
};

TEST_F(PrefTest, ReadsTypedValuesOrTheDefault) {
  const std::string longText = Digits(300);
  struct Case {
    const char* raw;  // the file's text for the key; null: the key is absent
    PREFDATA start;   // type and default
    PREFDATA want;
    bool box;         // the "FALSE" box for an unreadable truth word
  } cases[] = {
      // Absent keys give the default. A truth default of 0 is asked for as "False"
      // and read back without a box, so the default text is a truth word.
      {nullptr, Bool(0), Bool(0), false},
      {nullptr, Bool(1), Bool(1), false},
      {nullptr, Long(42), Long(42), false},
      {nullptr, Dbl(2.5), Dbl(2.5), false},
      {nullptr, Str("default text"), Str("default text"), false},
      {"yes", Bool(0), Bool(1), false},
      {"ON", Bool(0), Bool(1), false},
      {"off", Bool(1), Bool(0), false},
      {"NO", Bool(1), Bool(0), false},
      {"1", Bool(0), Bool(0), true},  // not a truth word: the default stays
      {"12abc", Long(0), Long(12), false},
      {"-7", Long(0), Long(-7), false},
      {"abc", Long(5), Long(0), false},  // no digits give 0
      {"2.5e1x", Dbl(0), Dbl(25.0), false},
      {"0x10", Dbl(7), Dbl(0.0), false},  // decimal only: reading stops at the x
      {"some words", Str(""), Str("some words"), false},
      {longText.c_str(), Str(""), Str(Digits(255).c_str()), false},  // cut to 255
  };
  ASSERT_FALSE(FileExists());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw ? c.raw : "(absent)");
    PutRaw(c.raw);
    PromptRecorder prompts;
    PREFDATA data = c.start;
    EXPECT_EQ(mPREF_GetItemValue(hPref_, kSettings, kValue, &data), PREF_OK);
    EXPECT_EQ(Show(data), Show(c.want));
    if (data.type == PREF_STRING) {
      EXPECT_EQ(data.value.sz[255], '\0');
    }
    ExpectBox(prompts, c.box ? "FALSE" : nullptr);
  }

  // A section the file lacks gives the default too.
  PutRaw("9");
  PREFDATA data = Long(42);
  EXPECT_EQ(mPREF_GetItemValue(hPref_, kOther, kValue, &data), PREF_OK);
  EXPECT_EQ(data.value.l, 42);
}

TEST_F(PrefTest, WritesTheTextFormsUnderTheTableNames) {
  struct Case {
    PREFDATA data;
    const char* text;
  } cases[] = {
      {Dbl(2.5), "2.500000"},  // "%f": six decimals
      {Dbl(-0.125), "-0.125000"},
      {Long(-7), "-7"},
      {Long(INT_MIN), "-2147483648"},
      {Bool(5), "True"},  // any nonzero truth word is true
      {Bool(0), "False"},
      {Str("two words"), "two words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(mPREF_SetItemValue(hPref_, kSettings, kValue, &c.data), PREF_OK);
    std::string file = FileText();
    EXPECT_NE(file.find("[Settings]"), std::string::npos) << file;
    size_t at = file.find("Value=");
    ASSERT_NE(at, std::string::npos) << file;
    at += strlen("Value=");
    EXPECT_EQ(file.substr(at, file.find_first_of("\r\n", at) - at), c.text);
    PREFDATA back = Typed(c.data.type);
    EXPECT_EQ(mPREF_GetItemValue(hPref_, kSettings, kValue, &back), PREF_OK);
    EXPECT_EQ(Show(back), Show(c.data.type == PREF_BOOL ? Bool(1 && c.data.value.b) : c.data));
  }
}

MHANDLE RefuseAllocation(size_t) { return nullptr; }

TEST_F(PrefTest, ResultCodesAndTheirChecks) {
  PREFDATA data = Long(42);
  PREFDATA unknownType = Typed(9);
  struct Case {
    const char* what;
    std::function<INT4()> call;
    INT4 code;
    const char* box;  // expression text of the assertion box, or null for none
  } cases[] = {
      {"get, no set", [&] { return mPREF_GetItemValue(nullptr, kSettings, kValue, &data); }, PREF_NO_SET, nullptr},
      {"set, no set", [&] { return mPREF_SetItemValue(nullptr, kSettings, kValue, &data); }, PREF_NO_SET, nullptr},
      {"get, no section", [&] { return mPREF_GetItemValue(hPref_, kUnknownStringId, kValue, &data); }, PREF_NO_SECTION, nullptr},
      {"set, no section", [&] { return mPREF_SetItemValue(hPref_, kUnknownStringId, kValue, &data); }, PREF_NO_SECTION, nullptr},
      {"get, no key", [&] { return mPREF_GetItemValue(hPref_, kSettings, kUnknownStringId, &data); }, PREF_NO_KEY, nullptr},
      {"set, no key", [&] { return mPREF_SetItemValue(hPref_, kSettings, kUnknownStringId, &data); }, PREF_NO_KEY, nullptr},
      {"get, null record", [&] { return mPREF_GetItemValue(hPref_, kSettings, kValue, nullptr); }, PREF_BAD_ARG, "pPrefData"},
      {"get, unknown type", [&] { return mPREF_GetItemValue(hPref_, kSettings, kValue, &unknownType); }, PREF_BAD_ARG, "FALSE"},
      {"set, unknown type", [&] { return mPREF_SetItemValue(hPref_, kSettings, kValue, &unknownType); }, PREF_BAD_ARG, "FALSE"},
      {"set, no memory", [&] {
         QVXSYSALLOCHOOK previous = qvxSetSysAllocHook(&RefuseAllocation);
         INT4 code = mPREF_SetItemValue(hPref_, kSettings, kValue, &data);
         qvxSetSysAllocHook(previous);
         return code;
       }, PREF_NO_MEMORY, nullptr},
      {"set, null record flushes", [&] { return mPREF_SetItemValue(hPref_, kSettings, kValue, nullptr); }, PREF_OK, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromptRecorder prompts;
    EXPECT_EQ(c.call(), c.code);
    ExpectBox(prompts, c.box);
    EXPECT_EQ(data.value.l, 42);  // the record is untouched
    EXPECT_FALSE(FileExists());   // and nothing was written
  }
  EXPECT_EQ(mPREF_Terminate(nullptr), 1);
}

TEST(PrefSet, FileNamesOfMoreThan255CharactersAreRefused) {
  // Names are only kept here; no file is touched.
  MHANDLE hPref = mPREF_Initialize(nullptr, std::string(255, 'n').c_str());
  EXPECT_NE(hPref, nullptr);
  EXPECT_EQ(mPREF_Terminate(hPref), 1);
  EXPECT_EQ(mPREF_Initialize(nullptr, std::string(256, 'n').c_str()), nullptr);
  EXPECT_EQ(mPREF_Initialize(nullptr, nullptr), nullptr);
}

TEST_F(PrefTest, TypedValueToText) {
  struct Case {
    PREFDATA data;
    UINT2 size;
    const char* text;
    INT4 code;
    bool box;
  } cases[] = {
      {Str("abcdef"), 3, "ab", PREF_OK, false},  // cut, and still terminated
      {Str("abcdef"), 7, "abcdef", PREF_OK, false},
      {Long(12), 512, "12", PREF_OK, false},
      {Bool(1), 512, "True", PREF_OK, false},
      {Bool(0), 3, "Fa", PREF_OK, false},
      {Dbl(1e20), 512, "100000000000000000000.000000", PREF_OK, false},
      {Typed(9), 512, "", PREF_BAD_ARG, true},
      {Str("abc"), 0, "", PREF_BAD_ARG, false},  // no room even for the terminator
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.data) + " into " + std::to_string(c.size));
    PromptRecorder prompts;
    char buffer[520];
    memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(mPREF_SpecifiedTypeToString(hPref_, &c.data, buffer, c.size), c.code);
    if (c.size > 0) {
      EXPECT_STREQ(buffer, c.text);
      EXPECT_EQ(buffer[c.size - 1], '\0');  // the stated size is cleared
    }
    EXPECT_EQ(buffer[c.size], '#');  // and nothing beyond it is written
    ExpectBox(prompts, c.box ? "FALSE" : nullptr);
  }
}

TEST_F(PrefTest, TextToTypedValue) {
  const std::string longText = Digits(300);
  struct Case {
    const char* text;
    PREFDATA start;
    PREFDATA want;
    INT4 code;
    bool box;
  } cases[] = {
      {"TRUE", Bool(0), Bool(1), PREF_OK, false},
      {"oN", Bool(0), Bool(1), PREF_OK, false},
      {"no", Bool(1), Bool(0), PREF_OK, false},
      {"Off", Bool(1), Bool(0), PREF_OK, false},
      {"1", Bool(1), Bool(1), PREF_OK, true},  // reported, value unchanged, still 0
      {"", Bool(0), Bool(0), PREF_OK, true},
      {"  +15x", Long(0), Long(15), PREF_OK, false},
      {"-", Long(3), Long(0), PREF_OK, false},
      {"-1.5E2abc", Dbl(0), Dbl(-150.0), PREF_OK, false},
      {".5", Dbl(0), Dbl(0.5), PREF_OK, false},
      {"3e", Dbl(0), Dbl(3.0), PREF_OK, false},  // an exponent without digits is not read
      {"inf", Dbl(1), Dbl(0.0), PREF_OK, false},
      {longText.c_str(), Str(""), Str(Digits(255).c_str()), PREF_OK, false},
      {"abc", Typed(9), Typed(9), PREF_BAD_ARG, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PromptRecorder prompts;
    PREFDATA data = c.start;
    EXPECT_EQ(mPREF_StringToSpecifiedType(nullptr, c.text, &data), c.code);  // the set is not read
    EXPECT_EQ(Show(data), Show(c.want));
    ExpectBox(prompts, c.box ? "FALSE" : nullptr);
  }
}

TEST_F(PrefTest, NullArgumentsOfTheConversions) {
  PREFDATA data = Long(1);
  char buffer[16];
  struct Case {
    const char* what;
    std::function<INT4()> call;
    const char* box;
  } cases[] = {
      {"to text, null record", [&] { return mPREF_SpecifiedTypeToString(hPref_, nullptr, buffer, 16); }, "pPrefData"},
      {"to text, null buffer", [&] { return mPREF_SpecifiedTypeToString(hPref_, &data, nullptr, 16); }, "ptString"},
      {"to text, no set", [&] { return mPREF_SpecifiedTypeToString(nullptr, &data, buffer, 16); }, nullptr},
      {"from text, null record", [&] { return mPREF_StringToSpecifiedType(hPref_, "1", nullptr); }, "pPrefData"},
      {"from text, null text", [&] { return mPREF_StringToSpecifiedType(hPref_, nullptr, &data); }, "ptString"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromptRecorder prompts;
    EXPECT_EQ(c.call(), PREF_BAD_ARG);
    ExpectBox(prompts, c.box);
  }
}

}  // namespace
