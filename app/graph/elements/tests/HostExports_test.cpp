// The program's exports for the graph window library, found by name as the library
// finds them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compute/ErrorRecorder.h"
#include "graph/elements/HostExports.h"
#include "interp/CommandCycle.h"
#include "interp/OutputLine.h"

namespace {

// The caller supplies the signature, and nothing checks it against the export; the name is looked
// up in the running executable, not in a library.
template <class Function>
Function* Export(const char* name) {
  mKeepGraphHostExports();
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(nullptr), name)));
}

TEST(GraphHostExports, EveryServiceIsExportedByName) {
  for (const char* name : {"mUnitsInTTY", "mUnitsInUnit", "mQueryQvxError", "mGetLstCmd", "mQvxError", "mResetIERROR"})
    EXPECT_NE(GetProcAddress(GetModuleHandleA(nullptr), name), nullptr) << name;
}

TEST(GraphHostExports, LastCommandOfTenCharacters) {
  auto& line = mCommandCycle().CommandWindowTitle;
  // The title is shared state, so blanks clear any earlier command; the text then ends at
  // character 10.
  std::fill(line.begin(), line.end(), ' ');
  std::copy_n("PLOT C1*C2", 10, line.begin());
  // Filling with x proves that the export itself writes the 70 blanks after the 10 characters, 80
  // in all.
  std::string buffer(256, 'x');
  auto* getLastCommand = Export<INT4(char*, INT4)>("mGetLstCmd");
  EXPECT_EQ(getLastCommand(buffer.data(), 256), 10);
  EXPECT_EQ(buffer.substr(0, 80), "PLOT C1*C2" + std::string(70, ' '));
}

TEST(GraphHostExports, ErrorsOfSeverityThreeOrMoreCount) {
  auto* record = Export<void(const INT4*, const INT4*)>("mQvxError");
  auto* query = Export<INT4()>("mQueryQvxError");
  auto* reset = Export<void()>("mResetIERROR");
  struct Case {
    INT4 severity, failed;
  } cases[] = {{2, 0}, {3, 1}, {4, 1}};
  for (const Case& c : cases) {
    // Without a reset in each pass, the error recorded for severity 3 could make the severity 4
    // case pass by itself.
    reset();
    const INT4 number = 0;
    record(&number, &c.severity);
    EXPECT_EQ(query(), c.failed) << "severity " << c.severity;
  }
  reset();
}

TEST(GraphHostExports, OutputUnits) {
  OutputLine& out = mOutputLine();
  // The output line is shared by the whole program; EXPECT failures do not leave the test, so the
  // restore below still runs.
  const INT4 saved = out.OutputUnit;
  out.OutputUnit = 17;
  EXPECT_EQ(Export<INT4()>("mUnitsInUnit")(), 17);
  EXPECT_EQ(Export<INT4()>("mUnitsInTTY")(), out.TerminalUnit);
  out.OutputUnit = saved;
}

}  // namespace
