// Saving the Session window: its text, or its selection, as plain text (each line
// followed by carriage return and line feed) or, for a name whose extension begins
// with "RTF", in Rich Text Format.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "qvxtypes.h"

// "Save Window As..." of the Session window: asks for the file (filter string
// 5080, default extension "TXT") and writes it. 1 when written, 0 when cancelled
// or failed.
INT4 mSaveSessionWindow(HWND owner);
// Writes the Session text or its selection into the file, as RTF when the name's
// extension begins with "RTF"; 1 when written, 0 when it failed (with its message).
INT4 mWriteSessionFile(const std::string& file);
// Writes lines into a new file, each followed by carriage return and line feed;
// 1 when written, 0 with the message of the failure ("Cannot open file for
// writing. ..." or "Error occurred while writing file."; a partly written file
// stays).
INT4 mWriteTextLines(const std::string& file, const std::vector<std::string>& lines);
// Whether a file name's extension (the text after the last "." of its last part)
// begins with "RTF" in any case.
bool mIsRtfFileName(const std::string& file);
