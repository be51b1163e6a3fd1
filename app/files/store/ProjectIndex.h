// The project file's index: the records of the "Index" stream, one per saved item,
// and the names of the elements that hold the items' contents.
//
// An index record: u32 marker 0, u32 kind, u32 record length (76 plus the lengths of
// the three texts), three counted texts (name, file, element), then thirteen u32
// words: level, position, the ten window-placement words and the file type. The
// index has no end record: it ends with the stream. A reader skips whatever a
// record holds beyond the fields it knows, so records with fields appended later
// still read in step.
#pragma once
#include <windows.h>
#include <objbase.h>

#include <array>
#include <cstdint>
#include <string>

#include "qvxtypes.h"

// Item kinds of the index.
enum ProjectItemKind : INT4 {
  kProjectMainWindow = 1,
  kProjectDescription = 2,
  kProjectWorksheet = 3,
  kProjectSession = 4,
  kProjectInfo = 5,
  kProjectHistory = 6,
  kProjectGraph = 7,
  kProjectDialogs = 8,
  kProjectGfxDialogs = 9,
  kProjectStateVariables = 10,
  kProjectGlobalAttributes = 11,
  kProjectOptiPlot = 12,
};

// The longest element name a compound file allows.
inline constexpr size_t kElementNameLimit = 31;
// Record length of a record with three empty texts.
inline constexpr UINT4 kEntryFixedLength = 76;
// A counted text longer than this is taken as damage (no text this program writes
// comes near it; a project description is at most 1024 characters).
inline constexpr UINT4 kLongestCountedText = 1u << 20;

// The placement words in the order of a window-placement record without its length.
enum PlacementWord : size_t {
  kPlaceFlags, kPlaceShow, kPlaceMinX, kPlaceMinY, kPlaceMaxX, kPlaceMaxY,
  kPlaceLeft, kPlaceTop, kPlaceRight, kPlaceBottom, kPlacementWords
};

// One index record in memory.
struct WorkSpaceEntry {
  INT4 kind = 0;
  UINT4 recordLength = 0;
  std::string name;
  std::string file;
  std::string element;
  UINT4 level = 0;
  UINT4 position = 0;
  std::array<INT4, kPlacementWords> placement{};
  UINT4 fileType = 0;
};

// Writes the record (the file text reduced to its part after the last backslash).
HRESULT mWriteProjectEntry(IStream* index, const WorkSpaceEntry& entry);
// Reads the next record: S_OK and the entry; S_FALSE at the end of the index (the
// stream ended or its next marker is not 0); a failure for a damaged record.
HRESULT mReadProjectEntry(IStream* index, WorkSpaceEntry& entry);
// The number of records of the kind; the stream is put back to its start.
INT4 mCountProjectEntries(IStream* index, INT4 kind);

// The element name of an item: the text cut to 31 characters, every backslash,
// slash, "!", ":", "." and blank made "_", and, when number is not 0, its decimal
// text appended (the name cut so that the whole stays within 31 characters).
std::string mMakeElementName(const std::string& text, INT4 number);

// The text after the last backslash (the whole text when it has none).
std::string mLastPathPart(const std::string& path);

// Counted texts and words on a stream. The readers fail on a short read, and on a
// counted text longer than the stream holds or than kLongestCountedText.
HRESULT mWriteWord(IStream* stream, UINT4 word);
HRESULT mWriteCountedText(IStream* stream, const std::string& text);
HRESULT mReadWord(IStream* stream, UINT4& word);
HRESULT mReadCountedText(IStream* stream, std::string& text);
// A counted block of any length the stream holds (a window's whole text): it fails
// on a short read or a length beyond the stream or `longest`.
HRESULT mReadCountedBlock(IStream* stream, std::string& bytes, UINT4 longest);

// Elements: open an existing one for reading and writing, or create it; open one
// read-only. Names are converted from the program's code page.
HRESULT mOpenOrCreateStorage(IStorage* parent, const std::string& name, IStorage** storage);
HRESULT mOpenOrCreateStream(IStorage* parent, const std::string& name, IStream** stream);
HRESULT mCreateNewStorage(IStorage* parent, const std::string& name, IStorage** storage);
HRESULT mCreateNewStream(IStorage* parent, const std::string& name, IStream** stream);
HRESULT mOpenStorageRead(IStorage* parent, const std::string& name, IStorage** storage);
HRESULT mOpenStreamRead(IStorage* parent, const std::string& name, IStream** stream);

// The project file's class identifier and its user type "Quorvex Project" (written
// as a standard "\1CompObj" stream with no clipboard format).
extern const CLSID kProjectClassId;
HRESULT mWriteProjectClass(IStorage* root);

// Releases a COM object when the holder goes.
template <typename T>
class Held {
 public:
  Held() = default;
  ~Held() { reset(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T** out() { reset(); return &p_; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};
