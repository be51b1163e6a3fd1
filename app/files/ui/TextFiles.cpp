// Text files and file names for the statistical side (see TextFiles.h).
#include "files/ui/TextFiles.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "files/ui/FileMenuServices.h"
#include "files/ui/FrameTitleServices.h"
#include "files/ui/TextFileWindows.h"
#include "compute/TextIO.h"
#include "interp/InterpreterAccess.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorksheetPreferences.h"

namespace {

constexpr INT4 kOpenNameLength = 200;
constexpr INT4 kMaxNameLength = 260;
constexpr INT4 kFileNameBuffer = 260;
// Names shorter than this may take an extension. All the extensions here have four characters, so
// the longest result is 255 + 4 = 259, within the 260 of the name buffer.
constexpr size_t kLongestNameForExtension = 256;
constexpr DWORD kFolderLength = 512;

std::string StripTrailingBlanks(std::string s) {
  const size_t end = s.find_last_not_of(' ');
  // A text of blanks alone gives npos and is erased from 0, so it comes back empty.
  s.erase(end == std::string::npos ? 0 : end + 1);
  return s;
}

// Position of the extension's dot: the last "." after the last path separator;
// npos when the name has none.
size_t ExtensionDot(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return dot;
  const size_t separator = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: in "C:\a.b\data" the dot is at 4 and the
  // separator at 6, so the name has no extension.
  return separator != std::string::npos && separator > dot ? std::string::npos : dot;
}

// The stored file type and default extension of a kind of worksheet file.
struct FileKind {
  UINT2 fileType;
  const char* extension;
};

const char* LotusExtension() {
  switch (mTextFileWindows().iniGetInt("General", "Lotus Extension", 1)) {
    case 0: return ".WKS";
    case 2: return ".WRK";
    case 3: return ".WR1";
    default: return ".WK1";
  }
}

FileKind KindOf(INT4 kind) {
  switch (kind) {
    case 1: return {7, LotusExtension()};
    case 2: return {4, ".QXT"};
    case 3: return {3, ".QXW"};
    case 4: return {2, ".QXW"};
    default: return {1, ".QXW"};
  }
}

std::string CurrentFolder() {
  // The zeroed array is one character longer than the size passed on, so the text is terminated
  // whatever the call writes.
  char folder[kFolderLength + 1] = {0};
  GetCurrentDirectoryA(kFolderLength, folder);
  return folder;
}

}  // namespace

// ------------------------------------------------------------ text-file reader

void mFOpenTextFile(FSTRING name, TextReaderHandle& reader, INT4& failed) {
  // The count is fixed, so the caller's field must hold at least 200 characters, blank-padded when
  // the name is shorter. A null field gives an empty name.
  const std::string file = StripTrailingBlanks(
      name.ptText ? std::string(name.ptText, kOpenNameLength) : std::string());
  // The caller owns the reader even when failed comes back 1, and must still hand it to
  // mFCloseTextFile.
  reader = new TextIO(file.c_str(), "", ' ', TextIO::kRead);
  failed = reader->open ? 0 : 1;
}

void mFReadTextLine(TextReaderHandle& reader, INT4& status, INT4& atEnd, const INT4& length, FSTRING text) {
  status = 0;
  atEnd = 0;
  String line;
  // No reader, the end of the file and a read error look alike to the caller: atEnd is 1 while
  // status stays 0.
  if (!reader || !reader->ReadLine(line, MFALSE, MFALSE, MFALSE, MFALSE)) {
    atEnd = 1;
    return;
  }
  mFStringSet(text, length, line.Text());
}

void mFCloseTextFile(TextReaderHandle& reader) {
  if (reader) delete reader;
}

void mFRewindTextFile(TextReaderHandle& reader) {
  if (reader && reader->open && reader->file) std::rewind(reader->file);
}

// ------------------------------------------------------------------- file names

INT4 mFCheckExecuteName(const INT4& kind, FSTRING text, const INT4& length) {
  // A null field or a length below 1 gives an empty name, which has no extension and is therefore
  // accepted without a question.
  std::string name = text.ptText && length > 0 ? std::string(text.ptText, static_cast<size_t>(length)) : "";
  name = StripTrailingBlanks(name);
  if (static_cast<INT4>(name.size()) > kMaxNameLength) name.resize(kMaxNameLength);
  const size_t dot = ExtensionDot(name);
  if (dot == std::string::npos) return 0;
  std::string extension = name.substr(dot);
  // The unsigned char parameter matters: std::tolower is undefined for the negative values that
  // accented characters can have as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (kind != 3 || extension != ".mac") return 0;
  const std::string question = "The EXECUTE command is expecting a file name with the extension: .QVX and you have "
                               "specified " + name + ".  Do you wish to continue anyway?  ";
  const INT4 answer = mMessageBox(question.c_str(), mProgramTitle(), MB_YESNO | MB_DEFBUTTON2);
  return answer == IDYES ? 0 : 1;
}

void mFSetWorksheetFileName(const INT4& clear, const INT4& kind) {
  if (clear != 0) {
    mClearWorksheetFileName();
    return;
  }
  char buffer[kFileNameBuffer + 1] = {0};
  // The reported length is held between 0 and 260, here and in the next line; a negative one would
  // turn into a huge size_t, and a larger one would read past the buffer.
  const INT4 n = std::min(GETFNM(FSTRING{buffer, kFileNameBuffer}, kFileNameBuffer), kFileNameBuffer);
  std::string name = StripTrailingBlanks(std::string(buffer, static_cast<size_t>(std::max(n, 0))));
  if (name.empty()) name = mWorksheetHasFileName() ? mGetCurrentWorksheetFileName() : "QUORVEX";

  bool needsExtension = ExtensionDot(name) == std::string::npos;
  const FileKind file = KindOf(kind);
  mSetCurrentWorksheetFileType(file.fileType);
  if (kind == 1) {
    // A Lotus worksheet always takes the extension of the preference.
    if (const size_t dot = ExtensionDot(name); dot != std::string::npos) name.erase(dot);
    // needsExtension was worked out before the cut, so it must be set again: "data.txt" is cut to
    // "data" and, with the default preference, becomes "data.WK1".
    needsExtension = true;
  }
  if (needsExtension && name.size() < kLongestNameForExtension) name += file.extension;

  std::string path, title;
  // A name with a backslash is kept whole as the path, and its last part is the title:
  // "C:\work\a.QXW" gives "a.QXW".
  if (const size_t separator = name.find_last_of('\\'); separator != std::string::npos) {
    title = name.substr(separator + 1);
    path = name;
  } else {
    title = name;
    path = CurrentFolder();
    // A root such as "C:\" already ends in a backslash, while "C:\work" does not; the test avoids
    // a doubled one.
    if (path.empty() || path.back() != '\\') path += '\\';
    path += name;
  }
  mTextFileWindows().setCurrentWorksheetName(path.c_str(), title.c_str());
  mTextFileWindows().recentFileAdd(path.c_str(), static_cast<INT4>(path.size()));
}
