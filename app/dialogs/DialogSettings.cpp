// The dialog settings file of a run (see DialogSettings.h).
#include "dialogs/DialogSettings.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "dialogs/ClgRecord.h"
#include "dialogs/DialogWarnings.h"
#include "qvxbase.h"

namespace {

// Keeps each dialog's last value block in one temporary file, found through a table of offsets at
// its start. A dialog's offset comes out of mClgReadSettings and goes back into mClgWriteSettings,
// which uses it to choose between overwriting and appending. Both open and close the file on each
// call, so only the path and growth factor in mClgSettingsFile last between calls. An offset
// points at the block itself, just past its marker, and 0 means no record.
constexpr char kMarker[kMarkerBytes] = {'P', 'S', 'U', '#', '1', 0, 0};

std::FILE* Open(const std::string& path, bool create) {
  // Opening without truncation comes first, because "w+b" would wipe the records already stored.
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  if (!file && create) file = std::fopen(path.c_str(), "w+b");
  return file;
}

UINT4 ReadU32(std::FILE* f, long at) {
  uint8_t b[4] = {};
  // A failed seek or short read gives 0, the same value as an empty table entry, so callers see it
  // as no record.
  if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(b, 1, 4, f) != 4) return 0;
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<UINT4>(b[3]) << 24;
}

void WriteU32(std::FILE* f, long at, UINT4 v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  std::fseek(f, at, SEEK_SET);
  std::fwrite(b, 1, 4, f);
}

long FileSize(std::FILE* f) {
  std::fseek(f, 0, SEEK_END);
  return std::ftell(f);
}

void NotFound() {
  ClgSettingsFile& s = mClgSettingsFile();
  mClgFileNotFoundBox(s.path.c_str());
  s.path.clear();
}

// Room for a record at offset: up to the next record's marker or the end of file.
long RoomAt(std::FILE* f, UINT4 offset) {
  // The next record's 7 marker bytes are not free, and filler counts as room. With this record at
  // 1607 and the next at 1800, the room is 1793 - 1607 = 186 bytes. Only offsets in the table
  // bound it, so space left by a record that moved away falls to the one before it.
  long end = FileSize(f);
  for (INT4 i = 0; i < kSettingsOffsets; ++i) {
    const UINT4 other = ReadU32(f, 4L * i);
    if (other > offset && static_cast<long>(other) - kMarkerBytes < end) end = static_cast<long>(other) - kMarkerBytes;
  }
  return end - static_cast<long>(offset);
}

}  // namespace

ClgSettingsFile& mClgSettingsFile() {
  static ClgSettingsFile file;
  return file;
}

void mClgForgetSettingsFile() { mClgSettingsFile().path.clear(); }

INT4 mClgCreateSettingsFile() {
  ClgSettingsFile& s = mClgSettingsFile();
  char folder[MAX_PATH + 1] = {}, name[MAX_PATH + 1] = {};
  // With 0 as its number GetTempFileNameA picks an unused name and creates the file empty; the
  // table is written into it below.
  if (GetTempPathA(sizeof folder, folder) == 0 || GetTempFileNameA(folder, "MDLG", 0, name) == 0) {
    mClgFileNotFoundBox("MDLG");
    return 0;
  }
  s.path = name;
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return NotFound(), 0;
  const std::vector<uint8_t> zeros(kSettingsTableBytes, 0);
  std::fwrite(zeros.data(), 1, zeros.size(), f);
  std::fclose(f);
  return 1;
}

void mClgWriteSettingsMarker(std::FILE* file) {
  std::fseek(file, 0, SEEK_END);
  std::fwrite(kMarker, 1, kMarkerBytes, file);
}

INT4 mClgCheckSettingsMarker(std::FILE* file, UINT4 offset) {
  ClgSettingsFile& s = mClgSettingsFile();
  char read[kMarkerBytes] = {};
  // The smallest valid offset is 1600 + 7 = 1607, the first block after the table and one marker;
  // anything lower would put the marker inside the table.
  bool good = offset >= static_cast<UINT4>(kSettingsTableBytes + kMarkerBytes) && std::fseek(file, static_cast<long>(offset) - kMarkerBytes, SEEK_SET) == 0 &&
              std::fread(read, 1, kMarkerBytes, file) == kMarkerBytes;
  for (INT4 i = 0; good && i < kMarkerBytes; ++i)
    good = std::toupper(static_cast<unsigned char>(read[i])) == static_cast<unsigned char>(kMarker[i]);
  if (!good) {
    ++s.growth;
    mMessageBox("Dialog settings corrupted, reverting to default dialog settings.\n\nPlease report this to QUORVEX technical support. Sorry for the inconvenience.",
                "ClgDlg_w", 0x40);
  }
  if (s.growth <= 0) s.growth = 2;
  return good ? 1 : 0;
}

INT4 mClgReadSettings(INT4 id, INT4 boxes, const std::vector<INT4>& editBoxes, std::vector<uint8_t>& block, UINT4& offset) {
  ClgSettingsFile& s = mClgSettingsFile();
  offset = 0;
  std::FILE* f = Open(s.path, true);
  if (!f) return NotFound(), -1;
  INT4 result = 0;
  offset = ReadU32(f, 4L * id);
  if (offset != 0 && mClgCheckSettingsMarker(f, offset)) {
    const long size = FileSize(f);
    uint8_t lw[2] = {};
    std::fseek(f, static_cast<long>(offset), SEEK_SET);
    if (std::fread(lw, 1, 2, f) == 2) {
      // The length counts its own two bytes, so the block is read again from offset, not from
      // after the word.
      const size_t length = lw[0] | lw[1] << 8;
      if (static_cast<long>(offset + length) <= size) {
        block.assign(length, 0);
        std::fseek(f, static_cast<long>(offset), SEEK_SET);
        if (std::fread(block.data(), 1, length, f) == length && clg::ValueBlockFits(block, boxes, editBoxes)) result = 1;
      }
    }
  }
  std::fclose(f);
  if (!result) block.clear();
  return result;
}

INT4 mClgWriteSettings(INT4 id, UINT4 offset, const std::vector<uint8_t>& block, INT4 boxes, INT4 room) {
  ClgSettingsFile& s = mClgSettingsFile();
  std::FILE* f = Open(s.path, true);
  if (!f) return NotFound(), 0;
  if (offset != 0) {
    if (!mClgCheckSettingsMarker(f, offset)) {
      // The file is closed first because Windows does not delete a file held open this way.
      // Deleting it drops the settings of every dialog, not just this one.
      std::fclose(f);
      std::remove(s.path.c_str());
      s.path.clear();
      return 0;
    }
    if (static_cast<long>(block.size()) <= RoomAt(f, offset)) {
      std::fseek(f, static_cast<long>(offset), SEEK_SET);
      std::fwrite(block.data(), 1, block.size(), f);
      std::fclose(f);
      return 1;
    }
  }
  // A first record, or one that outgrew its place: appended with its marker.
  mClgWriteSettingsMarker(f);
  // Taken after the marker is written, so the table entry points at the block and the marker check
  // finds its 7 bytes just before it.
  const UINT4 at = static_cast<UINT4>(FileSize(f));
  std::fwrite(block.data(), 1, block.size(), f);
  // What remains after the length word and one word per box: a 20-byte block with 3 boxes has 20 -
  // 2 - 6 = 12 text bytes, so a room of 13 or more adds the filler.
  const INT4 textBytes = static_cast<INT4>(block.size()) - 2 - 2 * boxes;
  if (room > textBytes) {
    const std::vector<uint8_t> filler(kFillerBytes, static_cast<uint8_t>(id & 0xFF));
    std::fwrite(filler.data(), 1, filler.size(), f);
  }
  WriteU32(f, 4L * id, at);
  std::fclose(f);
  return 1;
}
