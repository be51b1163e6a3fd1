// The file services of the statistical side (see FileServices.h).
#include "interp/FileServices.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "interp/InterpreterSizes.h"
#include "interp/SessionFiles.h"

namespace {

// Names longer than this are judged by asking the disk instead of by their characters.
constexpr INT4 kLongName = 127;

// The field's text without trailing blanks.
std::string Trimmed(FSTRING field, INT4 length) {
  // Guards the view below against a null pointer and a negative length, which would turn into a
  // huge size.
  if (field.ptText == nullptr || length <= 0) return {};
  std::string_view text(field.ptText, static_cast<size_t>(length));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return std::string(text);
}

// The text blank-padded into the field (cut at the field's length).
void Fill(FSTRING field, const std::string& text) {
  // Also keeps a negative field length from becoming a huge size in the fill.
  if (field.ptText == nullptr || field.lLength <= 0) return;
  const size_t size = static_cast<size_t>(field.lLength);
  std::memset(field.ptText, ' ', size);
  std::memcpy(field.ptText, text.data(), std::min(size, text.size()));
}

}  // namespace

void mFGetFFCatalogName(FSTRING name, INT4& length) {
  Fill(name, kTwoLevelCatalogueName);
  // The length is that of the whole name, even when the field was too short and Fill cut it.
  length = static_cast<INT4>(std::strlen(kTwoLevelCatalogueName));
}

void mFGetPBCatalogName(FSTRING name, INT4& length) {
  Fill(name, kPlackettBurmanCatalogueName);
  length = static_cast<INT4>(std::strlen(kPlackettBurmanCatalogueName));
}

INT4 mFGetTempFileName(FSTRING name) {
  char folder[MAX_PATH + 1] = {}, made[MAX_PATH + 1] = {};
  const DWORD n = GetTempPathA(sizeof folder, folder);
  // With 0 as its number, GetTempFileNameA creates an empty file to reserve the name, so on
  // success a file already exists that someone must delete.
  if (n == 0 || n >= sizeof folder || GetTempFileNameA(folder, "qvx", 0, made) == 0) return 1;
  // A name that the field cannot hold whole would name another file: refused.
  if (name.ptText == nullptr || std::strlen(made) > static_cast<size_t>(std::max<INT4>(name.lLength, 0))) {
    // The file was created by the call above; without this, each refusal would leave an empty one
    // in the temporary folder.
    DeleteFileA(made);
    return 1;
  }
  Fill(name, made);
  return 0;
}

void mFDeleteFile(FSTRING name) {
  const std::string path = Trimmed(name, name.lLength);
  // An all-blank field does nothing, and a failed deletion is not reported.
  if (!path.empty()) DeleteFileA(path.c_str());
}

INT4 mFIsValidFileName(FSTRING name) {
  const std::string text = Trimmed(name, name.lLength);
  if (text.empty()) return 0;
  if (text.size() > static_cast<size_t>(kLongName)) {
    if (GetFileAttributesA(text.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
    // A file that does not exist yet is still a valid name if its folder exists; a missing folder
    // gives a different error and so 0.
    return GetLastError() == ERROR_FILE_NOT_FOUND ? 1 : 0;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The control-character test must come first: strchr also matches the terminating zero, though
    // either way a zero byte is refused.
    if (c < 32 || std::strchr("<>\"|?*", c) != nullptr) return 0;
    // A colon may stand only second, after a drive letter: "C:\A.TXT" passes, "AB:X" does not.
    if (c == ':' && i != 1) return 0;
  }
  return 1;
}

void mFMacroFilePath(FSTRING name, INT4& length) {
  // `length` is both input and output: here the characters given, on return those of the full
  // path.
  const std::string given = Trimmed(name, std::min(length, name.lLength));
  const std::string path = mProgramFolder().programFolder() + "MACROS\\" + given;
  // A path that does not fit is refused, not cut, since a cut path would name another file; length
  // 0 tells the caller, and the field keeps its text.
  if (path.size() > static_cast<size_t>(std::min(kFileNameLength, name.lLength))) {
    length = 0;
    return;
  }
  Fill(name, path);
  length = static_cast<INT4>(path.size());
}
