// testprinter PORTFILE: makes the current Wine prefix print to a file without any
// dialog. Adds Wine's PostScript driver with our small PPD (A4, 300 dpi, colour)
// and a printer "Quorvex Test PS" whose port is PORTFILE (a Unix path, which Wine's
// spooler writes the job to); run again it only sets the port. A test tool.
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

constexpr const char* kPrinter = "Quorvex Test PS";
constexpr const char* kDriver = "Wine PostScript Driver";
constexpr const char* kPpd = "quorvex-test.ppd";

bool AddDriver() {
  char folder[MAX_PATH] = {};
  DWORD needed = 0;
  if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
    return false;
  const std::string target = std::string(folder) + "\\" + kPpd;
  if (!CopyFileA(QVXPRNT_TEST_PPD, target.c_str(), FALSE)) return false;
  DRIVER_INFO_3A driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<char*>(kDriver);
  driver.pDriverPath = const_cast<char*>("wineps.drv");
  driver.pDataFile = const_cast<char*>(kPpd);
  driver.pConfigFile = const_cast<char*>("wineps.drv");
  // The driver may be there already (Wine adds it for its own printers).
  return AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver)) ||
         GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED || GetLastError() == ERROR_PROC_NOT_FOUND;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: testprinter PORTFILE\n");
    return 2;
  }
  char* port = argv[1];
  HANDLE printer = nullptr;
  PRINTER_DEFAULTSA access{nullptr, nullptr, PRINTER_ALL_ACCESS};
  if (OpenPrinterA(const_cast<char*>(kPrinter), &printer, &access)) {
    // Already there: only the port changes.
    DWORD needed = 0;
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::string buffer(needed, '\0');
    auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
    bool done = GetPrinterA(printer, 2, reinterpret_cast<BYTE*>(info), needed, &needed);
    if (done) {
      info->pPortName = port;
      info->pSecurityDescriptor = nullptr;
      done = SetPrinterA(printer, 2, reinterpret_cast<BYTE*>(info), 0);
    }
    ClosePrinter(printer);
    std::printf("%s\n", done ? "port set" : "cannot set the port");
    return done ? 0 : 1;
  }
  if (!AddDriver()) {
    std::printf("cannot add the driver (error %lu)\n", GetLastError());
    return 1;
  }
  PRINTER_INFO_2A info{};
  info.pPrinterName = const_cast<char*>(kPrinter);
  info.pPortName = port;
  info.pDriverName = const_cast<char*>(kDriver);
  info.pPrintProcessor = const_cast<char*>("WinPrint");
  info.pDatatype = const_cast<char*>("RAW");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
  if (printer == nullptr) {
    std::printf("cannot add the printer (error %lu)\n", GetLastError());
    return 1;
  }
  ClosePrinter(printer);
  std::printf("printer added\n");
  return 0;
}
