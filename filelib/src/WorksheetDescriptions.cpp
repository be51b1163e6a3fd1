// The description readers of the older native and the portable worksheets: the
// creator, dates and comments texts a file dialog shows before the file is opened.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FileLibrary.h"
#include "NativeWorksheetCells.h"

namespace {

// Reads the three description texts of a worksheet file, numbered 100 to 102, into the buffers of
// the caller's DESCRIPTIONINFO. One reader walks binary records, the other walks text lines in
// fixed columns; both go from the front and must pass over each payload exactly to land on the
// next header. BufferOf and SizeOf pick the buffer and its room by number, and Give cuts the text
// to fit. A text the file does not hold leaves its buffer as it was.
constexpr size_t kRecordBytes = 24, kLineWidth = 80;
constexpr INT2 kOldestForm = 10;
constexpr size_t kCreatorSize = 256, kDatesSize = 256, kCommentsSize = 1024;

// Owns the handle, so each early return of the readers closes it. A null name or a failed open
// leaves f null, which callers test before reading.
struct File {
  std::FILE* f;
  explicit File(const char* name) : f(name ? std::fopen(name, "rb") : nullptr) {}
  ~File() {
    if (f) std::fclose(f);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
};

// Low byte first: 81 00 00 00 in hex gives 129. The bytes are widened to UINT4 before the shift,
// as a high byte shifted by 24 could overflow a signed int.
INT4 WordAt(const unsigned char* p) {
  return static_cast<INT4>(static_cast<UINT4>(p[0]) | static_cast<UINT4>(p[1]) << 8 | static_cast<UINT4>(p[2]) << 16 |
                           static_cast<UINT4>(p[3]) << 24);
}

// Copies the text into the caller's buffer (room for size characters and the
// terminator); a missing buffer takes nothing.
void Give(char* buffer, const std::string& text, size_t size) {
  if (buffer == nullptr) return;
  const size_t n = std::min(text.size(), size);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

// Whatever is not 100 or 101 falls to the comments buffer, so callers let through just 100 to 102.
// SizeOf must keep the same mapping.
char* BufferOf(DESCRIPTIONINFO* d, INT4 type) {
  return type == 100 ? d->tCreator : type == 101 ? d->tDate : d->tComment;
}
size_t SizeOf(INT4 type) { return type == 100 ? kCreatorSize : type == 101 ? kDatesSize : kCommentsSize; }

// The next line without its line end, at most 80 characters kept; false at the end.
bool NextLine(std::FILE* f, std::string& line) {
  line.clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    // Set before the line end is tested, so an empty line still counts as a line.
    any = true;
    if (c == '\n') break;
    // Characters beyond the room are read and dropped, so the next call starts at the next line.
    if (line.size() < kLineWidth + 1) line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

// A field of the object header line (columns first to first + width - 1, 1-based).
long long Field(const std::string& line, size_t first, size_t width) {
  // A line too short for the field gives 0; without this test substr could throw.
  if (line.size() < first) return 0;
  const std::string text = line.substr(first - 1, width);
  return std::strtoll(text.c_str(), nullptr, 10);
}

// Rounds up without adding to a: 11 by 5 is 10 / 5 + 1 = 3, and 10 by 5 is 9 / 5 + 1 = 2.
long long CeilDiv(long long a, long long b) { return a <= 0 ? 0 : (a - 1) / b + 1; }

}  // namespace

INT2 mGetWksDescription(const char* fileName, DESCRIPTIONINFO* description) {
  if (description == nullptr) return EFERR_INVALID_PARAMETERS;
  File file(fileName);
  if (!file.f) return EFERR_FILE_NOT_FOUND;
  qvxfile::LegacyForm form;
  if (!qvxfile::ReadLegacyHeader(file.f, form)) return EFERR_INVALID_FILE_TYPE;
  if (!form.current) return kOldestForm;
  INT2 result = kOldestForm;  // no record at all
  unsigned char head[kRecordBytes];
  while (std::fread(head, 1, kRecordBytes, file.f) == kRecordBytes) {
    const INT4 kind = WordAt(head);
    const INT4 length = WordAt(head + 8);
    // Kind 129 counts bytes, the others count words of four bytes: length 100 of kind 101 is 400
    // bytes. The 4LL keeps the product from overflowing 32 bits.
    const long long payload = kind == 129 ? length : 4LL * length;
    if (length < 0) return EFERR_INVALID_FILE_TYPE;
    if (kind >= 100 && kind <= 102) {
      // Only the buffer's room is read; the rest is passed over.
      std::string text(static_cast<size_t>(std::min<long long>(payload, static_cast<long long>(SizeOf(kind)))), ' ');
      text.resize(std::fread(text.data(), 1, text.size(), file.f));
      Give(BufferOf(description, kind), text, SizeOf(kind));
      if (kind == 102) return EFERR_NONE;
      if (result == kOldestForm) result = EFERR_NONE;
      // Skips what the buffer had no room for: of 400 bytes of dates 256 were read, so 144 remain.
      if (_fseeki64(file.f, payload - static_cast<long long>(text.size()), SEEK_CUR) != 0) break;
      continue;
    }
    // A later 100 or 101 does not clear this result; a 102 still ends the read with success.
    result = EFERR_INVALID_FILE_TYPE;
    if (_fseeki64(file.f, payload, SEEK_CUR) != 0) break;
  }
  return result;
}

INT2 mGetQXTDescription(const char* fileName, DESCRIPTIONINFO* description) {
  if (description == nullptr) return EFERR_INVALID_PARAMETERS;
  if (!IsQuorvexPortableWks(fileName)) {
    // Opened just to tell a missing file from one of another kind.
    File probe(fileName);
    return probe.f ? EFERR_INVALID_FILE_TYPE : EFERR_FILE_NOT_FOUND;
  }
  File file(fileName);
  if (!file.f) return EFERR_FILE_NOT_FOUND;
  std::string line;
  NextLine(file.f, line);
  while (NextLine(file.f, line)) {
    if (line.empty() || line[0] != '%') return EFERR_INVALID_FILE_TYPE;
    const long long type = Field(line, 2, 7), count = Field(line, 16, 7), fourth = Field(line, 23, 7);
    long long lines = 0;
    // Here a value takes 1 - fourth columns: with fourth -11 and count 20, 80 / 12 = 6 fit on a
    // line and 4 lines follow. The lower bound of 1 prevents a division by zero for values wider
    // than a line.
    if (type == 3 && fourth < 0) lines = CeilDiv(count, std::max<long long>(1, 80 / (1 - fourth)));
    else if (type == 2 || type == 3 || type == 4) lines = CeilDiv(count, 5);
    else if (type == 5) lines = 1;
    else if (type >= 100 && type <= 102) lines = CeilDiv(count, 5);
    else return EFERR_INVALID_FILE_TYPE;
    std::string text;
    for (long long i = 0; i < lines && NextLine(file.f, line); ++i) {
      // Lines of other objects are read all the same, to reach the next header.
      if (type < 100) continue;
      const size_t end = line.find_last_not_of(' ');
      if (text.size() < kCommentsSize) text += line.substr(0, end == std::string::npos ? 0 : end + 1);
    }
    if (type >= 100) Give(BufferOf(description, static_cast<INT4>(type)), text, SizeOf(static_cast<INT4>(type)));
  }
  return EFERR_NONE;
}
