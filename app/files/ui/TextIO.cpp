// The file layer's text-file reader (see TextIO.h).
#include "files/ui/TextIO.h"

#include <cstring>

TextIO::TextIO(const char* name, const char*, char continuation, INT4 mode)
    : name_(name ? name : ""), continuation_(continuation) {
  // Binary mode leaves carriage returns in the text, which is why ReadLine strips them itself.
  file = std::fopen(name_.c_str(), mode == kRead ? "rb" : "ab");
  opened = file ? MTRUE : MFALSE;
}

TextIO::~TextIO() {
  if (file) std::fclose(file);
}

INT4 TextIO::ReadLine(char* buffer, INT4) {
  if (!file || !buffer) return 0;
  // The buffer must hold 1001 characters, as the second argument is ignored.
  if (!std::fgets(buffer, kLineLength + 1, file)) return 0;
  size_t n = std::strlen(buffer);
  // The order matters: "ab\r\n" loses the line feed first, which brings the carriage return to the
  // end.
  if (n > 0 && buffer[n - 1] == '\n') buffer[--n] = '\0';
  if (n > 0 && buffer[n - 1] == '\r') buffer[--n] = '\0';
  return 1;
}
