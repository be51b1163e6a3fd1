// The real qvxbase.dll: every export is found by its fixed ordinal and by
// name, at the same address, and the DLL carries its own string table.
#include <windows.h>

#include <gtest/gtest.h>

#include "export_table_test_support.h"
#include "qvxbase.h"

namespace {

TEST(Exports, EveryExportByOrdinalAndByName) {
  HMODULE dll = LoadLibraryA("qvxbase.dll");
  ASSERT_NE(dll, nullptr) << "qvxbase.dll must be built beside the test program";
  for (const ExportOrdinal& e : kExportOrdinals) {
    FARPROC byOrdinal = GetProcAddress(dll, MAKEINTRESOURCEA(e.ordinal));
    FARPROC byName = GetProcAddress(dll, e.name);
    EXPECT_NE(byOrdinal, nullptr) << e.name << " @" << e.ordinal;
    EXPECT_EQ(byOrdinal, byName) << e.name << " @" << e.ordinal;
  }
  FreeLibrary(dll);
}

TEST(Exports, TheDllUsesItsOwnStringTable) {
  HMODULE dll = LoadLibraryA("qvxbase.dll");
  ASSERT_NE(dll, nullptr);
  using GetStringFn = MBOOL (*)(MMODULE, UINT4, char*, UINT2);
  // Through void(*)() so the cast between function types is explicit.
  auto getString = reinterpret_cast<GetStringFn>(reinterpret_cast<void (*)()>(GetProcAddress(dll, "mGetString")));
  ASSERT_NE(getString, nullptr);
  char text[128];
  EXPECT_TRUE(getString(dll, 20040, text, sizeof text));
  EXPECT_STREQ(text, "Error #%ld Unable to find library: %s.\n\n%s");
  FreeLibrary(dll);
}

}  // namespace
