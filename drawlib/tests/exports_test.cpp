// The real qvxdraw.dll: every routine of the export table is found by its frozen
// ordinal and by name, at the same address.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

TEST(Exports, EveryExportByOrdinalAndByName) {
  std::ifstream def(QVXDRAW_DEF_FILE);
  ASSERT_TRUE(def.good()) << QVXDRAW_DEF_FILE;
  HMODULE dll = LoadLibraryA("qvxdraw.dll");
  ASSERT_NE(dll, nullptr) << "qvxdraw.dll must be built beside the test program";
  std::string line;
  int checked = 0;
  while (std::getline(def, line)) {
    std::istringstream in(line);
    std::string name, ordinal;
    if (!(in >> name >> ordinal) || ordinal.empty() || ordinal[0] != '@') continue;
    int n = std::stoi(ordinal.substr(1));
    FARPROC byOrdinal = GetProcAddress(dll, MAKEINTRESOURCEA(n));
    EXPECT_NE(byOrdinal, nullptr) << name;
    EXPECT_EQ(byOrdinal, GetProcAddress(dll, name.c_str())) << name << " @" << n;
    ++checked;
  }
  EXPECT_GT(checked, 0);
  FreeLibrary(dll);
}

}  // namespace
