// The dialog settings of a program run: one temporary file ("MDLG" prefix) with a
// table of 400 record offsets (one per dialog id) and, after it, one record per
// dialog, each preceded by the marker "PSU#1" and two zero bytes and followed by
// 100 filler bytes when it has room to grow. A record is the dialog's value block:
// its length, one value per box and the texts of its edit boxes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "qvxtypes.h"

inline constexpr INT4 kSettingsOffsets = 400;
inline constexpr INT4 kSettingsTableBytes = 4 * kSettingsOffsets;
inline constexpr INT4 kMarkerBytes = 7;
inline constexpr INT4 kFillerBytes = 100;

// The file of the run: its full path ("" until the first dialog) and the growth
// factor of the filler rule.
struct ClgSettingsFile {
  std::string path;
  INT4 growth = 2;
};
ClgSettingsFile& mClgSettingsFile();

// Creates the run's file: 400 zero offsets. 1 on success; 0 after "File not found".
INT4 mClgCreateSettingsFile();
// Reads the record of a dialog id whose record has `boxes` boxes and the edit boxes
// listed: 1 and the block (its length word first) when a good record is there,
// else 0 (no record, a bad marker with its message, or a record that does not fit
// the dialog). offset receives the table entry (0 = none), kept for the write.
// -1 when the file cannot be opened (its message shown, the path forgotten).
INT4 mClgReadSettings(INT4 id, INT4 boxes, const std::vector<INT4>& editBoxes, std::vector<uint8_t>& block, UINT4& offset);
// Writes a dialog's block: over its old record when it fits there, else appended
// with its marker (and the filler when room is an estimate above the block's text
// bytes). 1 on success; 0 when the file cannot be opened or its marker is bad (the
// file is then deleted and forgotten).
INT4 mClgWriteSettings(INT4 id, UINT4 offset, const std::vector<uint8_t>& block, INT4 boxes, INT4 room);
// Appends the marker; 1 when the 7 bytes before offset are the marker (any case),
// else the message and 0; either way the growth-factor rule.
void mClgWriteSettingsMarker(std::FILE* file);
INT4 mClgCheckSettingsMarker(std::FILE* file, UINT4 offset);
// Forgets the file's path (the shell deletes the file at exit).
void mClgForgetSettingsFile();
