// The settings source: "REGISTRY" points "?Picture" at the driver that the value
// "HOOPS_PICTURE" names.
#include <windows.h>

#include <string>

#include "draw_test_support.h"

namespace {

using drawtest::DrawTest;

constexpr char kKey[] = "QvxdrawSettingsTest";

std::string PictureAlias() {
  char buffer[256] = {};
  qd_show_alias("?Picture", buffer, sizeof buffer);
  return buffer;
}

class SettingsSource : public DrawTest {
 protected:
  void TearDown() override {
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    DrawTest::TearDown();
  }
  // Writes the value as `bytes` bytes of `text` (with or without its terminator);
  // a null text leaves the key without the value.
  static void Write(const char* text, DWORD bytes) {
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (text) RegSetValueExA(key, "HOOPS_PICTURE", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    RegCloseKey(key);
  }
};

TEST_F(SettingsSource, RegistryValueNamesThePictureDriver) {
  const std::string before = PictureAlias();
  struct Case {
    const char* text;
    DWORD bytes;
    std::string expected;  // empty: the alias stays as it was
  } cases[] = {
      {"msw/quorvex7", 13, "/driver/msw/quorvex7"},  // with its terminator
      {"msw/quorvex8", 12, "/driver/msw/quorvex8"},  // without one
      {"", 1, ""},                                   // empty value
      {nullptr, 0, ""},                              // no value
  };
  for (const Case& c : cases) {
    qd_reset_system();
    Write(c.text, c.bytes);
    qd_define_settings_source(kKey, "REGISTRY");
    EXPECT_EQ(PictureAlias(), c.expected.empty() ? before : c.expected) << (c.text ? c.text : "(none)");
  }
  EXPECT_TRUE(Quiet());
}

TEST_F(SettingsSource, AnotherSourceIsReportedAndChangesNothing) {
  Write("msw/quorvex9", 13);
  const std::string before = PictureAlias();
  qd_define_settings_source(kKey, "ENVIRONMENT");
  EXPECT_EQ(PictureAlias(), before);
  EXPECT_FALSE(Quiet());
}

}  // namespace
