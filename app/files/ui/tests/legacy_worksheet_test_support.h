// The legacy binary worksheet tests' fixture: a file's bytes as the format lays them
// out, headers by hand, and a session work area whose unit 61 writes and reads a file.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/ui/LegacyWorksheet.h"
#include "compute/ColumnDisplayRecord.h"
#include "compute/ColumnStorage.h"
#include "compute/ErrorRecorder.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "compute/WorkText.h"
#include "files/ui/TextFileWindows.h"
#include "interp/SessionServices.h"
#include "interp/SessionUnits.h"
#include "interp/tests/session_work_area_test_support.h"
#include "qvxconsts.h"
#include "qvxservice.h"
#include "test_support.h"
#include "files/ui/tests/worksheet_file_test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/FormatAccess.h"
#include "worksheet/VariableRef.h"
#include "worksheet/Worksheet.h"
#include "worksheet/WorksheetLinks.h"

namespace legacy_worksheet_test {

constexpr INT4 kUnit = 61;
using Lines = std::vector<std::string>;

// A file's bytes as the format lays them out: little-endian words, blank-padded texts.
struct Bytes {
  std::string s;
  Bytes& i32(int32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF);
    return *this;
  }
  Bytes& i16(int16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(static_cast<uint16_t>(v) >> 8);
    return *this;
  }
  Bytes& bits(uint32_t v) { return i32(static_cast<int32_t>(v)); }
  Bytes& single(float f) {
    uint32_t b = 0;
    std::memcpy(&b, &f, 4);
    return bits(b);
  }
  Bytes& dbl(double d) {
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
    return *this;
  }
  Bytes& text(std::string t, size_t n) {
    t.resize(n, ' ');
    s += t;
    return *this;
  }
  Bytes& rec(int32_t kind, int32_t number, int32_t length, int32_t fourth, const std::string& name) {
    return i32(kind).i32(number).i32(length).i32(fourth).text(name, 8);
  }
};

// Headers by hand: columns 1-40 the mark and version, 45-52 the date, 54-65 the
// release and "E", 66 "A", 67 "D", 80 the format digit.
std::string Header(char formE, char names, char dbl, char digit, const std::string& mark =
                                                                     "WORKSHEET STORED BY QUORVEX VERSION  6.1") {
  std::string h = mark;
  h.resize(40, ' ');
  h += "    2024 3 9 Release 9.1";
  h += formE;
  h += names;
  h += dbl;
  h += std::string(12, ' ');
  h += digit;
  return h;
}

class LegacyWorksheetTest : public worktest::SessionWorkAreaTest {
 protected:
  void SetUp() override {
    worktest::SessionWorkAreaTest::SetUp();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // The process's own file: the damaged-file tests write theirs in another program
    // that may run at the same time.
    path_ = std::string(folder) + "lws_sheet" + std::to_string(GetCurrentProcessId()) + ".QXW";
  }
  void TearDown() override {
    mUnitClose(kUnit);
    DeleteFileA(path_.c_str());
    worktest::SessionWorkAreaTest::TearDown();
  }
  void Write(bool single) {
    ASSERT_EQ(mUnitOpenOutput(kUnit, path_.c_str(), MFALSE), 0);
    INT4 started = 0;
    if (single) BINWSSGL(kUnit, Work());
    else BINWS(kUnit, 2, path_, started, Work());
    mUnitClose(kUnit);
  }
  void Put(const std::string& bytes) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Reads the file into a worksheet made afresh.
  INT4 Read() { return wsfiletest::ReadWorksheetFile(BINWS, kUnit, path_, windows_, Work()); }
  static void MakeText(INT4 c, INT4 width, const std::vector<std::string>& rows) {
    wsfiletest::MakeText(c, width, rows, Work());
  }
  static std::string TextRow(INT4 c, INT4 row) { return wsfiletest::TextRow(c, row, Work()); }
  static std::string Name(INT4 kind, INT4 number) {
    char text[40] = {};
    mGetRCNameBuf(kind, number, 31, text, 0, 0);
    return text;
  }
  static void Named(INT4 kind, INT4 number, const std::string& name) {
    std::string text = name;
    NAMSTO(kind, number, 0, FSTRING{text.data(), static_cast<INT4>(text.size())}, 0,
           static_cast<INT4>(text.size()) + 1, 0);
  }
  static double Constant(INT4 k) {
    double v = 0;
    mGetConstValue(k, v);
    return v;
  }
  // The link records a read hands on to be opened.
  class Links final : public WorksheetLinks {
   public:
    void pushPendingLinkF(const void* record, INT4 size) override {
      pushed.emplace_back(static_cast<const char*>(record), static_cast<size_t>(size));
    }
    std::vector<std::string> pushed;
  };
  wsfiletest::Windows windows_;
  std::string path_;
};

}  // namespace legacy_worksheet_test
