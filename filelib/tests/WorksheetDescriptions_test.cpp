// The older native worksheet's file test and the description readers of the older
// native and the portable worksheets, on files built byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "qvxfile.h"

namespace worksheet_descriptions_test {

// Builds the 80-byte header: the mark padded or cut to 40 bytes, 24 bytes of date and release, the
// form letter at offset 64 and 15 closing bytes. The pieces must keep these lengths, or the form
// letter moves away from its place.
std::string Header(char form, const std::string& mark = "WORKSHEET STORED BY QUORVEX VERSION  6.1") {
  std::string h = mark;
  h.resize(40, ' ');
  h += "    2024 3 9 Release 9.1";
  h += form;
  h += "AD            1";
  return h;
}

// Lowest byte first: Word(100) gives 64 00 00 00. The cast to unsigned keeps the shift well
// defined for negative numbers.
std::string Word(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>(static_cast<uint32_t>(v) >> (8 * i) & 0xFF);
  return s;
}

// A record is a 24-byte head, four words and eight blanks, followed by the payload. The third word
// counts the payload in units of four bytes, so a payload must be a multiple of four long; "Ann "
// is padded for that reason and counts as 1.
std::string Record(int32_t kind, int32_t number, const std::string& payload) {
  return Word(kind) + Word(number) + Word(static_cast<int32_t>(payload.size() / 4)) + Word(0) + std::string(8, ' ') +
         payload;
}

// Binary mode keeps "\r\n" and zero bytes as given. The function returns void because ASSERT_NE
// needs that, and a failed open leaves only this function, not the test that called it.
void Put(const char* path, const std::string& bytes) {
  std::FILE* f = std::fopen(path, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The info member points into the arrays of the same object, so a copy would still refer to the
// buffers of the original. Each buffer has one byte more than its longest text, for the
// terminating zero, and starts out empty.
struct Texts {
  char creator[257] = {}, dates[257] = {}, comments[1025] = {};
  DESCRIPTIONINFO info{{0, 0, 0}, creator, dates, comments};
};

TEST(WorksheetDescriptions, LegacyFileTest) {
  const char* path = "wd_test.QXW";
  const struct {
    const char* what;
    std::string bytes;
    INT2 expected;
  } cases[] = {
      {"current form", Header('E'), 1},
      {"oldest form", Header(' '), 1},
      {"release wording, any case", Header('E', "Worksheet stored by Quorvex Release"), 1},
      {"cut header", Header('E').substr(0, 79), 0},
      {"a text file", "C1 C2\r\n1 2\r\n" + std::string(80, ' '), 0},
  };
  for (const auto& c : cases) {
    Put(path, c.bytes);
    EXPECT_EQ(IsQuorvexWks(path), c.expected) << c.what;
  }
  std::remove(path);
  EXPECT_EQ(IsQuorvexWks("wd_absent.QXW"), 0);
}

// The result tells how far the reader came: 0 once the comments record is found, 7 when the
// records end without it or the file is no worksheet, 10 when there are no records to read or the
// form is the oldest one, 3 when the file cannot be opened. Texts found before a failure stay in
// their buffers, as "Bob " does.
TEST(WorksheetDescriptions, LegacyDescription) {
  const char* path = "wd_desc.QXW";
  const std::string column = Record(3, 1, std::string(16, '\0'));
  const struct {
    const char* what;
    std::string bytes;
    INT2 expected;
    const char* creator;
    const char* comments;
  } cases[] = {
      {"texts after the data", Header('E') + column + Record(100, 0, "Ann ") + Record(101, 0, "1996") +
                                   Record(102, 0, "a\r\nb    ") + Record(128, 0, std::string(60, '\0')),
       0, "Ann ", "a\r\nb    "},
      {"no comments record", Header('E') + column + Record(100, 0, "Bob "), 7, "Bob ", ""},
      {"no record at all", Header('E'), 10, "", ""},
      {"oldest form", Header(' ') + column, 10, "", ""},
      {"not a worksheet", std::string(80, 'x'), 7, "", ""},
  };
  for (const auto& c : cases) {
    Put(path, c.bytes);
    // Fresh buffers for each case, so that a text left from the one before cannot pass for a
    // result.
    Texts t;
    EXPECT_EQ(mGetWksDescription(path, &t.info), c.expected) << c.what;
    EXPECT_STREQ(t.creator, c.creator) << c.what;
    EXPECT_STREQ(t.comments, c.comments) << c.what;
  }
  // A comments text longer than its buffer is cut to 1024 characters.
  Put(path, Header('E') + Record(102, 0, std::string(2000, 'c')));
  Texts t;
  EXPECT_EQ(mGetWksDescription(path, &t.info), 0);
  EXPECT_EQ(std::string(t.comments), std::string(1024, 'c'));
  std::remove(path);
  EXPECT_EQ(mGetWksDescription("wd_absent.QXW", &t.info), 3);
}

TEST(WorksheetDescriptions, PortableDescription) {
  const char* path = "wd_desc.QXT";
  // One line of the portable form: padded or cut to 80 characters, then CR LF, 82 bytes in all.
  auto line = [](const std::string& text) {
    std::string l = text;
    l.resize(80, ' ');
    return l + "\r\n";
  };
  // An object header is a percent sign and four numbers, each seven wide, 29 characters before the
  // padding.
  auto object = [&](int type, int number, int count, int fourth) {
    char text[40];
    std::snprintf(text, sizeof text, "%%%7d%7d%7d%7d", type, number, count, fourth);
    return line(text);
  };
  // The header line is cut to 79 characters so that the period lands in column 80.
  const std::string header = line("Quorvex Portable Worksheet P1.1").substr(0, 79) + ".\r\n";
  // A text constant of 30 characters takes one line; a text column of width 39 two a line.
  const std::string body = object(5, 1, 8, -30) + line(std::string(30, 't')) + object(3, 1, 3, -39) +
                           line("a") + line("b") + object(3, 2, 6, 0) + line("1") + line("2") +
                           object(100, 0, 1, 1) + line("Ann") + object(101, 0, 0, 0) +
                           object(102, 0, 6, 2) + line(std::string(80, 'x')) + line("end   ");
  // The walk has to work out how many lines each object takes to find the next header. Three texts
  // of width 39 go two to a line, since 78 characters fit into 80, and so take two lines; an
  // object with a count of 0 takes none.
  Put(path, header + body);
  Texts t;
  EXPECT_EQ(mGetQXTDescription(path, &t.info), 0);
  EXPECT_STREQ(t.creator, "Ann");
  EXPECT_STREQ(t.dates, "");
  // The comment lines are joined without a break and the blanks at the end are dropped, giving 83
  // characters. The older native reader keeps such blanks.
  EXPECT_EQ(std::string(t.comments), std::string(80, 'x') + "end");
  // A line that is no object header ends the walk with 7.
  Put(path, header + object(3, 1, 1, 0) + line("1") + line("stray"));
  // The column takes one line, so "stray" stands where the next object header is due.
  EXPECT_EQ(mGetQXTDescription(path, &t.info), 7);
  Put(path, "plain text\r\n");
  EXPECT_EQ(mGetQXTDescription(path, &t.info), 7);
  std::remove(path);
  EXPECT_EQ(mGetQXTDescription("wd_absent.QXT", &t.info), 3);
}

}  // namespace worksheet_descriptions_test
