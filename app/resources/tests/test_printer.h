// A printer for tests, added to the test prefix (kept beside the resources so the
// tests of every subsystem that prints may use it): Wine's PostScript driver with a
// small PPD written into the prefix's driver folder, its port a file; and the
// pages read back from that file: on each page the rows of text in the order drawn,
// a row being the glyphs drawn on one baseline.
#pragma once
#include <windows.h>
#include <winspool.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testprinter {

inline constexpr char kPrinter[] = "Quorvex Test Printer";
inline constexpr char kOutput[] = "C:\\qvx_session_print.ps";

inline constexpr char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"QVXTEST.PPD\"\n*Manufacturer: \"Quorvex\"\n"
    "*Product: \"(Test)\"\n*ModelName: \"Quorvex Test\"\n*ShortNickName: \"Quorvex Test\"\n"
    "*NickName: \"Quorvex Test\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n*DefaultResolution: 300dpi\n*OpenUI *PageSize/Page Size: PickOne\n"
    "*DefaultPageSize: Letter\n*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n*DefaultImageableArea: Letter\n*ImageableArea Letter/US Letter: \"18 36 594 756\"\n"
    "*DefaultPaperDimension: Letter\n*PaperDimension Letter/US Letter: \"612 792\"\n*DefaultFont: Courier\n"
    "*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

// Adds the PostScript printer whose port is the output file, once per prefix.
inline bool InstallTestPrinter() {
  static const bool installed = [] {
    char folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
      return false;
    const std::string ppd = std::string(folder) + "\\qvxtest.ppd";
    if (FILE* out = std::fopen(ppd.c_str(), "wb")) {
      std::fputs(kPpd, out);
      std::fclose(out);
    }
    DRIVER_INFO_3A driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>("Quorvex Test PostScript");
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>("qvxtest.ppd");
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    AddPrinterDriverA(nullptr, 3, reinterpret_cast<BYTE*>(&driver));  // already there from an earlier run: fine
    PRINTER_INFO_2A printer{};
    printer.pPrinterName = const_cast<char*>(kPrinter);
    printer.pPortName = const_cast<char*>(kOutput);
    printer.pDriverName = driver.pName;
    printer.pPrintProcessor = const_cast<char*>("WinPrint");
    printer.pDatatype = const_cast<char*>("RAW");
    if (HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer))) ClosePrinter(added);
    const HDC dc = CreateDCA(nullptr, kPrinter, nullptr, nullptr);
    if (dc) DeleteDC(dc);
    return dc != nullptr;
  }();
  return installed;
}

// The printed pages: on each, the rows of text in the order drawn, a row being the
// glyphs drawn on one baseline.
using Pages = std::vector<std::vector<std::string>>;

inline char GlyphCharacter(const std::string& name) {
  static const std::map<std::string, char> named = {
      {"space", ' '}, {"uni00A0", ' '}, {"zero", '0'}, {"one", '1'},   {"two", '2'},   {"three", '3'},
      {"four", '4'},  {"five", '5'},    {"six", '6'},  {"seven", '7'}, {"eight", '8'}, {"nine", '9'},
      {"greater", '>'}, {"period", '.'}, {"hyphen", '-'}, {"asterisk", '*'}};
  if (name.size() == 1) return name[0];
  const auto found = named.find(name);
  return found == named.end() ? '?' : found->second;
}

inline Pages PrintedPages() {
  std::ifstream in(kOutput, std::ios::binary);
  Pages pages;
  std::string line;
  long y = -1, rowY = -2;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    long x = 0, at = 0;
    char name[64] = {};
    if (line.rfind("%%Page:", 0) == 0) {
      pages.emplace_back();
      rowY = -2;
    } else if (std::sscanf(line.c_str(), "%ld %ld moveto", &x, &at) == 2 && line.find("moveto") != std::string::npos) {
      y = at;
    } else if (!pages.empty() && std::sscanf(line.c_str(), "/%63s glyphshow", name) == 1 &&
               line.find(" glyphshow") != std::string::npos) {
      if (y != rowY) {
        pages.back().emplace_back();
        rowY = y;
      }
      pages.back().back().push_back(GlyphCharacter(name));
    }
  }
  return pages;
}

}  // namespace testprinter
