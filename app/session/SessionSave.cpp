// Saving the Session window (see SessionSave.h).
#include "session/SessionSave.h"

#include <cctype>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "resources/ProgramStrings.h"
#include "session/SessionShell.h"
#include "session/SessionWindow.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"
#include "session/editor/TerRtf.h"

namespace {

// Writes the Session editor's text, or its marked block, to a file. mSaveSessionWindow asks for
// the name and mWriteSessionFile picks the format: RtfWrite for an RTF name, otherwise plain text
// cut into pieces, fetched one by one through a fixed buffer and handed to mWriteTextLines. The
// editor must be selected before its state is read, as the pieces come from whatever Ter() gives
// at that moment.
constexpr INT4 kPieceSize = 512;  // a piece is at most 511 characters

void WriteError() {
  mMessageBox("Error occurred while writing file.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// The pieces of the range: (line, start column, end column; -1 the line's end).
struct Piece {
  INT4 line, start, end;
};

std::vector<Piece> Pieces() {
  const TerWindowState& t = Ter();
  std::vector<Piece> pieces;
  if (t.BlockKind == BLOCK_NONE) {
    for (INT4 line = 0; line < t.LineCount; ++line) pieces.push_back({line, 0, -1});
    return pieces;
  }
  const INT4 first = std::min(t.BlockFirstLine, t.BlockLastLine);
  const INT4 last = std::max(t.BlockFirstLine, t.BlockLastLine);
  const bool inOrder = t.BlockFirstLine < t.BlockLastLine ||
                       (t.BlockFirstLine == t.BlockLastLine && t.BlockStartColumn <= t.BlockEndColumn);
  const INT4 startColumn = inOrder ? t.BlockStartColumn : t.BlockEndColumn;
  const INT4 endColumn = inOrder ? t.BlockEndColumn : t.BlockStartColumn;
  for (INT4 line = first; line <= last; ++line) {
    switch (t.BlockKind) {
      case BLOCK_LINES: pieces.push_back({line, 0, -1}); break;
      case BLOCK_COLUMNS:
        // The columns are ordered apart from the lines, since any two opposite corners can
        // describe the rectangle.
        pieces.push_back({line, std::min(t.BlockStartColumn, t.BlockEndColumn),
                          std::max(t.BlockStartColumn, t.BlockEndColumn)});
        break;
      default:
        pieces.push_back({line, line == first ? startColumn : 0, line == last ? endColumn : -1});
        break;
    }
  }
  return pieces;
}

}  // namespace

bool mIsRtfFileName(const std::string& file) {
  const size_t name = file.find_last_of("\\/:");
  const size_t dot = file.rfind('.');
  // A dot before the last separator belongs to a folder: "a.rtf\notes" has no extension.
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return false;
  const std::string extension = file.substr(dot + 1);
  return extension.size() >= 3 && std::toupper(static_cast<unsigned char>(extension[0])) == 'R' &&
         std::toupper(static_cast<unsigned char>(extension[1])) == 'T' &&
         std::toupper(static_cast<unsigned char>(extension[2])) == 'F';
}

INT4 mWriteTextLines(const std::string& file, const std::vector<std::string>& lines) {
  // Binary mode, because text mode would turn the "\n" of each "\r\n" into a second pair.
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    mMessageBox("Cannot open file for writing.  Check to ensure path and filename are correct.", nullptr,
                MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  for (const std::string& line : lines) {
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size() || std::fwrite("\r\n", 1, 2, out) != 2) {
      WriteError();
      std::fclose(out);
      return 0;
    }
  }
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (std::fclose(out) != 0) {
    WriteError();
    return 0;
  }
  return 1;
}

INT4 mWriteSessionFile(const std::string& file) {
  if (!mSessionSelectEditor()) return 0;
  if (mIsRtfFileName(file)) return RtfWrite(Ter().hTerWnd, RTF_FILE, file.c_str());
  std::vector<std::string> lines;
  char buffer[kPieceSize];
  for (const Piece& piece : Pieces()) {
    // A piece that ends at column 0 holds nothing of its line (0 would mean the
    // line's end to the line reader).
    if (piece.end == 0) buffer[0] = 0;
    else TerGetLineText(piece.line, piece.start, piece.end < 0 ? 0 : piece.end, buffer, kPieceSize);
    lines.emplace_back(buffer);
  }
  return mWriteTextLines(file, lines);
}

INT4 mSaveSessionWindow(HWND owner) {
  std::string file;
  if (!mSessionShellCalls().chooseSaveFile(owner, mProgramString(IDS_SESSION_FILE_FILTER), "TXT", file)) return 0;
  return mWriteSessionFile(file);
}
