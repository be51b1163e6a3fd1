// Copy, cut and paste through the Windows clipboard: plain text, the editor's
// private block (its kind, the text, a font id and a flag byte per line) and RTF.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerCommands.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerRtf.h"
#include "session/editor/TerServices.h"

namespace {

// The private block: five 32-bit words (kind, lines, offsets of the text, of the
// font ids and of the flag bytes), then the three parts.
constexpr size_t kClipHeader = 20;

void NotAvailable(const char* text) { mMessageBox(text, "Not Available", MB_OK); }
void OutOfMemory() { mMessageBox("Ran out of memory for Clipboard.", "Memory Error", MB_OK); }

HGLOBAL GlobalCopy(const void* data, size_t size, size_t total) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, data, size);
  GlobalUnlock(block);
  return block;
}

// The private block of a selection's text.
HGLOBAL MakePrivateBlock(INT4 kind, const TerBlockText& block, INT4 first, INT4 last) {
  const TerWindowState& t = Ter();
  const size_t lines = block.fonts.size();
  size_t c = 1;  // the text's room as the copy counts it: each line with a line end, and the terminator
  for (INT4 line = first; line <= last; ++line) c += static_cast<size_t>(t.LineLength[line]) + 2;
  const size_t total = 2 * lines + c + 120;
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
  if (!handle) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(handle));
  if (!p) {
    GlobalFree(handle);
    return nullptr;
  }
  const INT4 words[5] = {kind, static_cast<INT4>(lines), static_cast<INT4>(kClipHeader),
                         static_cast<INT4>(kClipHeader + c), static_cast<INT4>(kClipHeader + c + lines)};
  std::memcpy(p, words, sizeof words);
  std::memcpy(p + kClipHeader, block.text.c_str(), block.text.size() + 1);
  std::memcpy(p + kClipHeader + c, block.fonts.data(), lines);
  std::memcpy(p + kClipHeader + c + lines, block.flags.data(), lines);
  GlobalUnlock(handle);
  return handle;
}

// What a paste takes from the clipboard: the text with its font ids and flag bytes
// (from the private block) and the block's kind.
struct PastedText {
  std::vector<char> text;  // terminated
  std::vector<BYTE> fonts, flags;
  INT4 kind = BLOCK_NONE;
  bool privateBlock = false;
};

// Reads the private block, checking its words against its size; false when it is
// damaged.
bool ReadPrivateBlock(const BYTE* p, size_t size, PastedText& out) {
  if (size < kClipHeader) return false;
  INT4 words[5];
  std::memcpy(words, p, sizeof words);
  const INT4 kind = words[0], lines = words[1], text = words[2], fonts = words[3], flags = words[4];
  if (lines < 0 || text < static_cast<INT4>(kClipHeader) || fonts < text || flags < fonts) return false;
  if (static_cast<size_t>(flags) + static_cast<size_t>(lines) > size) return false;
  const void* end = std::memchr(p + text, 0, static_cast<size_t>(fonts - text));
  if (!end) return false;
  const size_t length = static_cast<size_t>(static_cast<const BYTE*>(end) - (p + text));
  out.text.assign(p + text, p + text + length);
  out.text.push_back(0);
  out.fonts.assign(p + fonts, p + fonts + lines);
  out.flags.assign(p + flags, p + flags + lines);
  out.kind = kind;
  out.privateBlock = true;
  return true;
}

}  // namespace

INT4 TerCopyToClipboard(INT4 command) {
  TerWindowState& t = Ter();
  const TerShared& g = TerGlobals();
  if (command == ID_DELETE) return TerDeleteBlock();
  if (t.BlockKind == BLOCK_NONE || !TerCheckBlock()) return 1;
  if (!g.ClipboardHeldOpen && !OpenClipboard(t.hTerWnd)) {
    NotAvailable("Clipboard in use by another application");
    return 1;
  }
  const auto close = [&] {
    if (!g.ClipboardHeldOpen) CloseClipboard();
  };
  if (t.BlockKind == BLOCK_LINES) {
    t.BlockStartColumn = 0;
    t.BlockEndColumn = t.LineLength[t.BlockLastLine];
  }
  const TerBlockText block =
      TerCollectBlockText(t.BlockKind, t.BlockFirstLine, t.BlockLastLine, t.BlockStartColumn, t.BlockEndColumn);
  HGLOBAL privateBlock = MakePrivateBlock(t.BlockKind, block, t.BlockFirstLine, t.BlockLastLine);
  HGLOBAL plain = privateBlock ? GlobalCopy(block.text.c_str(), block.text.size() + 1, block.text.size() + 1)
                               : nullptr;
  if (!privateBlock || !plain) {
    if (privateBlock) GlobalFree(privateBlock);
    OutOfMemory();
    close();
    return 1;
  }
  EmptyClipboard();
  if (!SetClipboardData(CF_TEXT, plain)) GlobalFree(plain);
  if (!SetClipboardData(t.PrivateClipFormat, privateBlock)) GlobalFree(privateBlock);
  RtfWrite(t.hTerWnd, RTF_CLIPBOARD, nullptr);
  close();
  if (command == ID_CUT) TerDeleteBlock();
  TerRepaint();
  return 1;
}

INT4 TerPasteFromClipboard(INT4 plainOnly) {
  TerWindowState& t = Ter();
  if (TerBlockHasPrompt()) {
    mMessageBox("Cannot Paste over the prompt; Paste not completed.", "Warning", MB_OK);
    return 0;
  }
  if (!OpenClipboard(t.hTerWnd)) {
    NotAvailable("Clipboard in use by another application");
    return 0;
  }
  PastedText pasted;
  bool taken = false;
  bool memoryShort = false;
  const auto take = [&](UINT format, bool privateForm) {
    HANDLE data = GetClipboardData(format);
    if (!data) return false;
    const auto* p = static_cast<const BYTE*>(GlobalLock(data));
    if (!p) {
      memoryShort = true;
      return true;
    }
    const size_t size = GlobalSize(data);
    bool ok = true;
    if (privateForm) {
      ok = ReadPrivateBlock(p, size, pasted);
    } else {
      const void* end = std::memchr(p, 0, size);
      const size_t length = end ? static_cast<size_t>(static_cast<const BYTE*>(end) - p) : size;
      pasted.text.assign(p, p + length);
      pasted.text.push_back(0);
    }
    GlobalUnlock(data);
    return ok;
  };
  if (!plainOnly && IsClipboardFormatAvailable(t.PrivateClipFormat)) taken = take(t.PrivateClipFormat, true);
  if (!taken && IsClipboardFormatAvailable(CF_TEXT)) taken = take(CF_TEXT, false);
  CloseClipboard();
  if (memoryShort) {
    OutOfMemory();
    return 0;
  }
  if (!taken) {
    NotAvailable("Clipboard does not contain Text Formatted Data");
    return 0;
  }

  // Prompts are kept out of text pasted on or below the prompt line.
  if (t.PromptLine < 0 || t.CaretLine >= t.PromptLine) {
    if (!(pasted.privateBlock && pasted.kind == BLOCK_COLUMNS)) {
      const INT4 length = TerStripPromptTexts(pasted.text.data());
      pasted.text.resize(static_cast<size_t>(length) + 1);
    }
  }
  t.CaretColumn = std::clamp(t.CaretColumn, 0, t.LineLength[t.CaretLine]);
  INT4 startLine = t.CaretLine, startColumn = t.CaretColumn;
  if (t.BlockKind != BLOCK_NONE && TerCheckBlock()) {
    startLine = t.BlockFirstLine;
    startColumn = t.BlockKind == BLOCK_CHARS ? t.BlockStartColumn : 0;
    if (t.BlockKind == BLOCK_COLUMNS) {
      // The deletion of a column selection is not recorded: nothing could be put back.
      startColumn = t.BlockStartColumn;
      TerDropUndo();
      TerClearUndoPair();
    } else {
      TerSetUndoPair();
    }
    t.CaretLine = startLine;
    t.CaretColumn = startColumn;
    TerDeleteBlock();
    startLine = t.CaretLine;
    startColumn = t.CaretColumn;
  }
  const INT4 entries = static_cast<INT4>(pasted.fonts.size());
  if (pasted.privateBlock && pasted.kind == BLOCK_COLUMNS) {
    if (TerInsertColumnText(pasted.text.data(), pasted.fonts.data(), entries)) {
      TerDropUndo();
      TerClearUndoPair();
    }
  } else {
    TerInsertText(pasted.text.data(), pasted.privateBlock ? pasted.fonts.data() : nullptr,
                  pasted.privateBlock ? pasted.flags.data() : nullptr, pasted.privateBlock ? entries : 0);
    TerRecordInsertion(startLine, startColumn);
  }
  t.BlockKind = BLOCK_NONE;
  TerKeepCaretInView();
  TerRepaint();
  return 1;
}
