// The portable worksheet's file test: whether a file begins with the header line of
// the program's portable worksheet (80 characters, the format's name first, "." in
// column 80).
#include <cctype>
#include <cstdio>
#include <cstring>

#include "FileLibrary.h"

namespace {

constexpr size_t kLineWidth = 80;
constexpr char kFormatName[] = "Quorvex Portable Worksheet P1.1";

// Whether the text begins with the format's name, case ignored.
bool BeginsWithFormatName(const char* text) {
  for (size_t i = 0; i < sizeof kFormatName - 1; ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(kFormatName[i])))
      return false;
  return true;
}

}  // namespace

INT4 IsQuorvexPortableWks(const char* fileName) {
  if (fileName == nullptr) return 0;
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return 0;
  // The first line: at most 80 characters, and exactly 80 before its line end.
  char line[kLineWidth + 1] = {};
  size_t n = 0;
  int c = 0;
  while (n <= kLineWidth && (c = std::fgetc(file)) != EOF && c != '\r' && c != '\n') line[n++] = static_cast<char>(c);
  std::fclose(file);
  if (n != kLineWidth) return 0;
  return BeginsWithFormatName(line) && line[kLineWidth - 1] == '.' ? 1 : 0;
}
