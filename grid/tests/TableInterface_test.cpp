// The control's boundary: the exports, the private messages with their packing,
// bad indexes and limits, initialisation from TABLEINIT, and the parent's only
// notification.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "GridHost.h"

namespace table_interface_test {

using grid_host::GridHost;
using grid_host::Record;

// Checks the control from outside: a test initialises a table from a record, calls the exports or
// sends raw messages, and compares the return values with what the exports, the table object and
// the host's lists of prompts and notices then show. The larger tests run arrays of cases. In the
// message test the cases share one table, so their order matters, while the initialisation test
// makes a new window for each case. The export test needs no window and reads the names from the
// loaded library's image.
class TableInterface : public GridHost {};

TEST_F(TableInterface, MessagesGiveTheirResultsAndLeaveTheirState) {
  Init(Record(4, 9, 5));
  // Nine rows do not fit below the label row, so the scroll bar takes its width from the 195
  // client pixels before four columns share the rest. With a bar of 17 pixels this is 178 / 4 =
  // 44.
  const INT4 autoWidth = (195 - GetSystemMetrics(SM_CXVSCROLL)) / 4;
  const std::string long200(200, 'w');
  struct Case {
    const char* what;
    std::function<INT4(HWND)> call;
    INT4 result;
    std::function<bool(HWND)> after;  // the state afterwards
  };
  auto text = [this](INT4 c, INT4 r) { return Cell(c, r); };
  // The cases build on one another. The active cell is asked for before any focus is set, "abcdef"
  // is stored before it is read back, the first width change returns the automatic width, and
  // "Lab" is set before it is read into a short buffer. A case that is moved or inserted can
  // change the results of later ones.
  const Case cases[] = {
      {"no active cell before a row is chosen",
       [](HWND w) {
         TABLECELL c{};
         return mTableControlGetActiveCell(w, &c);
       },
       0, nullptr},
      {"style returns 0", [](HWND w) { return mTableControlSetColumnStyle(w, 0, 0); }, 0, nullptr},
      {"style of a bad column returns 0", [](HWND w) { return mTableControlSetColumnStyle(w, 4, TBLS_READONLY); }, 0,
       nullptr},
      {"column 3 row 5 travels packed as high and low word",
       [](HWND w) { return static_cast<INT4>(SendMessageA(w, TBLM_SETCOLUMNSTRING, 0x00030005, (LPARAM) "p")); }, 1,
       [&](HWND) { return text(3, 5) == "p"; }},
      {"a column of 65536 + 3 is cut to 3", [](HWND w) { return mTableControlSetColumnString(w, 65536 + 3, 5, "q"); },
       1, [&](HWND) { return text(3, 5) == "q"; }},
      {"a row of 65536 + 1 is cut to 1", [](HWND w) { return mTableControlSetColumnString(w, 2, 65536 + 1, "r"); }, 1,
       [&](HWND) { return text(2, 1) == "r"; }},
      {"bad column", [](HWND w) { return mTableControlSetColumnString(w, 4, 0, "x"); }, 0, nullptr},
      {"column -1 is 65535", [](HWND w) { return mTableControlSetColumnString(w, -1, 0, "x"); }, 0, nullptr},
      {"bad row", [](HWND w) { return mTableControlSetColumnString(w, 0, 9, "x"); }, 0,
       [](HWND w) { return mTableControlGetColumnString(w, 0, 9, nullptr, 0) == 0; }},
      {"a cell keeps 127 characters", [&](HWND w) { return mTableControlSetColumnString(w, 1, 1, long200.c_str()); }, 1,
       [](HWND w) { return mTableControlGetColumnString(w, 1, 1, nullptr, 0) == 128; }},
      {"abcdef stored", [](HWND w) { return mTableControlSetColumnString(w, 0, 2, "abcdef"); }, 1, nullptr},
      {"no buffer gives the length plus 1", [](HWND w) { return mTableControlGetColumnString(w, 0, 2, nullptr, 0); }, 7,
       nullptr},
      {"a 4-byte buffer takes abc",
       [](HWND w) {
         // Seven letters and the terminator fill all 8 bytes, so the comparison also proves that
         // nothing is written past the fourth: "abc" and its terminator, then the old "zzz".
         char b[8] = "zzzzzzz";
         const INT4 n = mTableControlGetColumnString(w, 0, 2, b, 4);
         // No case expects -100, so wrong buffer contents fail through the result comparison. The
         // count here is 3, without the terminator, whereas the call without a buffer counts it.
         return std::memcmp(b, "abc\0zzz", 8) == 0 ? n : -100;
       },
       3, nullptr},
      {"a fresh limit is 256, 200 becomes 127", [](HWND w) { return mTableControlSetColTextLimit(w, 0, 200); }, 256,
       [](HWND w) { return mTableControlGetColTextLimit(w, 0) == 127; }},
      {"limit of a bad column", [](HWND w) { return mTableControlSetColTextLimit(w, 4, 5); }, 0,
       [](HWND w) { return mTableControlGetColTextLimit(w, 4) == 0; }},
      {"width returns the previous one", [](HWND w) { return mTableControlSetColumnWidth(w, 1, 70); }, autoWidth,
       [](HWND w) { return mTableControlGetColumnWidth(w, 1) == 70; }},
      {"width of a bad column", [](HWND w) { return mTableControlSetColumnWidth(w, 4, 70); }, -1,
       [](HWND w) { return mTableControlGetColumnWidth(w, -1) == -1; }},
      {"choices", [](HWND w) { return mTableControlSetComboboxChoices(w, 0, "a\nb"); }, 1, nullptr},
      {"choices of a bad column", [](HWND w) { return mTableControlSetComboboxChoices(w, 7, "a"); }, 0, nullptr},
      {"colour", [](HWND w) { return mTableControlSetColCellBkColor(w, 0, 1, RGB(1, 2, 3)); }, 1, nullptr},
      {"colour of a bad row", [](HWND w) { return mTableControlSetColCellBkColor(w, 0, 9, RGB(1, 2, 3)); }, 0, nullptr},
      {"label", [](HWND w) { return mTableControlSetColLabelText(w, 0, "Lab"); }, 1,
       [](HWND w) { return mTableControlGetColLabelText(w, 0, nullptr, 0) == 4; }},
      {"a label into 3 bytes",
       [](HWND w) {
         char b[3];
         const INT4 n = mTableControlGetColLabelText(w, 0, b, 3);
         return std::strcmp(b, "La") == 0 ? n : -100;
       },
       2, nullptr},
      {"no label", [](HWND w) { return mTableControlGetColLabelText(w, 1, nullptr, 0); }, 0, nullptr},
      {"label of a bad column", [](HWND w) { return mTableControlSetColLabelText(w, 4, "x"); }, 0, nullptr},
      {"focus on a bad column", [](HWND w) { return mTableControlSetFocus(w, 4, 0); }, 0, nullptr},
      {"focus on column 2 row 3 makes row 3 active in every column",
       [](HWND w) { return mTableControlSetFocus(w, 2, 3); }, 1,
       [](HWND w) {
         // Starting from -1 shows that the call fills both fields. The column reads 0 although
         // column 2 was given the focus; only the row follows it.
         TABLECELL c{-1, -1};
         return mTableControlGetActiveCell(w, &c) == 1 && c.iColumn == 0 && c.iRow == 3;
       }},
      {"only the table's own columns can be activated",
       [](HWND w) {
         // A real object with a valid address, but not one of this table's columns, so the message
         // must answer 0. Being static, it outlives the call.
         static mTableEditColumn stranger;
         return static_cast<INT4>(SendMessageA(w, TBLM_ACTIVATE, 0, reinterpret_cast<LPARAM>(&stranger)));
       },
       0, nullptr},
      {"invalidate returns 0", [](HWND w) { return mTableControlInvalidate(w); }, 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(table), c.result) << c.what;
    // The state is checked before the next case runs, since a later call may overwrite it, as "q"
    // does with "p" in column 3, row 5.
    if (c.after) {
      EXPECT_TRUE(c.after(table)) << c.what;
    }
  }
  // Bad columns and rows are answered by the return value alone; none of them raises an assertion
  // prompt.
  EXPECT_TRUE(grid_host::Prompts().empty());
}

// How many columns a record gives, and the assertion it raises.
TEST_F(TableInterface, InitialisationTakesTheRecordsCopiedBytesAndItsLimits) {
  struct Case {
    TABLEINIT record;
    INT4 columns;
    const char* assertion;  // nullptr: none
  };
  // A visible column count of 24 is accepted, but 30 gives 23 columns, even when the column count
  // is only 3. The record of size 8 has neither visible count, yet the single prompt names the
  // rows, so they are checked before the columns.
  const Case cases[] = {
      {{32, 30, 30, 4, 5, 0, 0, 0}, 23, nullptr},
      {{32, 24, 24, 4, 5, 0, 0, 0}, 24, nullptr},
      {{32, 3, 30, 4, 5, 0, 0, 0}, 23, nullptr},
      {{0, 3, 3, 4, 5, 0, 0, 0}, 0, "pTableInit->iSizeOfStructure > 0"},
      {{-4, 3, 3, 4, 5, 0, 0, 0}, 0, "pTableInit->iSizeOfStructure > 0"},
      // Only the size and the column count are copied: no visible rows to divide by.
      {{8, 3, 3, 4, 5, 0, 0, 0}, 0, "pTableInit->iVisibleRowCt > 0"},
      {{32, 3, 3, 4, 0, 0, 0, 0}, 0, "pTableInit->iVisibleRowCt > 0"},
      {{32, 0, 0, 4, 5, 0, 0, 0}, 0, "pTableInit->iVisibleColumnCt > 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.iSizeOfStructure * 100 + c.record.iVisibleColumnCt);
    // Each record needs a window that was never initialised. The new one goes into the fixture's
    // member, because the helpers work on that.
    DestroyWindow(table);
    table = CreateWindowExA(0, TABLECONTROL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 100, dialog,
                            reinterpret_cast<HMENU>(grid_host::kTableId), GetModuleHandleA(nullptr), nullptr);
    // The list outlives the window, so prompts of an earlier case would spoil the count below.
    grid_host::Prompts().clear();
    Init(c.record);
    EXPECT_EQ(Table().mCreatedColumnCt(), c.columns);
    EXPECT_EQ(Table().initialised, c.columns > 0 ? 1 : 0);
    if (c.columns > 0) {
      // The last created column has a width and the next index has none: with 23 columns, 22
      // answers and 23 gives -1.
      EXPECT_NE(mTableControlGetColumnWidth(table, c.columns - 1), -1);
      EXPECT_EQ(mTableControlGetColumnWidth(table, c.columns), -1);
    }
    if (c.assertion) {
      // Stops the test here if there is no prompt, because the next lines index the first one.
      ASSERT_EQ(grid_host::Prompts().size(), 1u);
      EXPECT_NE(grid_host::Prompts()[0].find(c.assertion), std::string::npos) << grid_host::Prompts()[0];
      EXPECT_NE(grid_host::Prompts()[0].find("TableWidget"), std::string::npos);
    } else {
      EXPECT_TRUE(grid_host::Prompts().empty());
    }
  }
}

// Fields beyond the bytes copied count as 0, so the sizes are automatic.
TEST_F(TableInterface, SizesBeyondTheCopiedPartAreAutomatic) {
  // Twenty bytes cover five 4-byte fields, up to the visible rows, so 40, 100 and 30 are not
  // copied. The row height becomes 96 / 5 = 19 and the width 195 / 3 = 65, with no scroll bar for
  // four rows.
  TABLEINIT record{20, 3, 3, 4, 5, 40, 100, 30};
  Init(record);
  EXPECT_EQ(Table().init.iRowHeight, 19);
  EXPECT_EQ(mTableControlGetColumnWidth(table, 0), 65);
}

TEST_F(TableInterface, OnlyADoubleClickInACellNotifiesTheParent) {
  Init(Record(3, 4, 5));
  // Columns are 65 wide from x 2, so x 70 lies in column 1 (67 to 132); y 60 gives (60 - 19) / 19
  // = 2.
  Click(70, 60);  // column 1, visible row 2
  EXPECT_TRUE(grid_host::Notices().empty());
  Click(10, 30, true);  // column 0, visible row 0
  ASSERT_EQ(grid_host::Notices().size(), 1u);
  // The control's id is in the low word and 5 in the high word; the window handle travels as the
  // second parameter.
  EXPECT_EQ(grid_host::Notices()[0].first, static_cast<WPARAM>(grid_host::kTableId | 0x50000));
  EXPECT_EQ(grid_host::Notices()[0].second, reinterpret_cast<LPARAM>(table));
  EXPECT_EQ(Active(), std::make_pair(0, 0));
}

TEST_F(TableInterface, TheClassIsGlobalAndKeepsAPointerForTheTable) {
  WNDCLASSA cls{};
  ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), TABLECONTROL_CLASS, &cls));
  // Without CS_DBLCLKS Windows would send no double-click messages to the table.
  EXPECT_EQ(cls.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_GLOBALCLASS));
  EXPECT_EQ(cls.cbWndExtra, static_cast<int>(sizeof(void*)));
  EXPECT_EQ(cls.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(cls.hbrBackground, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(mTableControlRegister(GetModuleHandleA(nullptr)), 0);  // already registered
}

// The real library exports exactly the seventeen names the program binds.
TEST(TableLibrary, ExportsExactlyTheSeventeenNames) {
  const std::set<std::string> names = {
      "mTableControlRegister", "mTableControlUnregister", "mTableControlInit", "mTableControlInvalidate",
      "mTableControlGetActiveCell", "mTableControlSetFocus", "mTableControlSetColumnString",
      "mTableControlSetComboboxChoices", "mTableControlSetColCellBkColor", "mTableControlGetColumnString",
      "mTableControlSetColLabelText", "mTableControlGetColLabelText", "mTableControlSetColTextLimit",
      "mTableControlGetColTextLimit", "mTableControlSetColumnStyle", "mTableControlSetColumnWidth",
      "mTableControlGetColumnWidth"};
  HMODULE dll = LoadLibraryA("qvxgrid.dll");
  ASSERT_NE(dll, nullptr) << "qvxgrid.dll must be built beside the test program";
  // A module handle is the address where the image is mapped, so the relative addresses in its
  // headers can be added to it directly.
  const auto* base = reinterpret_cast<const BYTE*>(dll);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* nameTable = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::set<std::string> found;
  // Each entry is the relative address of a terminated name. The set owns copies, so it stays
  // valid after the library is freed. Comparing sets ignores the order but catches both missing
  // and extra names.
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) found.insert(reinterpret_cast<const char*>(base + nameTable[i]));
  EXPECT_EQ(found, names);
  FreeLibrary(dll);
}

}  // namespace table_interface_test
