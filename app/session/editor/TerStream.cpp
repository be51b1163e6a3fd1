// The Session text written into a project stream and read back (see TerStream.h).
#include "session/editor/TerStream.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "session/editor/TerBlocks.h"
#include "session/editor/TerEditor.h"
#include "session/editor/TerInterface.h"

namespace {

// Turns the window's text into one block of bytes for a stream, and turns such a block back into
// text that is inserted at the start. The writer collects the text, flag bytes and font ids in
// memory, then sends them plain or compressed behind a level word. The reader picks the form by
// that word, brings both forms to the same byte layout and passes them through Unpack. The caret,
// selection and text stay untouched until Unpack has accepted the data. Numbers are stored as the
// bytes of an INT4 in memory order.
void PutWord(std::vector<BYTE>& out, INT4 word) {
  const auto* p = reinterpret_cast<const BYTE*>(&word);
  out.insert(out.end(), p, p + sizeof word);
}

HRESULT Write(IStream* stream, const void* data, size_t size) {
  ULONG written = 0;
  const HRESULT status = stream->Write(data, static_cast<ULONG>(size), &written);
  // A stream may report success yet take fewer bytes; that is turned into a failure so callers
  // need to test the status alone.
  if (SUCCEEDED(status) && written != size) return STG_E_MEDIUMFULL;
  return status;
}

// Reads exactly `size` bytes; a short read is reported as 1 (damaged data).
INT4 Read(IStream* stream, void* data, size_t size) {
  ULONG got = 0;
  const HRESULT status = stream->Read(data, static_cast<ULONG>(size), &got);
  // Failure codes are negative and a short read is 1, so callers can treat each nonzero result as
  // a reason to stop.
  if (FAILED(status)) return status;
  return got == size ? 0 : 1;
}

// The text, flag bytes and font ids of a stored Session text, checked against
// each other.
struct StoredText {
  // Held without the stored terminator; the two arrays below have one byte for each line.
  std::string text;
  std::vector<BYTE> flags, fonts;
};

// Takes [N, text, L, flags, fonts] from a buffer of exactly that size.
bool Unpack(const BYTE* p, size_t size, StoredText& out) {
  INT4 n = 0, l = 0;
  if (size < sizeof n) return false;
  std::memcpy(&n, p, sizeof n);
  if (n < 1 || static_cast<size_t>(n) > size - sizeof n - sizeof l) return false;
  const BYTE* text = p + sizeof n;
  std::memcpy(&l, text + n, sizeof l);
  // What remains must be exactly two bytes per line. For the text "ab", CR LF, "cd", N is 7 and L
  // is 2, so the whole buffer is 4 + 7 + 4 + 4 = 19 bytes.
  const size_t rest = size - sizeof n - static_cast<size_t>(n) - sizeof l;
  if (l < 1 || rest != 2 * static_cast<size_t>(l)) return false;
  // The one zero byte must be the last. The text is later handed on as a C string, and an earlier
  // zero would cut it short while the line count still covered the rest.
  if (text[n - 1] != 0 || std::memchr(text, 0, static_cast<size_t>(n)) != text + n - 1) return false;
  out.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(n - 1));
  // Lines are counted as line ends plus one, so text that finishes with CR LF has a further, empty
  // line that needs its own flag and font bytes.
  INT4 lines = 1;
  for (size_t at = out.text.find("\r\n"); at != std::string::npos; at = out.text.find("\r\n", at + 2)) ++lines;
  if (lines != l) return false;
  const BYTE* flags = text + n + sizeof l;
  out.flags.assign(flags, flags + l);
  out.fonts.assign(flags + l, flags + 2 * l);
  return true;
}

}  // namespace

INT4 TerWriteTextToStream(IStream* stream, INT4 level) {
  TerWindowState& t = Ter();
  // The whole text as a line selection, the copy's own range.
  t.BlockFirstLine = 0;
  t.BlockLastLine = t.LineCount - 1;
  t.BlockStartColumn = 0;
  t.BlockEndColumn = t.LineLength[t.LineCount - 1];
  TerBlockText block;
  std::vector<BYTE> body;
  // The body is complete before the first write, so running out of memory here returns 1 with the
  // stream untouched.
  try {
    block = TerCollectBlockText(BLOCK_LINES, 0, t.LineCount - 1, 0, t.LineLength[t.LineCount - 1]);
    // The count includes the zero byte pushed after the text, as Unpack expects.
    PutWord(body, static_cast<INT4>(block.text.size() + 1));
    body.insert(body.end(), block.text.begin(), block.text.end());
    body.push_back(0);
    PutWord(body, static_cast<INT4>(block.fonts.size()));
    body.insert(body.end(), block.flags.begin(), block.flags.end());
    body.insert(body.end(), block.fonts.begin(), block.fonts.end());
  } catch (const std::bad_alloc&) {
    return 1;
  }
  HRESULT status = S_OK;
  void* packed = nullptr;
  size_t packedLength = 0;
  if (level != 0 && mCompress(body.data(), body.size(), &packed, &packedLength, level) == 1) {
    const INT4 m = static_cast<INT4>(packedLength);
    status = Write(stream, &level, sizeof level);
    // Each write runs only if the one before succeeded, so the status returned is that of the
    // first failure.
    if (SUCCEEDED(status)) status = Write(stream, &m, sizeof m);
    if (SUCCEEDED(status)) status = Write(stream, packed, packedLength);
    mvtDeAlloc(packed);
  } else {
    // The reader chooses the form by this word alone, so a plain body must carry 0 even when
    // another level was asked for and compression failed.
    const INT4 plain = 0;
    status = Write(stream, &plain, sizeof plain);
    if (SUCCEEDED(status)) status = Write(stream, body.data(), body.size());
  }
  t.BlockLastLine = 0;
  TerRepaint();
  return status;
}

INT4 TerReadTextFromStream(IStream* stream) {
  TerWindowState& t = Ter();
  INT4 level = 0;
  if (const INT4 status = Read(stream, &level, sizeof level)) return status;
  StoredText stored;
  if (level == 0) {
    INT4 n = 0, l = 0;
    if (const INT4 status = Read(stream, &n, sizeof n)) return status;
    // A text is at most the window's lines at their longest.
    const INT4 most = (t.TerArg.LineCapacity + 1) * (TerGlobals().MaxLineLength + 2) + 1;
    // Tested before the buffer is made, so a damaged count cannot ask for a huge block.
    if (n < 1 || n > most) return 1;
    std::vector<BYTE> text(static_cast<size_t>(n));
    if (const INT4 status = Read(stream, text.data(), text.size())) return status;
    if (const INT4 status = Read(stream, &l, sizeof l)) return status;
    if (l < 1 || l > t.TerArg.LineCapacity + 1) return 1;
    std::vector<BYTE> rest(2 * static_cast<size_t>(l));
    if (const INT4 status = Read(stream, rest.data(), rest.size())) return status;
    // The pieces are joined again in the stored layout so that plain and expanded data go through
    // the same checks.
    std::vector<BYTE> whole;
    PutWord(whole, n);
    whole.insert(whole.end(), text.begin(), text.end());
    PutWord(whole, l);
    whole.insert(whole.end(), rest.begin(), rest.end());
    if (!Unpack(whole.data(), whole.size(), stored)) return 1;
  } else {
    INT4 m = 0;
    if (const INT4 status = Read(stream, &m, sizeof m)) return status;
    STATSTG info{};
    ULARGE_INTEGER left{};
    LARGE_INTEGER zero{};
    ULARGE_INTEGER here{};
    if (m < 1) return 1;
    // Moving by zero from the current position just reports where the stream stands. If the stream
    // cannot tell its position or size, the check is skipped and a size that is too large shows up
    // as a short read.
    if (SUCCEEDED(stream->Seek(zero, STREAM_SEEK_CUR, &here)) && SUCCEEDED(stream->Stat(&info, STATFLAG_NONAME))) {
      left.QuadPart = info.cbSize.QuadPart - here.QuadPart;
      if (static_cast<ULONGLONG>(m) > left.QuadPart) return 1;
    }
    std::vector<BYTE> packed(static_cast<size_t>(m));
    if (const INT4 status = Read(stream, packed.data(), packed.size())) return status;
    void* expanded = nullptr;
    size_t expandedLength = 0;
    if (mUncompress(packed.data(), packed.size(), &expanded, &expandedLength, level) != 1) return 1;
    const bool ok = Unpack(static_cast<const BYTE*>(expanded), expandedLength, stored);
    // Freed before the result is tested, so the rejecting path releases the block too; Unpack has
    // copied what it needs.
    mvtDeAlloc(expanded);
    if (!ok) return 1;
  }
  t.CaretLine = 0;
  t.CaretColumn = 0;
  t.BlockKind = BLOCK_NONE;
  TerInsertText(stored.text.c_str(), stored.fonts.data(), stored.flags.data(), static_cast<INT4>(stored.fonts.size()));
  TerKeepCaretInView();
  TerMarkLine(2);
  TerRepaint();
  return 0;
}
