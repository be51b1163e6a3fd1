// Excel files: which BIFF version a plain worksheet file or the workbook stream of a
// compound file holds, the copy of a workbook stream into a plain temporary file that
// the record reader reads, the storage messages, and the library's file functions.
#include "ExcelWorkbook.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "shared/compound/CompoundDocument.h"
#include "shared/compound/CompoundFileFormat.h"

namespace {

// The workbook stream is copied out in pieces this large (few, large writes).
constexpr size_t kCopyPiece = size_t{1} << 20;

// The code is held unsigned because HRESULT is a signed type and failure codes such as 0x80030001
// have the top bit set; StorageErrorText casts its argument to match.
struct StorageText {
  uint32_t code;
  const char* text;
};
constexpr StorageText kStorageTexts[] = {
    {0x80030001, "Invalid function."},       {0x80030002, "File not found."},
    {0x80030003, "Path not found."},         {0x80030004, "Too many open files."},
    {0x80030005, "Access denied."},          {0x80030006, "Invalid file handle."},
    {0x80030008, "Insufficient memory."},    {0x80030009, "Invalid pointer."},
    {0x80030012, "No more files."},          {0x80030013, "Disk is write protected."},
    {0x80030019, "Disk seek error."},        {0x8003001D, "Disk write fault."},
    {0x8003001E, "Disk read fault."},        {0x80030020, "Share violation."},
    {0x80030021, "Lock violation."},         {0x80030050, "File already exists."},
    {0x80030057, "Invalid parameter."},      {0x80030070, "Storage medium full."},
    {0x800300FA, "Abnormal API exit."},      {0x800300FB, "Invalid header."},
    {0x800300FC, "Invalid name."},           {0x800300FD, "Unknown error."},
    {0x800300FE, "Unimplemented Operating System Function"},
    {0x800300FF, "Invalid flag."},           {0x80030100, "File in use."},
    {0x80030101, "File not current."},       {0x80030102, "Reverted file."},
    {0x80030103, "Can not save file."},      {0x80030104, "Old format."},
    {0x80030105, "Old DLL."},                {0x80030106, "Share utility is required."},
    {0x80030107, "Not file based storage."}, {0x80030108, "Extent marshallings."},
    {0x00030200, "File converted."},         {0x8007000E, "Out of memory."},
    {0x80070057, "Invalid argument."},
};

// The version a BOF record tells: type and the identifying bytes of its body.
UINT4 BofVersion(uint16_t type, qvxfile::ByteView body) {
  // Both words are read before the single ok() test: a ByteView gives zeros past its end and
  // remembers it, so a body under 4 bytes ends as kNoBiff.
  const uint16_t version = body.U16();
  const uint16_t sheet = body.U16();
  if (!body.ok()) return qvxfile::kNoBiff;
  // For the three older types the record type alone fixes the version and the version word is not
  // looked at; the second word must be 0x0010, a worksheet.
  switch (type) {
    case 0x0009: return sheet == 0x0010 ? qvxfile::kBiff2 : qvxfile::kNoBiff;
    case 0x0209: return sheet == 0x0010 ? qvxfile::kBiff3 : qvxfile::kNoBiff;
    case 0x0409: return sheet == 0x0010 ? qvxfile::kBiff4 : qvxfile::kNoBiff;
    case 0x0809:
      // A worksheet BOF of this type gives kBiff5 whatever its version word says, so BIFF8 has to
      // be told by an earlier BOF. A workbook that opens with version 0x0600 and second word
      // 0x0005 returns kBiff8 at once; one that opens with 0x0500 and 0x0005 returns kNoBiff, and
      // StreamVersion goes on to the first worksheet's BOF.
      if (sheet == 0x0010) return qvxfile::kBiff5;
      return version == 0x0600 ? qvxfile::kBiff8 : qvxfile::kNoBiff;
    default: return qvxfile::kNoBiff;
  }
}

// Folds A to Z only, independent of the locale, which is enough for the two names Scan compares.
std::u16string Lower(const std::u16string& name) {
  std::u16string lower = name;
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

// An open compound file and the workbook stream found in it.
struct Workbook {
  std::shared_ptr<cfb::Document> document;
  // Index into the document's entries. 0 is also the index of the root, where the search starts,
  // so this means something only once found is set.
  uint32_t stream = 0;
  bool found = false;
  // Stays kNoBiff when Scan is called without versionWanted.
  UINT4 version = qvxfile::kNoBiff;
};

// Reads the stream's records from its start until a BOF tells a version; false when a
// read fails (the message has been shown).
bool StreamVersion(cfb::Document& document, uint32_t entry, UINT4& version) {
  const uint64_t size = document.entries()[entry].size;
  uint64_t at = 0;
  // A tail shorter than a record header ends the walk quietly and is not a read failure.
  while (at + 4 <= size) {
    unsigned char head[4 + 16];
    size_t got = 0;
    HRESULT status = document.read(entry, at, head, 4, got);
    // The header lies inside the stream's stated size, so fewer than 4 bytes counts as a read
    // fault.
    if (FAILED(status) || got != 4) {
      qvxfile::StorageMessage(FAILED(status) ? status : STG_E_READFAULT, qvxfile::kStorageReadStream);
      return false;
    }
    const uint16_t type = cfb::Get16(head), length = cfb::Get16(head + 2);
    if (type == 0x0009 || type == 0x0209 || type == 0x0409 || type == 0x0809) {
      // Capped to the room left in head; a short read is no error here, since BofVersion sees just
      // the bytes that came and answers kNoBiff when they are too few.
      const size_t need = std::min<size_t>(length, 16);
      got = 0;
      status = document.read(entry, at + 4, head + 4, need, got);
      if (FAILED(status)) {
        qvxfile::StorageMessage(status, qvxfile::kStorageReadStream);
        return false;
      }
      version = BofVersion(type, qvxfile::ByteView(head + 4, got));
      if (version != qvxfile::kNoBiff) return true;
    }
    // Moves over header and body, so a BOF with a 16-byte body at 0 leads to the record at 20. The
    // step is at least 4, even for an empty body, so the loop ends.
    at += 4 + length;
  }
  // The walk succeeded but no BOF told a version; the caller has to test version as well as the
  // result.
  return true;
}

// Depth first through the storages, in the order of their elements: the first stream
// named Book or Workbook (in any case). With versionWanted, only one whose records
// tell a version counts.
bool Scan(Workbook& book, uint32_t storage, bool versionWanted, int depth) {
  // Bounds the recursion: storages nested deeper than this are passed over as if they held
  // nothing.
  if (depth > 64) return false;
  const std::vector<uint32_t> children = book.document->entries()[storage].children;
  for (uint32_t child : children) {
    const cfb::Entry& entry = book.document->entries()[child];
    if (entry.type == cfb::kStorage) {
      if (Scan(book, child, versionWanted, depth + 1)) return true;
      continue;
    }
    if (entry.type != cfb::kStream) continue;
    const std::u16string name = Lower(entry.name);
    if (name != u"book" && name != u"workbook") continue;
    if (!versionWanted) {
      book.stream = child;
      return book.found = true;
    }
    UINT4 version = qvxfile::kNoBiff;
    // Gives up on the rest of this storage; a calling Scan still goes on with its own next
    // element.
    if (!StreamVersion(*book.document, child, version)) return false;
    if (version != qvxfile::kNoBiff) {
      book.stream = child;
      book.version = version;
      return book.found = true;
    }
  }
  return false;
}

// Opens the compound file; false (with the storage message where the platform would
// give one) when it is none or cannot be read.
bool OpenWorkbook(const char* fileName, Workbook& book) {
  HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    qvxfile::StorageMessage(HRESULT_FROM_WIN32(GetLastError()), qvxfile::kStorageDetermine);
    return false;
  }
  const HRESULT status = cfb::OpenDocument(cfb::FileSource(file), book.document);
  if (status == STG_E_FILEALREADYEXISTS) return false;  // no compound file: no message
  if (FAILED(status)) {
    qvxfile::StorageMessage(status, qvxfile::kStorageOpen);
    return false;
  }
  return true;
}

}  // namespace

namespace qvxfile {

const char* StorageErrorText(HRESULT code) {
  for (const StorageText& t : kStorageTexts)
    if (t.code == static_cast<uint32_t>(code)) return t.text;
  return "Undefined/unrecognized error.";
}

void StorageMessage(HRESULT code, StorageContext context) {
  // Indexed by StorageContext, so the order must stay that of the enum.
  static const char* const kContexts[] = {
      "OLE error determining storage file.",    "OLE error opening storage file.",
      "OLE error enumerating storage file.",    "OLE error accessing next storage item.",
      "OLE error opening stream.",              "OLE error reading stream.",
      "OLE error seeking stream.",
  };
  char text[512];
  snprintf(text, sizeof text, "%s  %s", kContexts[context], StorageErrorText(code));
  mMessageBox(text, BoxCaption(), MB_OK);
}

UINT4 PlainVersion(FILE* stream) {
  unsigned char head[4 + 6];
  if (fseek(stream, 0, SEEK_SET) != 0 || fread(head, 1, 4, stream) != 4) return kNoBiff;
  const uint16_t type = static_cast<uint16_t>(head[0] | head[1] << 8);
  // Bytes of BOF body to read, which must fit the 6 kept for them in head. Type 0x0809 gets 0 and
  // so kNoBiff: a plain file is recognised up to BIFF4 only.
  const size_t need = type == 0x0009 ? 4 : type == 0x0209 || type == 0x0409 ? 6 : 0;
  if (need == 0 || fread(head + 4, 1, need, stream) != need) return kNoBiff;
  return BofVersion(type, ByteView(head + 4, need));
}

// version is written only on success; otherwise the caller's value stays.
bool CompoundVersion(const char* fileName, UINT4& version) {
  Workbook book;
  if (!OpenWorkbook(fileName, book) || !Scan(book, 0, true, 0)) return false;
  version = book.version;
  return true;
}

INT2 ExtractWorkbook(const char* fileName, FILE* copy) {
  Workbook book;
  // Scan takes the first stream by name here, without reading its records for a version.
  bool ok = OpenWorkbook(fileName, book) && Scan(book, 0, false, 0);
  INT2 code = ok ? EFERR_NONE : EFERR_INVALID_RECORD;
  if (ok) {
    std::vector<unsigned char> piece(kCopyPiece);
    const uint64_t size = book.document->entries()[book.stream].size;
    // A stream of 2.5 MiB takes at least three passes; an empty one takes none and still gives
    // EFERR_NONE.
    for (uint64_t at = 0; ok && at < size;) {
      size_t got = 0;
      const HRESULT status = book.document->read(book.stream, at, piece.data(), piece.size(), got);
      // A read of nothing before the end must count as a fault, or at would stand still and the
      // loop never finish.
      if (FAILED(status) || got == 0) {
        StorageMessage(FAILED(status) ? status : STG_E_READFAULT, kStorageReadStream);
        ok = false;
        code = EFERR_INVALID_RECORD;
      } else if (fwrite(piece.data(), 1, got, copy) != got) {
        mMessageBox("File read/write error", BoxCaption(), MB_OK);
        ok = false;
        code = EFERR_READ_WRITE;
      }
      at += got;
    }
  }
  // Closing comes first in the test so that copy is closed on every path, also when no workbook
  // was found. It also flushes buffered bytes, so a full disk may show only here; an earlier
  // failure keeps its own code and gets no second message.
  if (fclose(copy) != 0 && ok) {
    mMessageBox("File read/write error", BoxCaption(), MB_OK);
    code = EFERR_READ_WRITE;
  }
  return code;
}

}  // namespace qvxfile

INT4 IsExcelWks(const char* fileName) {
  if (!fileName) return 0;
  FILE* file = fopen(fileName, "rb");
  if (!file) return 0;
  unsigned char head[4];
  const bool readable = fread(head, 1, 4, file) == 4;
  // PlainVersion seeks back to the start itself, so the 4 bytes just read do not matter.
  const UINT4 plain = readable ? qvxfile::PlainVersion(file) : qvxfile::kNoBiff;
  fclose(file);
  if (!readable) return 0;
  if (plain != qvxfile::kNoBiff) return 1;
  UINT4 version = qvxfile::kNoBiff;
  // A file that is no compound file gives 0 silently, but a storage or read failure on the way
  // shows a message box.
  return qvxfile::CompoundVersion(fileName, version) ? 1 : 0;
}

// The last argument is ignored; the result counts whole items, as fread does, not bytes.
size_t XLSfread(void* buffer, size_t size, size_t count, FILE* stream, INT4) {
  return fread(buffer, size, count, stream);
}

size_t XLSfwrite(const void* buffer, size_t size, size_t count, FILE* stream, INT4) {
  return fwrite(buffer, size, count, stream);
}
