// The delivered dialog records as the engine loads them, and the system font's
// measures the engine scales their design units by: what the tests over every
// delivered dialog share.
#pragma once
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/ClgRecord.h"
#include "dialogs/TableWindow.h"
#include "dialogs/tests/dialog_test_support.h"

namespace deliveredrecords {

using namespace clg;

// Keeps the record of each dialog loaded, and cancels it unseen.
class RecordCapture : public DialogShow {
 public:
  INT4 showMainDialog(ClgDialogRun& run) override {
    record = run.record;
    return 1;
  }
  std::vector<uint8_t> record;
};

// One delivered record, read through the engine's layout words.
struct Record {
  INT4 id = 0;
  std::vector<uint8_t> bytes;
  RecordView view() const { return RecordView(bytes); }
  long boxAt(INT4 b) const { return view().word(view().word(kHdrBoxTable) + 1 + b); }
  INT2 word(INT4 b, INT4 w) const { return view().word(boxAt(b) + w); }
  INT2 desc(INT4 n, INT4 w) const { return view().word(view().word(view().word(kHdrDialogTable) + n) + w); }
  INT4 dialogs() const { return view().word(kHdrDialogCount); }
  std::string text(INT4 offset) const { return mClgRecordPoolText(view(), offset); }
  std::string place(INT4 n) const { return std::to_string(id) + " \"" + text(desc(n, kDescTitle)) + "\""; }
};

inline std::vector<Record> DeliveredRecords() {
  mClgDefinitionFiles() = ClgDefinitionFiles{"", ""};
  std::vector<Record> records;
  for (INT4 id = 1; id < kMaxDialogIds; ++id) {
    if (id == 153 || !mClgHasDialogRecord(id)) continue;  // 153 reopens the last dialog
    RecordCapture capture;
    mSetDialogShow(&capture);
    mLoadDialogDefinition(static_cast<INT2>(id));
    mSetDialogShow(nullptr);
    if (!capture.record.empty()) records.push_back(Record{id, capture.record});
  }
  return records;
}

// A label's text broken into lines as a label of the width breaks it: words (runs
// without blanks) are taken onto a line while it stays within the width; a word
// wider than the width stands alone on its line. The lines keep their "&".
inline std::vector<std::string> LabelLines(const std::string& text, int width,
                                           const std::function<int(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(' ', at);
    if (start == std::string::npos) break;
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string word = text.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && widthOf(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// The system font's measures, as the engine scales a dialog by them.
struct Fonts {
  HDC dc = CreateCompatibleDC(nullptr);
  double sx = 1, sy = 1, fx = 1, fy = 1;
  int average = 7, line = 16, descent = 3;
  Fonts() {
    TEXTMETRICA tm{};
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    GetTextMetricsA(dc, &tm);
    fx = tm.tmAveCharWidth / 8.0;
    fy = tm.tmHeight / 13.0;
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    GetTextMetricsA(dc, &tm);
    sx = tm.tmAveCharWidth / 7.0;
    sy = tm.tmHeight / 16.0;
    average = tm.tmAveCharWidth;
    line = tm.tmHeight;
    descent = tm.tmDescent;
  }
  ~Fonts() { DeleteDC(dc); }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  int Sx(int v) const { return static_cast<int>(v * sx); }
  int Sy(int v) const { return static_cast<int>(v * sy); }
  int Fx(int v) const { return static_cast<int>(v * fx); }
  int Fy(int v) const { return static_cast<int>(v * fy); }
  // The width of a text on one line, a mnemonic's "&" not drawn.
  int Width(const std::string& text) const {
    std::string shown;
    for (size_t k = 0; k < text.size(); ++k)
      if (text[k] != '&' || (k + 1 < text.size() && text[k + 1] == '&' && ++k)) shown += text[k];
    SIZE size{};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx;
  }
  // The width of a text in the fixed font the variable list draws its items with.
  int FixedWidth(const std::string& text) const {
    const HGDIOBJ was = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, was);
    return size.cx;
  }
  // A label's text broken into lines as a label of the width breaks it.
  std::vector<std::string> Lines(const std::string& text, int width) const {
    return LabelLines(text, width, [this](const std::string& t) { return Width(t); });
  }
};

// A table box measured as the engine draws it: its columns in the fixed font, its
// row labels and headings in the system font.
inline ClgTableWidget MeasuredTable(const Record& r, INT4 b, const Fonts& f) {
  ClgTableWidget w;
  w.record = r.view();
  w.box = r.boxAt(b);
  w.boxNumber = b;
  w.scale = ClgTableScale{f.fx, f.fy, f.sx, f.sy};
  mClgMeasureTableWidget(w, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  return w;
}

}  // namespace deliveredrecords
