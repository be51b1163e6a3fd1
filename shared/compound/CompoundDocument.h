// A compound file as its storage and stream objects see it: the tree of entries and
// the bytes of each stream. A read document parses an existing file (any valid
// version 3 or 4 compound file) and reads stream bytes straight from it; a write
// document (the program's writer makes it) builds a new file, writing large streams
// straight to their sectors, and lays out the tables when it is committed.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cfb {

struct Entry {
  std::u16string name;
  uint8_t type = 0;                  // kStorage, kStream or kRoot
  unsigned char classId[16] = {};
  uint64_t size = 0;                 // streams: the byte count
  std::vector<uint32_t> children;    // storages: the entries below them
  bool open = false;                 // an object holds it (opened exclusively)
};

// Where a read document's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Reads count bytes at offset; bytes past the end read as zeros. False on a read error.
  virtual bool readAt(uint64_t offset, void* bytes, size_t count) = 0;
};

class Document {
 public:
  virtual ~Document() = default;
  virtual bool writable() const = 0;
  std::vector<Entry>& entries() { return entries_; }
  // The entry named name below storage parent (names compared as the trees order
  // them, without regard to case); -1 when there is none.
  int64_t find(uint32_t parent, std::u16string_view name) const;

  // Reads up to count bytes of a stream at at; got is what was read. A stream whose
  // sectors are damaged reads up to the damage and then fails.
  virtual HRESULT read(uint32_t entry, uint64_t at, void* bytes, size_t count, size_t& got) = 0;
  virtual HRESULT write(uint32_t entry, uint64_t at, const void* bytes, size_t count);
  virtual HRESULT resize(uint32_t entry, uint64_t size);
  // A new stream or storage below parent.
  virtual HRESULT add(uint32_t parent, std::u16string name, uint8_t type, uint32_t& index);
  // Writes the tables and the header; the file is whole only after it.
  virtual HRESULT commit();

 protected:
  std::vector<Entry> entries_;
};

// Parses a compound file. STG_E_FILEALREADYEXISTS when it is no compound file,
// STG_E_INVALIDHEADER for a header this reader cannot take, STG_E_DOCFILECORRUPT for
// damaged tables or directory.
HRESULT OpenDocument(std::unique_ptr<ByteSource> source, std::shared_ptr<Document>& document);

std::unique_ptr<ByteSource> FileSource(HANDLE file);  // takes the handle over
std::unique_ptr<ByteSource> MemorySource(std::vector<unsigned char> bytes);

}  // namespace cfb
