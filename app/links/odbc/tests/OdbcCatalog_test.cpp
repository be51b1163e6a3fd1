// The catalogue lists on real list controls: the tables of the data source, a
// table's columns with and without their kind marks, and the names split and joined.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "links/odbc/OdbcCatalog.h"
#include "links/odbc/OdbcSession.h"
#include "links/odbc/tests/odbc_test_support.h"

namespace {

// Each row is joined into its listed name and that name is split again, so the two functions are
// held to the same order of qualifier, owner and table.
TEST(OdbcCatalogNames, ListedNamesAndTheirParts) {
  const struct {
    const char* qualifier;
    const char* owner;
    const char* table;
    const char* listed;
  } kCases[] = {
      {"", "", "people", "people"},
      {"main", "", "people", "people"},  // no owner: the table name alone
      {"", "dbo", "people", "dbo.people"},
      {"sales", "dbo", "people", "sales.dbo.people"},
  };
  for (const auto& k : kCases) {
    EXPECT_EQ(mODBCListedTableName(k.qualifier, k.owner, k.table), k.listed) << k.listed;
    // The "?" values make an output that the split leaves untouched fail the test, so absent parts
    // must be set to empty texts.
    std::string q = "?", o = "?", t = "?";
    mODBCSplitTableName(k.listed, q, o, t);
    EXPECT_EQ(t, k.table) << k.listed;
    EXPECT_EQ(o, k.owner) << k.listed;
    // A qualifier without an owner is dropped on joining: "main" and "people" are listed as
    // "people", so splitting cannot bring "main" back.
    EXPECT_EQ(q, std::string(k.owner).empty() ? "" : k.qualifier) << k.listed;
  }
  std::string q, o, t;
  // Only the first two dots separate parts; what follows stays in the table name, here "c.d".
  mODBCSplitTableName("a.b.c.d", q, o, t);
  EXPECT_EQ(q + "|" + o + "|" + t, "a|b|c.d");
}

// Numeric types give a blank and types outside the known kinds give character 0, so a caller can
// tell the two apart.
TEST(OdbcCatalogNames, TypeMarks) {
  const struct {
    INT4 type;
    char mark;
  } kCases[] = {{9, 'D'}, {10, 'D'}, {11, 'D'}, {-7, ' '}, {-6, ' '}, {-5, ' '}, {2, ' '}, {3, ' '}, {4, ' '},
                {5, ' '}, {6, ' '}, {7, ' '}, {8, ' '}, {-4, 'T'}, {-3, 'T'}, {-2, 'T'}, {-1, 'T'}, {1, 'T'},
                {12, 'T'}, {0, 0}, {-8, 0}, {-10, 0}};
  for (const auto& k : kCases) EXPECT_EQ(mODBCTypeMark(k.type), k.mark) << k.type;
}

// The lists need a connected session and list controls, no worksheet.
class OdbcCatalogTest : public ::testing::Test {
 protected:
  static constexpr INT4 kCombo = 10, kList = 11;
  void SetUp() override {
    // The list controls first, on a window of their own.
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(dialog_, nullptr) << GetLastError();
    // For a child window the menu argument carries the control's identifier, by which GetDlgItem
    // and SendDlgItemMessageA find it later.
    CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, dialog_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCombo)), instance, nullptr);
    CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 100, 100, dialog_,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kList)), instance, nullptr);
    ASSERT_NE(GetDlgItem(dialog_, kCombo), nullptr);
    ASSERT_NE(GetDlgItem(dialog_, kList), nullptr);
    odbctest::Database db;
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Run({"DROP TABLE IF EXISTS catalogue", "CREATE TABLE catalogue (Age INTEGER, Name VARCHAR(20), "
                        "Born DATE, Score REAL, Note TEXT)"}));
    // The environment has to be open before a data source can be connected.
    ASSERT_EQ(mODBCOpenEnv(), 1);
    ASSERT_EQ(mODBCConnect("qvxtest"), 1);
  }
  void TearDown() override {
    mODBCCloseSession();
    DestroyWindow(dialog_);
  }
  // Combo boxes and list boxes use different messages for the same questions, so the caller passes
  // the pair that fits the control.
  std::vector<std::string> Items(INT4 control, UINT count, UINT get) {
    std::vector<std::string> items;
    const LRESULT n = SendDlgItemMessageA(dialog_, control, count, 0, 0);
    // An error reply is -1, which skips the loop and gives an empty list.
    for (LRESULT i = 0; i < n; ++i) {
      // The get messages take no buffer size, so this must hold the longest item and its
      // terminator.
      char text[600] = {};
      SendDlgItemMessageA(dialog_, control, get, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  HWND dialog_ = nullptr;
};

TEST_F(OdbcCatalogTest, TablesAndColumnsWithAndWithoutMarks) {
  EXPECT_EQ(mODBCListTables(dialog_, kCombo), 1);
  const std::vector<std::string> tables = Items(kCombo, CB_GETCOUNT, CB_GETLBTEXT);
  // The database file also keeps tables made by other tests, so the list is searched for one name
  // and not compared whole.
  EXPECT_NE(std::find(tables.begin(), tables.end(), "catalogue"), tables.end()) << testing::PrintToString(tables);

  EXPECT_EQ(mODBCListColumns(dialog_, kList, "catalogue", 0), 1);
  EXPECT_EQ(Items(kList, LB_GETCOUNT, LB_GETTEXT),
            (std::vector<std::string>{"Age", "Name", "Born", "Score", "Note"}));  // in the table's order
  SendDlgItemMessageA(dialog_, kList, LB_RESETCONTENT, 0, 0);
  // With marks on, the mark and a blank precede the name; a number's mark is itself a blank, which
  // gives "  Age".
  EXPECT_EQ(mODBCListColumns(dialog_, kList, "catalogue", 1), 1);
  EXPECT_EQ(Items(kList, LB_GETCOUNT, LB_GETTEXT),
            (std::vector<std::string>{"  Age", "T Name", "D Born", "  Score", "T Note"}));
}

}  // namespace
