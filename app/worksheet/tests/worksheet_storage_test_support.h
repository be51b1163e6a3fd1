// What the tests of worksheet storage share: compound files in the temp folder,
// a stream written record by record for files the program would not write itself,
// a fixture with an empty Session text around each test, and a readable listing of a worksheet's variables to compare worksheets by.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "worksheet/WorkRecordStream.h"
#include "worksheet/WorkRecords.h"
#include "worksheet/WorkVariable.h"
#include "worksheet/WorksheetStorage.h"
#include "worksheet/Worksheet.h"
#include "worksheet/tests/worksheet_test_support.h"

namespace storetest {

// Worksheets on real windows; the Session text is empty at the start of each test
// (the fixture's session-state guard empties it).
class StorageTest : public wstest::WorksheetTest {};

// The bytes a stream holds, from its start.
inline std::vector<unsigned char> StreamBytes(IStream* stream) {
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<unsigned char> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  return bytes;
}

// The little-endian word at the offset.
inline uint32_t Word(const std::vector<unsigned char>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// An interface pointer released at the end of its scope.
template <typename T>
class Com {
 public:
  Com() = default;
  ~Com() { Reset(); }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T** Out() {
    Reset();
    return &p_;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  void Reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// A file name in the temp folder; the file is deleted at the end.
class TempFile {
 public:
  TempFile() {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "qvx", 0, name);
    path_ = name;
  }
  ~TempFile() { DeleteFileA(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const char* path() const { return path_.c_str(); }
  std::wstring wide() const { return std::wstring(path_.begin(), path_.end()); }

 private:
  std::string path_;
};

inline const wchar_t kStreamName[] = L"Worksheet";

inline void CreateStorage(const TempFile& file, Com<IStorage>& storage) {
  ASSERT_EQ(StgCreateDocfile(file.wide().c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                             storage.Out()),
            S_OK);
}

inline void OpenStorage(const TempFile& file, DWORD mode, Com<IStorage>& storage) {
  ASSERT_EQ(StgOpenStorage(file.wide().c_str(), nullptr, mode | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Out()),
            S_OK);
}

// Saves the worksheet into a new compound file.
inline INT4 SaveToFile(Worksheet* worksheet, const TempFile& file) {
  Com<IStorage> storage;
  CreateStorage(file, storage);
  return worksheet->mSaveWorksheet(storage.get(), 0);
}

// Loads the file into the worksheet, which is cleared first as the file layer does.
inline INT4 LoadFromFile(Worksheet* worksheet, const TempFile& file) {
  Com<IStorage> storage;
  OpenStorage(file, STGM_READ, storage);
  worksheet->mClearWorksheet();
  return worksheet->mLoadWorksheet(storage.get());
}

// The types of the records of the file's stream, in order.
inline std::vector<INT4> RecordTypes(const TempFile& file) {
  Com<IStorage> storage;
  Com<IStream> stream;
  OpenStorage(file, STGM_READ, storage);
  std::vector<INT4> types;
  if (storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Out()) != S_OK)
    return types;
  uint32_t header[3];
  ULONG got = 0;
  while (stream->Read(header, sizeof header, &got) == S_OK && got == sizeof header) {
    types.push_back(static_cast<INT4>(header[0]));
    if (header[1] < 12) break;  // not a record header: the listing ends
    LARGE_INTEGER move = {};
    move.QuadPart = header[1] - 12;
    stream->Seek(move, STREAM_SEEK_CUR, nullptr);
  }
  return types;
}

// A worksheet file whose stream is written record by record.
class CraftedFile {
 public:
  explicit CraftedFile(const TempFile& file) {
    CreateStorage(file, storage_);
    EXPECT_EQ(storage_->CreateStream(kStreamName, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream_.Out()), S_OK);
  }
  void Header() {
    WorkHeaderRecord header;
    EXPECT_EQ(header.Write(stream_.get(), nullptr), 0);
  }
  void Variable(WorkVariable& variable) { EXPECT_EQ(variable.mWriteRecord(stream_.get(), nullptr), 0); }
  void Record(INT4 type, const workrecord::PayloadWriter& payload) {
    EXPECT_EQ(workrecord::WriteRecord(stream_.get(), type, payload.bytes()), 0);
  }
  void Words(std::initializer_list<INT4> words) {
    for (INT4 word : words) Bytes(&word, sizeof word);
  }
  void Bytes(const void* data, ULONG n) {
    ULONG written = 0;
    EXPECT_EQ(stream_->Write(data, n, &written), S_OK);
  }
  void Close() {
    stream_.Reset();
    storage_.Reset();
  }

 private:
  Com<IStorage> storage_;
  Com<IStream> stream_;
};

// One line per existing variable: kind, number, name, description, format, data
// type and shape, text width, count of missing values, the values (numbers by
// their bits), legal values and value order.
inline std::string Listing(const Worksheet* worksheet) {
  std::ostringstream out;
  for (INT4 kind : {VT_COL, VT_CONST, VT_MAT}) {
    const VariableTable* table = worksheet->mGetVariableTable(kind);
    for (size_t i = 0; i < table->size(); ++i) {
      const WorkVariable* variable = (*table)[i];
      if (!variable) continue;
      const WorkFormat* format = variable->mGetVariableFormat();
      const WorkVariableData& data = variable->cmVarData;
      out << kind << ':' << i + 1 << " [" << (variable->name ? variable->name : "") << "] ["
          << (variable->description ? variable->description : "") << "] format " << format->kind << ' '
          << format->width << ' ' << format->dataWidth << ' ' << format->widthSetIndividually << ' '
          << format->autoWiden << ' ' << format->pendingWidth << ' ' << format->keepFormatOnce << ' '
          << format->automatic;
      if (format->kind == 1)
        out << ' ' << format->mGetNumericStyle() << ' ' << format->mGetDecimals() << ' ' << format->mGetDigits();
      if (format->kind == 2) {
        TimeFormatRecord record;
        format->mGetPackedTimeFormat(&record);
        out << ' ' << record.words[0] << ' ' << record.words[1] << ' ' << record.words[2];
      }
      INT4 present = 0, missing = 0;
      data.mCountValues(present, missing, MFALSE);
      out << " data " << data.mGeteDataType() << ' ' << data.mGetRowCt() << 'x' << data.mGetColCt() << " width "
          << data.mGetTextWidth() << " missing " << missing << " values";
      for (INT4 c = 1; c <= data.mGetColCt(); ++c)
        for (INT4 r = 1; r <= data.mGetRowCt(); ++r) {
          if (data.mGeteDataType() == 2) {
            char text[200];
            data.mGetTextValue(r, c, text, sizeof text);
            out << " '" << text << "'";
          } else {
            char bits[40];
            snprintf(bits, sizeof bits, " %a", data.mGetNumericValue(r, c));
            out << bits;
          }
        }
      double* numbers = nullptr;
      const char** texts = nullptr;
      INT4 count = 0, longest = 0;
      data.mGetLegalNumbers(numbers, count);
      out << " legal";
      for (INT4 k = 0; k < count; ++k) out << ' ' << numbers[k];
      delete[] numbers;
      data.mGetLegalTexts(texts, count, longest);
      for (INT4 k = 0; k < count; ++k) out << " '" << texts[k] << "'";
      delete[] texts;
      out << " order " << data.orderKind;
      data.mGetNumberOrder(numbers, count);
      for (INT4 k = 0; k < count; ++k) out << ' ' << numbers[k];
      delete[] numbers;
      data.mGetTextOrder(texts, count, longest);
      for (INT4 k = 0; k < count; ++k) out << " '" << texts[k] << "'";
      delete[] texts;
      out << '\n';
    }
  }
  return out.str();
}

}  // namespace storetest
