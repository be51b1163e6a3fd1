// The project file's index and element names (see ProjectIndex.h).
#include "files/store/ProjectIndex.h"

#include <vector>

#include "files/store/CompoundFileSave.h"

// {DE9268E3-30F8-11D0-9A73-00A024C92FF4}
const CLSID kProjectClassId = {0xDE9268E3, 0x30F8, 0x11D0, {0x9A, 0x73, 0x00, 0xA0, 0x24, 0xC9, 0x2F, 0xF4}};

namespace {

constexpr char kUserType[] = "Quorvex Project";
// Compound files require exclusive sharing for elements inside a storage, so an element must be
// released before it can be opened again.
constexpr DWORD kWriteMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

std::wstring Wide(const std::string& name) { return mWidePath(name); }

// A stream may report success after delivering fewer bytes than asked for, so the count is
// compared as well.
HRESULT ReadExact(IStream* stream, void* bytes, ULONG count) {
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes, count, &read);
  if (FAILED(hr)) return hr;
  return read == count ? S_OK : STG_E_READFAULT;
}

// Bytes left from the stream's position to its end.
UINT64 Remaining(IStream* stream) {
  // The position is noted, the end is found by seeking there, and the position is put back, so the
  // caller's next read is not disturbed. A failed seek gives 0, which makes mReadCountedBlock
  // refuse a length above 0.
  LARGE_INTEGER zero{};
  ULARGE_INTEGER at{}, end{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &at))) return 0;
  if (FAILED(stream->Seek(zero, STREAM_SEEK_END, &end))) return 0;
  LARGE_INTEGER back{};
  back.QuadPart = static_cast<LONGLONG>(at.QuadPart);
  stream->Seek(back, STREAM_SEEK_SET, nullptr);
  return end.QuadPart >= at.QuadPart ? end.QuadPart - at.QuadPart : 0;
}

// The low byte goes first whatever the machine's own order: 76 becomes 4C 00 00 00. mReadWord puts
// the bytes together the same way.
void Put(std::vector<unsigned char>& bytes, UINT4 word) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

}  // namespace

HRESULT mWriteWord(IStream* stream, UINT4 word) {
  unsigned char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(word >> (8 * i));
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes, 4, &written);
  return FAILED(hr) ? hr : (written == 4 ? S_OK : STG_E_WRITEFAULT);
}

// An empty text is stored as its zero length alone.
HRESULT mWriteCountedText(IStream* stream, const std::string& text) {
  HRESULT hr = mWriteWord(stream, static_cast<UINT4>(text.size()));
  if (FAILED(hr) || text.empty()) return hr;
  ULONG written = 0;
  hr = stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
  return FAILED(hr) ? hr : (written == text.size() ? S_OK : STG_E_WRITEFAULT);
}

// The caller's word is changed only after all four bytes have arrived.
HRESULT mReadWord(IStream* stream, UINT4& word) {
  unsigned char bytes[4] = {};
  const HRESULT hr = ReadExact(stream, bytes, 4);
  if (FAILED(hr)) return hr;
  word = static_cast<UINT4>(bytes[0]) | static_cast<UINT4>(bytes[1]) << 8 | static_cast<UINT4>(bytes[2]) << 16 |
         static_cast<UINT4>(bytes[3]) << 24;
  return S_OK;
}

HRESULT mReadCountedBlock(IStream* stream, std::string& bytes, UINT4 longest) {
  UINT4 length = 0;
  HRESULT hr = mReadWord(stream, length);
  if (FAILED(hr)) return hr;
  // The length is checked before memory is taken for it, so a damaged length cannot ask for more
  // than the stream holds. The caller's bytes are still untouched at this point.
  if (length > longest || length > Remaining(stream)) return STG_E_DOCFILECORRUPT;
  bytes.assign(length, '\0');
  return length == 0 ? S_OK : ReadExact(stream, bytes.data(), length);
}

HRESULT mReadCountedText(IStream* stream, std::string& text) {
  return mReadCountedBlock(stream, text, kLongestCountedText);
}

// Only the backslash separates: "C:\data\a.qxw" gives "a.qxw", while a path ending in a backslash
// gives an empty text.
std::string mLastPathPart(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

HRESULT mWriteProjectEntry(IStream* index, const WorkSpaceEntry& entry) {
  // The file text is shortened before the length is computed, so the recorded length matches the
  // bytes written.
  const std::string file = mLastPathPart(entry.file);
  // The fixed 76 bytes are three leading words (12), three text lengths (12) and thirteen closing
  // words (52). Texts of 4, 5 and 5 characters give 90.
  const UINT4 length = kEntryFixedLength + static_cast<UINT4>(entry.name.size() + file.size() + entry.element.size());
  HRESULT hr = S_OK;
  for (UINT4 word : {0u, static_cast<UINT4>(entry.kind), length})
    if (FAILED(hr = mWriteWord(index, word))) return hr;
  for (const std::string* text : {&entry.name, &file, &entry.element})
    if (FAILED(hr = mWriteCountedText(index, *text))) return hr;
  std::vector<unsigned char> words;
  // These words must stay in the order in which mReadProjectEntry takes them from its array.
  Put(words, entry.level);
  Put(words, entry.position);
  for (INT4 word : entry.placement) Put(words, static_cast<UINT4>(word));
  Put(words, entry.fileType);
  ULONG written = 0;
  hr = index->Write(words.data(), static_cast<ULONG>(words.size()), &written);
  return FAILED(hr) ? hr : (written == words.size() ? S_OK : STG_E_WRITEFAULT);
}

// The end of the index is told from damage here: a short or nonzero marker gives S_FALSE and
// leaves the entry as it was, while a failure further on is returned as an error with the entry
// possibly half filled.
HRESULT mReadProjectEntry(IStream* index, WorkSpaceEntry& entry) {
  unsigned char markerBytes[4] = {0xFF, 0, 0, 0};
  ULONG got = 0;
  const HRESULT status = index->Read(markerBytes, 4, &got);
  if (FAILED(status)) return status;
  if (got != 4 || markerBytes[0] != 0 || markerBytes[1] != 0 || markerBytes[2] != 0 || markerBytes[3] != 0)
    return S_FALSE;
  // Callers reuse one entry for the whole loop, so the fields of the record before are cleared
  // first.
  entry = WorkSpaceEntry{};
  UINT4 kind = 0;
  HRESULT hr = mReadWord(index, kind);
  // After the first failure the remaining reads are passed over and that first error is the one
  // returned.
  if (SUCCEEDED(hr)) hr = mReadWord(index, entry.recordLength);
  for (std::string* text : {&entry.name, &entry.file, &entry.element})
    if (SUCCEEDED(hr)) hr = mReadCountedText(index, *text);
  UINT4 words[13] = {};
  for (UINT4& word : words)
    if (SUCCEEDED(hr)) hr = mReadWord(index, word);
  if (FAILED(hr)) return hr;
  entry.kind = static_cast<INT4>(kind);
  entry.level = words[0];
  entry.position = words[1];
  // Words 2 to 11 are the placement, between level and position before them and the file type in
  // word 12.
  for (size_t i = 0; i < kPlacementWords; ++i) entry.placement[i] = static_cast<INT4>(words[2 + i]);
  entry.fileType = words[12];
  const UINT64 counted = 12 + 12 + entry.name.size() + entry.file.size() + entry.element.size() + 52;
  // A record length of 100 with 14 text characters leaves 10 bytes beyond the 90 read; they are
  // stepped over so that the next read starts on a marker. A length of 90 or less moves nothing.
  if (entry.recordLength > counted) {
    const UINT64 skip = entry.recordLength - counted;
    if (skip > Remaining(index)) return STG_E_DOCFILECORRUPT;
    LARGE_INTEGER move{};
    move.QuadPart = static_cast<LONGLONG>(skip);
    if (FAILED(hr = index->Seek(move, STREAM_SEEK_CUR, nullptr))) return hr;
  }
  return S_OK;
}

// Counting starts at the stream's current position, and a damaged record ends it just as the end
// of the index does.
INT4 mCountProjectEntries(IStream* index, INT4 kind) {
  INT4 count = 0;
  WorkSpaceEntry entry;
  while (mReadProjectEntry(index, entry) == S_OK)
    if (entry.kind == kind) ++count;
  LARGE_INTEGER zero{};
  index->Seek(zero, STREAM_SEEK_SET, nullptr);
  return count;
}

// Different texts can give the same name ("a.b" and "a b" both become "a_b"); a different number
// from the caller keeps them apart.
std::string mMakeElementName(const std::string& text, INT4 number) {
  std::string name = text.substr(0, kElementNameLimit);
  for (char from : {'\\', '/', '!', ':', '.', ' '})
    for (char& c : name)
      if (c == from) c = '_';
  if (number != 0) {
    const std::string digits = std::to_string(number);
    // The digits are kept whole and the text gives way: a 31-character text with number 12 is cut
    // to 29 before "12" is added.
    const size_t room = kElementNameLimit - digits.size();
    if (room < name.size()) name.resize(room);
    name += digits;
  }
  return name;
}

// Creation is tried after any failure to open, without the flag that replaces an existing element.
// An element that exists but cannot be opened is therefore kept, and the error returned is the one
// from the creation.
HRESULT mOpenOrCreateStorage(IStorage* parent, const std::string& name, IStorage** storage) {
  const std::wstring wide = Wide(name);
  if (SUCCEEDED(parent->OpenStorage(wide.c_str(), nullptr, kWriteMode, nullptr, 0, storage))) return S_OK;
  return parent->CreateStorage(wide.c_str(), kWriteMode, 0, 0, storage);
}

// A stream that already existed opens at its start with its old bytes and length, so writing less
// than before leaves the old tail unless the caller sets the size.
HRESULT mOpenOrCreateStream(IStorage* parent, const std::string& name, IStream** stream) {
  const std::wstring wide = Wide(name);
  if (SUCCEEDED(parent->OpenStream(wide.c_str(), nullptr, kWriteMode, 0, stream))) return S_OK;
  return parent->CreateStream(wide.c_str(), kWriteMode, 0, 0, stream);
}

// This fails when the name is already taken, unlike mOpenOrCreateStorage, which would hand back
// the existing storage.
HRESULT mCreateNewStorage(IStorage* parent, const std::string& name, IStorage** storage) {
  return parent->CreateStorage(Wide(name).c_str(), kWriteMode, 0, 0, storage);
}

HRESULT mCreateNewStream(IStorage* parent, const std::string& name, IStream** stream) {
  return parent->CreateStream(Wide(name).c_str(), kWriteMode, 0, 0, stream);
}

HRESULT mOpenStorageRead(IStorage* parent, const std::string& name, IStorage** storage) {
  return parent->OpenStorage(Wide(name).c_str(), nullptr, kReadMode, nullptr, 0, storage);
}

HRESULT mOpenStreamRead(IStorage* parent, const std::string& name, IStream** stream) {
  return parent->OpenStream(Wide(name).c_str(), nullptr, kReadMode, 0, stream);
}

// The standard user-type stream: its header (version, class), the user type as an
// ANSI counted text with its terminator, no clipboard format, no program id, then
// the same in wide characters behind the Unicode marker.
HRESULT mWriteProjectClass(IStorage* root) {
  root->SetClass(kProjectClassId);
  std::vector<unsigned char> bytes;
  Put(bytes, 0xFFFE0001u);
  Put(bytes, 0x00000A03u);
  Put(bytes, 0xFFFFFFFFu);
  const auto* id = reinterpret_cast<const unsigned char*>(&kProjectClassId);
  bytes.insert(bytes.end(), id, id + sizeof(CLSID));
  // The count includes the terminator: 15 characters and the zero make 16.
  Put(bytes, static_cast<UINT4>(sizeof kUserType));
  bytes.insert(bytes.end(), kUserType, kUserType + sizeof kUserType);
  Put(bytes, 0);  // no clipboard format
  Put(bytes, 0);  // no program id
  Put(bytes, 0x71B239F4u);
  // The count is again 16, in characters, although the loop below writes 32 bytes for them.
  Put(bytes, static_cast<UINT4>(sizeof kUserType));
  for (char c : kUserType) {
    bytes.push_back(static_cast<unsigned char>(c));
    // A zero high byte is enough to widen the user type because its characters are plain ASCII.
    bytes.push_back(0);
  }
  Put(bytes, 0);
  Put(bytes, 0);
  Held<IStream> stream;
  // The bytes are gathered first and the stream is created afterwards, so one write stores them.
  // Creation fails if the root already has this stream.
  HRESULT hr = root->CreateStream(L"\1CompObj", kWriteMode, 0, 0, stream.out());
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  return stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
}
