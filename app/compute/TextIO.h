// TextIO: reads logical lines from a text file or from a text held in memory, and
// writes texts and lines to either.
//
// A logical line may run over several physical lines: a physical line that ends with
// the continuation character (a blank: none) goes on with the next one, whose leading
// blanks are dropped. Reading can strip comments introduced by the comment
// characters (empty: none), replace non-printable characters with blanks and skip
// blank lines. A physical line of any length is read whole.
//
// Object kinds: a file, opened at construction with the C library ("r" for reading,
// "w" for writing), closed when the object is destroyed; or a String owned by the
// caller, which is read line by line (its empty lines are passed over, as the base
// library's token reader does) and to which writes are appended.
#pragma once
#include <cstdio>
#include <string>

#include "kernels/String.h"
#include "qvxtypes.h"

class TextIO {
 public:
  static constexpr INT4 kFile = 1;
  static constexpr INT4 kText = 0;
  static constexpr INT4 kRead = 1;
  static constexpr INT4 kWrite = 0;

  // Opens the file for reading (mode 1) or writing (any other mode); `open` tells
  // whether that worked.
  TextIO(const char* path, const char* commentChars, char continuation, INT4 mode);
  // Reads from, and appends to, the caller's text, which must outlive the object.
  TextIO(String& text, const char* commentChars, char continuation);
  virtual ~TextIO();
  TextIO(const TextIO&) = delete;
  TextIO& operator=(const TextIO&) = delete;

  // Reads the next logical line. The result starts empty in every case; 1 on success,
  // 0 at the end of the input (what a continued line gathered before it stays in the
  // result), on a read failure, when not open, or when the file was opened for
  // writing. uncomment strips a comment (commentOption is the base library's quote
  // option of mUncomment), skipBlank reads on past blank lines, replaceNonPrintable
  // turns non-printable characters into blanks.
  //
  // The buffer form writes a terminated text of at most size - 1 characters (a
  // longer logical line is cut to fit); size must be at least 1.
  virtual INT4 ReadLine(char* buffer, INT4 size, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                        MBOOL replaceNonPrintable);
  virtual INT4 ReadLine(String& line, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                        MBOOL replaceNonPrintable);
  // Write the text and "\n" (WriteLine) or the text alone (Write): 1 on success; 0
  // when not open, when the file was opened for reading, or when the write fails.
  virtual INT4 WriteLine(const char* text);
  virtual INT4 WriteLine(const String& text);
  virtual INT4 Write(const char* text);
  virtual INT4 Write(const String& text);

  INT4 kind;                   // kFile or kText
  INT4 mode;                   // kRead or kWrite (a text is always kRead)
  MBOOL open = MFALSE;
  std::FILE* file = nullptr;   // file kind only

 private:
  INT4 Put(const char* text, bool addLineEnd);
  bool NextPhysicalLine(std::string& line);
  INT4 ReadLogicalLine(std::string& result, MBOOL uncomment, MBOOL commentOption, MBOOL skipBlank,
                       MBOOL replaceNonPrintable);

  String comment_;
  String* text_ = nullptr;     // text kind only
  char continuation_;
  size_t textPos_ = 0;         // where the next line of the text starts
};
