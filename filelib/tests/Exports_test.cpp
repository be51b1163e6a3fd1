// The real qvxfile.dll exports every routine of its .def file by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace exports_test {

TEST(Exports, EveryExportByName) {
  std::ifstream def(QVXFILE_DEF_FILE);
  ASSERT_TRUE(def.good()) << QVXFILE_DEF_FILE;
  HMODULE dll = LoadLibraryA("qvxfile.dll");
  ASSERT_NE(dll, nullptr) << "qvxfile.dll must be built beside the test program";
  std::string line;
  bool inExports = false;
  int checked = 0;
  while (std::getline(def, line)) {
    std::istringstream in(line);
    std::string name;
    // Only the first word of a line is used, so whatever follows a routine's name, such as an
    // ordinal, is left out. Empty lines and lines starting with a semicolon are passed over.
    if (!(in >> name) || name[0] == ';') continue;
    if (name == "EXPORTS") {
      inExports = true;
      continue;
    }
    if (!inExports) continue;
    EXPECT_NE(GetProcAddress(dll, name.c_str()), nullptr) << name;
    ++checked;
  }
  // Without a minimum, a .def file whose EXPORTS line is not met would check no name and still
  // pass.
  EXPECT_GT(checked, 20);
  FreeLibrary(dll);
}

}  // namespace exports_test
