// Saving a compound file beside its target and replacing the target only when the
// whole file is written: a failure at any point leaves the target as it was and no
// stray file in its folder; a target that cannot be replaced is refused before
// anything is written, with the box that says why.
#include "files/store/CompoundFileSave.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "qvxservice.h"
#include "test_support.h"

namespace compound_file_save_test {

// A fresh folder of its own under the temporary folder, removed with its files.
class Folder {
 public:
  Folder() {
    char base[MAX_PATH];
    GetTempPathA(MAX_PATH, base);
    // A name no earlier run left behind: the temporary file name the system makes,
    // used as the folder's name.
    char name[MAX_PATH];
    GetTempFileNameA(base, "qsv", 0, name);
    DeleteFileA(name);
    path_ = name;
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~Folder() {
    for (const std::string& name : Names()) {
      const std::string file = path_ + "\\" + name;
      SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(file.c_str());
    }
    RemoveDirectoryA(path_.c_str());
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::string file(const char* name) const { return path_ + "\\" + name; }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.insert(name);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
  }

 private:
  std::string path_;
};

std::vector<char> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A stream "Data" of n bytes 0, 1, 2, ... (mod 251) in the root storage.
INT4 WriteData(IStorage* storage, size_t n) {
  IStream* stream = nullptr;
  HRESULT status = storage->CreateStream(L"Data", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
  if (FAILED(status)) return status;
  std::vector<unsigned char> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i % 251);
  ULONG written = 0;
  status = stream->Write(bytes.data(), static_cast<ULONG>(n), &written);
  stream->Release();
  return FAILED(status) ? status : 0;
}

// The stream "Data" of a compound file; empty when the file or stream does not open.
std::vector<unsigned char> ReadData(const std::string& path) {
  IStorage* storage = nullptr;
  if (FAILED(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage)))
    return {};
  IStream* stream = nullptr;
  std::vector<unsigned char> bytes;
  if (SUCCEEDED(storage->OpenStream(L"Data", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) {
    unsigned char buffer[4096];
    ULONG got = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &got)) && got > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    stream->Release();
  }
  storage->Release();
  return bytes;
}

// Writes pass until `allowed` bytes have gone through; the write that would pass
// them writes what still fits and fails.
class FailingWriter final : public FileWriter {
 public:
  explicit FailingWriter(size_t allowed) : allowed_(allowed) {}
  bool write(void* file, const void* bytes, UINT4 count) override {
    if (written_ + count <= allowed_) {
      written_ += count;
      return FileWriter::write(file, bytes, count);
    }
    const UINT4 part = static_cast<UINT4>(allowed_ - written_);
    if (part > 0) FileWriter::write(file, bytes, part);
    written_ = allowed_;
    return false;
  }

 private:
  size_t allowed_;
  size_t written_ = 0;
};

constexpr size_t kDataBytes = 70000;  // more than the small-stream limit: regular sectors

TEST(CompoundFileSave, ANewFileIsWrittenAndAnOldOneReplaced) {
  Folder folder;
  const std::string target = folder.file("book.QXW");
  CompoundSaveResult result = mSaveCompoundFile(target, target, [](IStorage* s) { return WriteData(s, 100); });
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.replaced);
  EXPECT_EQ(ReadData(target).size(), 100u);

  result = mSaveCompoundFile(target, target, [](IStorage* s) { return WriteData(s, kDataBytes); });
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.replaced);
  const std::vector<unsigned char> data = ReadData(target);
  ASSERT_EQ(data.size(), kDataBytes);
  EXPECT_EQ(data[kDataBytes - 1], static_cast<unsigned char>((kDataBytes - 1) % 251));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"book.QXW"}));
}

TEST(CompoundFileSave, AWriteFailingPartWayLeavesTheTargetAsItWas) {
  Folder folder;
  const std::string target = folder.file("book.QXW");
  WriteBytes(target, "the previous file, byte for byte");
  const std::vector<char> before = Bytes(target);
  // The first sector, inside the header, at a sector end, inside the data, at its end.
  for (size_t allowed : {size_t{0}, size_t{1}, size_t{511}, size_t{512}, size_t{4096}, size_t{40000}, size_t{70500}}) {
    SCOPED_TRACE(allowed);
    FailingWriter failing(allowed);
    ServiceOverride<FileWriter> installed(mFileWriter, mSetFileWriter, failing);
    const CompoundSaveResult result =
        mSaveCompoundFile(target, target, [](IStorage* s) { return WriteData(s, kDataBytes); });
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"book.QXW"}));
  }
}

TEST(CompoundFileSave, AFailingWriterOfTheRecordsLeavesTheTargetAsItWas) {
  Folder folder;
  const std::string target = folder.file("book.QXW");
  WriteBytes(target, "kept");
  const CompoundSaveResult result =
      mSaveCompoundFile(target, target, [](IStorage*) { return static_cast<INT4>(STG_E_MEDIUMFULL); });
  EXPECT_EQ(result.status, static_cast<INT4>(STG_E_MEDIUMFULL));
  EXPECT_EQ(Bytes(target), std::vector<char>({'k', 'e', 'p', 't'}));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"book.QXW"}));
}

TEST(CompoundFileSave, TargetsThatCannotBeReplacedAreRefusedWithTheirBox) {
  Folder folder;
  const std::string readOnly = folder.file("fixed.QXW");
  WriteBytes(readOnly, "read only");
  SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::string locked = folder.file("open.QXW");
  WriteBytes(locked, "held open");
  HANDLE holder = CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string nowhere = folder.file("missing\\x.QXW");
  struct Case {
    std::string path;
    std::string box;
  };
  const Case cases[] = {
      {readOnly, "* ERROR * The file 'shown.QXW' is Read-Only.  Please use another name."},
      {locked, "* ERROR * Could not access file 'shown.QXW'.  File may be open by another process."},
      {nowhere, "* ERROR * The folder '" + folder.file("missing") + "' does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    qvxtest::PromptRecorder boxes;
    bool written = false;
    const CompoundSaveResult result = mSaveCompoundFile(c.path, "shown.QXW", [&written](IStorage* s) {
      written = true;
      return WriteData(s, 10);
    });
    EXPECT_NE(result.status, 0);
    EXPECT_TRUE(result.refused);
    EXPECT_FALSE(written);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, c.box);
    EXPECT_EQ(boxes.last().style & MB_ICONMASK, static_cast<UINT4>(MB_ICONINFORMATION));
  }
  CloseHandle(holder);
  EXPECT_EQ(Bytes(readOnly), std::vector<char>({'r', 'e', 'a', 'd', ' ', 'o', 'n', 'l', 'y'}));
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"fixed.QXW", "open.QXW"}));
}

}  // namespace compound_file_save_test
