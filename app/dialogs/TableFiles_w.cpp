// The temporary files of the attribute tables (see TableFiles.h).
#include "dialogs/TableFiles.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "dialogs/DialogResetServices.h"
#include "dialogs/DialogWarnings.h"
#include "dialogs/TableBook.h"
#include "dialogs/TableImage.h"
#include "qvxbase.h"

ClgTableFiles& mClgTableFiles() {
  static ClgTableFiles files;
  return files;
}

std::string mClgTableFileName(UINT2& number) {
  char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
  if (GetTempPathA(MAX_PATH, folder) == 0) return "";
  // With number 0 Windows picks an unused number and creates an empty file; with another number it
  // only builds the name and does not look whether the file exists.
  const UINT used = GetTempFileNameA(folder, "qvx", number, name);
  if (used == 0) return "";
  number = static_cast<UINT2>(used);
  return name;
}

// An id below 0 is ignored silently, one past the limit is reported. The dialog's number is
// reused, so a later store overwrites the same file.
void mClgStoreDialogTables(INT4 dialogId) {
  if (dialogId < 0) return;
  if (dialogId >= kClgMaxDialogs) {
    mAssert("i2DialogID < MAX_DIALOGS", "ClgTbl", static_cast<UINT4>(__LINE__), MFALSE, 0);
    return;
  }
  ClgTableFiles& files = mClgTableFiles();
  ClgTableImage image;
  // No tables to save: an older file of this dialog is removed and its number set to 0, so that
  // the next opening does not bring old tables back.
  if (!mClgSaveTables(image)) {
    if (!files.numbers.empty() && files.numbers[static_cast<size_t>(dialogId)] != 0) {
      UINT2 number = files.numbers[static_cast<size_t>(dialogId)];
      const std::string name = mClgTableFileName(number);
      if (!name.empty()) std::remove(name.c_str());
      files.numbers[static_cast<size_t>(dialogId)] = 0;
    }
    return;
  }
  // Sized for all dialog ids at once, so any id that passed the range check can be used as an
  // index.
  if (files.numbers.empty()) files.numbers.assign(kClgMaxDialogs, 0);
  UINT2 number = files.numbers[static_cast<size_t>(dialogId)];
  const std::string name = mClgTableFileName(number);
  if (name.empty()) return;
  const std::vector<uint8_t> bytes = mClgImageBytes(image);
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (out.good()) {
    // A newly given number is recorded only here, after the stream has reported the write as good.
    files.numbers[static_cast<size_t>(dialogId)] = number;
  } else {
    // A file not written whole is not kept: it would be read back as a damaged image.
    out.close();
    std::remove(name.c_str());
    files.numbers[static_cast<size_t>(dialogId)] = 0;
  }
}

void mClgLoadDialogTables(INT4 dialogId, const clg::RecordView& record) {
  const ClgTableFiles& files = mClgTableFiles();
  if (dialogId < 0 || dialogId >= kClgMaxDialogs || files.numbers.empty()) return;
  UINT2 number = files.numbers[static_cast<size_t>(dialogId)];
  // Must stop here: passing 0 on would make the system create a new temporary file.
  if (number == 0) return;
  const std::string name = mClgTableFileName(number);
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    mClgFileNotFoundBox(name.c_str());
    return;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ClgTableImage image;
  // The byte lengths are checked first; only an image of consistent size reaches the table book.
  if (mClgImageFromBytes(bytes, image)) mClgRestoreTables(record, image);
}

void mClgDeleteTableTempFiles() {
  ClgTableFiles& files = mClgTableFiles();
  for (UINT2 n : files.numbers) {
    if (n == 0) continue;
    // A copy, because mClgTableFileName writes to its argument.
    UINT2 number = n;
    const std::string name = mClgTableFileName(number);
    if (!name.empty()) std::remove(name.c_str());  // a file already gone is no error
  }
  // Back to the state before the first file, so later loads find nothing to read.
  files.numbers.clear();
  mDialogResets().deleteTableTempFiles();
}
