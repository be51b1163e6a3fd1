// The internal check of the statistical side (see InternalCheck.h).
#include "interp/InternalCheck.h"

#include <string>

#include "compute/ErrorRecorder.h"
#include "interp/CommandKit.h"
#include "interp/InterpreterShell.h"
#include "interp/OutputLine.h"
#include "kernels/KernelReports.h"
#include "qvxmessages.h"
#include "qvxservice.h"

namespace {

// Being constinit, the slot is initialized before any dynamic initializer runs.
constinit ServiceSlot<InternalCheckReport> g_report;

// The text of a blank-padded field, exactly `length` characters (none for a null
// text or a length below 1).
std::string FieldText(FSTRING text, INT4 length) {
  if (text.ptText == nullptr || length < 1) return std::string();
  return std::string(text.ptText, static_cast<size_t>(length));
}

}  // namespace

InternalCheckReport& mInternalCheckReport() { return g_report.get(); }
void mSetInternalCheckReport(InternalCheckReport* report) { g_report.install(report); }

// The fields come with a length and need not be terminated, so they are copied into strings before
// outAssert gets them as C texts. Padding blanks are kept.
void OUTASSERT(FSTRING module, const INT4& moduleLength, FSTRING location, const INT4& locationLength) {
  const std::string moduleText = FieldText(module, moduleLength);
  const std::string locationText = FieldText(location, locationLength);
  mInternalCheckReport().outAssert(moduleText.c_str(), locationText.c_str());
}

void InternalCheckReport::outAssert(const char* module, const char* location) {
  const std::string line = std::string("* ASSERTION FAILED IN MODULE ") + module + " AT LINE " + location;
  mPutText(line);
  OUTFLUSH();
  REPERR(msg::kSystemError, sev::kSevere);
}

namespace {

// Turns the kernels' reports into session messages.
class SessionKernelReports final : public KernelReports {
 public:
  // Fits the kernels' terminated texts to the fixed fields of OUTASSERT: "ABC" becomes ABC and
  // five blanks, and a module name beyond eight characters or a location beyond six is cut.
  void internalError(const char* module, const char* location) override {
    char name[9] = "        ";
    char where[7] = "      ";
    for (int i = 0; i < 8 && module[i] != '\0'; ++i) name[i] = module[i];
    for (int i = 0; i < 6 && location[i] != '\0'; ++i) where[i] = location[i];
    OUTASSERT(FSTRING{name, 8}, 8, FSTRING{where, 6}, 6);
  }
  void message(INT4 number, INT4 severity) override { REPERR(number, severity); }
  void yield() override { mInterpreterShell().yield(); }
};

// Static storage, because mSetKernelReports is handed the object's address and the kernels may
// report at any time later.
SessionKernelReports g_kernelReports;

}  // namespace

void mInstallKernelReports() { mSetKernelReports(&g_kernelReports); }
