// Received texts cut into cells: the dimensions of a text, the cells and line ends
// the reader gives, and which candidates are numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_test_support.h"

namespace cell_reader_test {

using namespace qvxlink;

// A cell as expected: its row and column, kind (0 number, 1 text, 2 empty), number
// and text.
struct Cell {
  INT4 row, column, kind;
  double value;
  std::string text;
};

// Reads the whole text as a delivery does, counting rows and columns.
std::vector<Cell> ReadAll(const std::string& text) {
  std::vector<Cell> cells;
  CellReader reader{text.c_str()};
  CELLDATA cell;
  INT4 row = 0, column = 0;
  for (INT4 token = mReadNextCell(reader, cell); token != kTokenEnd; token = mReadNextCell(reader, cell)) {
    if (token == kTokenLineEnd) {
      ++row;
      column = 0;
      continue;
    }
    EXPECT_EQ(token == kTokenEmpty, cell.Kind == 2);
    cells.push_back({row, column++, cell.Kind, cell.Value, cell.Text});
  }
  return cells;
}

struct Case {
  const char* name;
  std::string text;
  INT4 rows, columns;
  std::vector<Cell> cells;
};

TEST(CellReader, TextsGiveTheirDimensionsAndCells) {
  const std::string a300(300, 'a');
  const Case cases[] = {
      {"two by two with CR LF", "1\t2\r\n3\t4\r\n", 2, 2,
       {{0, 0, 0, 1, "1"}, {0, 1, 0, 2, "2"}, {1, 0, 0, 3, "3"}, {1, 1, 0, 4, "4"}}},
      {"empty cell between texts", "a\t\tb", 1, 3, {{0, 0, 1, 0, "a"}, {0, 1, 2, 0, ""}, {0, 2, 1, 0, "b"}}},
      {"leading empty cell", "\t5", 1, 2, {{0, 0, 2, 0, ""}, {0, 1, 0, 5, "5"}}},
      {"tab ending a line gives no cell but counts in the first line", "1\t2\t\n3", 1, 3,
       {{0, 0, 0, 1, "1"}, {0, 1, 0, 2, "2"}, {1, 0, 0, 3, "3"}}},
      {"second line without line feed is still row 1", "x\ny", 1, 1, {{0, 0, 1, 0, "x"}, {1, 0, 1, 0, "y"}}},
      {"blanks before a value are skipped", "  12", 1, 1, {{0, 0, 0, 12, "12"}}},
      {"blanks after a value belong to it", "12 \t7", 1, 2, {{0, 0, 1, 0, "12 "}, {0, 1, 0, 7, "7"}}},
      {"empty text", "", 1, 1, {}},
      {"a long token keeps 255 characters", a300 + "\tb", 1, 2, {{0, 0, 1, 0, a300.substr(0, 255)}, {0, 1, 1, 0, "b"}}},
      {"text stops at carriage return", "ab\rcd\n", 1, 1, {{0, 0, 1, 0, "ab"}, {0, 1, 1, 0, "cd"}}},
  };
  for (const Case& c : cases) {
    INT4 dimensions[2];
    mMeasureDataText(c.text.c_str(), dimensions);
    EXPECT_EQ(dimensions[0], c.rows) << c.name;
    EXPECT_EQ(dimensions[1], c.columns) << c.name;
    const std::vector<Cell> got = ReadAll(c.text);
    ASSERT_EQ(got.size(), c.cells.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      const Cell &g = got[i], &e = c.cells[i];
      EXPECT_EQ(g.row, e.row) << c.name << " cell " << i;
      EXPECT_EQ(g.column, e.column) << c.name << " cell " << i;
      EXPECT_EQ(g.kind, e.kind) << c.name << " cell " << i;
      EXPECT_EQ(g.text, e.text) << c.name << " cell " << i;
      if (e.kind == 0) {
        EXPECT_DOUBLE_EQ(g.value, e.value) << c.name << " cell " << i;
      }
    }
  }
}

TEST(CellReader, NoTextHasNoDimensions) {
  INT4 dimensions[2] = {9, 9};
  mMeasureDataText(nullptr, dimensions);
  EXPECT_EQ(dimensions[0], 0);
  EXPECT_EQ(dimensions[1], 0);
}

// Which candidates are numbers: a digit, the decimal point, "+" or "-" starts a
// candidate; it is a number when its shape allows and the number reader takes it
// whole. 1-2 and 1+2 have the shape but are no numbers: they stay text.
TEST(CellReader, NumberCandidates) {
  struct NumberCase {
    const char* text;
    bool number;
    double value;
  } cases[] = {{"1E+5", true, 1e5},  {"1e-2", true, 0.01}, {"-2.5", true, -2.5}, {".5", true, 0.5},
               {"+7", true, 7},      {"1E5", false, 0},    {"1.2.3", false, 0},  {"1+2+3", false, 0},
               {"1-2", false, 0},    {"1+2", false, 0},    {"-", false, 0},      {"12a", false, 0},
               {"abc", false, 0},    {"--1", false, 0}};
  for (const NumberCase& c : cases) {
    CellReader reader{c.text};
    CELLDATA cell;
    EXPECT_EQ(mReadNextCell(reader, cell), kTokenValue) << c.text;
    EXPECT_EQ(cell.Kind, c.number ? 0 : 1) << c.text;
    EXPECT_STREQ(cell.Text, c.text);
    if (c.number) {
      EXPECT_DOUBLE_EQ(cell.Value, c.value) << c.text;
    }
    EXPECT_EQ(mReadNextCell(reader, cell), kTokenEnd) << c.text;
  }
}

// Random bytes, cut short by their terminator: the reader ends without reading
// past it, and every cell's text is terminated within its field.
TEST(CellReader, DamagedTextEndsAtItsTerminator) {
  unsigned seed = 12345;
  for (int round = 0; round < 200; ++round) {
    std::vector<char> text(1 + round % 600);
    for (char& c : text) {
      seed = seed * 1103515245u + 12345u;
      c = static_cast<char>((seed >> 16) & 0xFF);
      if (c == 0) c = '\t';
    }
    text.back() = '\0';
    CellReader reader{text.data()};
    CELLDATA cell;
    int tokens = 0;
    while (mReadNextCell(reader, cell) != kTokenEnd) {
      ASSERT_LE(reader.next, &text.back());
      ASSERT_LT(strnlen(cell.Text, sizeof cell.Text), sizeof cell.Text);
      ASSERT_LT(++tokens, 1000);
    }
    EXPECT_EQ(reader.next, &text.back());
  }
}

}  // namespace cell_reader_test
