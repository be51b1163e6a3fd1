// System functions reached on first use: each works as the system's own, a library
// is looked for in the system folder only (never beside the program), and a missing
// entry fails the way its function reports failures.
#include <gtest/gtest.h>

#include <string>

#include "qvxlateload.h"

namespace {

TEST(LateLoad, EntriesWorkAsTheSystemsOwn) {
  int count = 0;
  LPWSTR* words = qvxlate::CommandLineToArgvW(L"qvxapp \"A B.QXW\" C.QXJ", &count);
  ASSERT_NE(words, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(std::wstring(words[1]), L"A B.QXW");
  EXPECT_EQ(std::wstring(words[2]), L"C.QXJ");
  LocalFree(words);

  void* block = qvxlate::CoTaskMemAlloc(64);
  EXPECT_NE(block, nullptr);
  CoTaskMemFree(block);

  VARIANT value;
  value.vt = VT_R8;
  qvxlate::VariantInit(&value);
  EXPECT_EQ(value.vt, VT_EMPTY);

  // A compound file made and classed in memory.
  ILockBytes* bytes = nullptr;
  ASSERT_EQ(qvxlate::CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
  IStorage* storage = nullptr;
  EXPECT_EQ(qvxlate::StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                   &storage),
            S_OK);
  bytes->Release();
  ASSERT_NE(storage, nullptr);
  constexpr CLSID kClass = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(qvxlate::WriteClassStg(storage, kClass), S_OK);
  STATSTG stat{};
  EXPECT_EQ(storage->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_TRUE(IsEqualCLSID(stat.clsid, kClass));
  storage->Release();
}

TEST(LateLoad, OnlyTheSystemFolderIsSearched) {
  // The program's own folder holds qvxbase.dll: it is not a system library.
  char path[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
  std::string folder(path);
  folder.resize(folder.find_last_of('\\') + 1);
  ASSERT_NE(GetFileAttributesA((folder + "qvxbase.dll").c_str()), INVALID_FILE_ATTRIBUTES);
  using Any = void();
  EXPECT_EQ(qvxlate::SystemEntry<Any>("qvxbase.dll", "mStackMake"), nullptr);
  // A system library that lacks the entry, and one that is not there at all.
  EXPECT_EQ(qvxlate::SystemEntry<Any>("ole32.dll", "NoSuchEntryPoint"), nullptr);
  EXPECT_EQ(qvxlate::SystemEntry<Any>("qvx-no-such-library.dll", "OleInitialize"), nullptr);
  EXPECT_NE(qvxlate::SystemEntry<Any>("ole32.dll", "OleInitialize"), nullptr);
}

}  // namespace
