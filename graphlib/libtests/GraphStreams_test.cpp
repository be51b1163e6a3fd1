// A whole graph outside its window: the native block and the graph stream byte
// by byte, damaged blocks and streams refused, storages, the clipboard and the
// registry entries of the embedding classes.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GraphBlockFormat.h"
#include "GraphRegistry.h"
#include "GraphStreams.h"
#include "GraphTestHost.h"

namespace graph_streams_test {

using namespace graphtest;

// Low byte first, the order in which the block and stream headers store their words: 300 is 0x12C
// and gives 2C 01 00 00. U32At is the reverse.
std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// Joins the parts in the order given; an empty part adds nothing. The tests use it to put a marker
// word or a header in front of a body.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// There is no range check, so at + 3 must lie inside the bytes. The top byte is cast before the
// shift because shifting it as a plain int would run into the sign bit.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Copies as many bytes as GlobalSize reports, which may be more than were asked for when the block
// was allocated. The caller still owns the block and frees it.
std::vector<uint8_t> GlobalBytes(HGLOBAL block) {
  const auto* p = static_cast<const uint8_t*>(GlobalLock(block));
  std::vector<uint8_t> bytes(p, p + GlobalSize(block));
  GlobalUnlock(block);
  return bytes;
}

// The caller frees the block. The bytes must not be empty: a movable block of size zero cannot be
// locked to a usable address.
HGLOBAL GlobalOf(const std::vector<uint8_t>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// The TRUE makes the stream own its memory, so the caller's Release frees both.
IStream* StreamOf(const std::vector<uint8_t>& bytes) {
  IStream* stream = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  ULONG written = 0;
  stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  // Writing leaves the position behind the last byte, where a reader would find nothing. The
  // rewind makes the reader start at the first word.
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

// Takes the size from Stat, so it returns the whole stream wherever the position was. It leaves
// the position at the end, and a caller that wants to read the stream again must rewind it first.
std::vector<uint8_t> StreamBytes(IStream* stream) {
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  return bytes;
}

// A native block with a graph file of `n` bytes of 'g'.
std::vector<uint8_t> Native(uint32_t n, const std::string& title = "t") {
  // The result is 136 header bytes plus n, so Native(10) is 146 bytes long and Native(164) is 300.
  return mGraphBuildNativeBlock(title, std::vector<uint8_t>(n, 'g'));
}

// The header is two 4-byte words and a 128-byte title field, 136 bytes in all. A title of 200
// characters is cut to 127 so that the last byte of the field can hold the terminator.
TEST(GraphBlocks, TheNativeBlockIsExactlyItsHeaderAndTheFile) {
  const std::string longTitle(200, 'x');
  const std::vector<uint8_t> block = mGraphBuildNativeBlock(longTitle, std::vector<uint8_t>{1, 2, 3});
  // 136 bytes of header and 3 of graph file, with no padding.
  ASSERT_EQ(block.size(), 139u);
  EXPECT_EQ(U32At(block, 0), 136u);
  EXPECT_EQ(U32At(block, 4), 3u);
  // The string is built up to the first zero byte, so the comparison checks both the cut and that
  // the terminator directly follows it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[8])), std::string(127, 'x'));
  EXPECT_EQ(block[8 + 127], 0);
  const auto view = mGraphParseNativeBlock(block);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->title, std::string(127, 'x'));
  EXPECT_EQ(std::vector<uint8_t>(view->graphFile.begin(), view->graphFile.end()), (std::vector<uint8_t>{1, 2, 3}));

  // A title field without a terminator is read as its first 127 characters.
  std::vector<uint8_t> unterminated = block;
  // Overwrites the terminator as well. The parser then has to stop at the field's end by itself
  // instead of running on into the graph file.
  std::memset(&unterminated[8], 'y', 128);
  EXPECT_EQ(mGraphParseNativeBlock(unterminated)->title, std::string(127, 'y'));
}

TEST(GraphBlocks, DamagedNativeBlocksAreRefused) {
  const std::vector<uint8_t> good = Native(10);
  // Patches one header word in a fresh copy, so a case differs from the sound block in that word
  // alone.
  auto withWord = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> b = good;
    const auto w = Le32(v);
    std::copy(w.begin(), w.end(), b.begin() + static_cast<long>(at));
    return b;
  };
  // The sound block has 136 + 10 = 146 bytes, so a length of 11 is the smallest that runs past the
  // end. The huge length covers overflow: 0xFFFFFFF0 + 136 wraps to 120 in 32 bits, which would
  // pass a plain comparison with 146.
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  } cases[] = {
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
      {"header size 148", withWord(0, 148)},
      {"no graph file", withWord(4, 0)},
      {"length past the end", withWord(4, 11)},
      {"huge length", withWord(4, 0xFFFFFFF0u)},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
  };
  for (const Case& c : cases) EXPECT_FALSE(mGraphParseNativeBlock(c.block)) << c.what;
  // A block longer than its header says (a global block rounded up) is sound.
  std::vector<uint8_t> padded = good;
  // 16 zero bytes behind the file. GlobalSize can report such a tail, so the length in the header
  // counts and not the size of the block.
  padded.resize(good.size() + 16, 0);
  EXPECT_TRUE(mGraphParseNativeBlock(padded));
}

TEST(GraphBlocks, StreamHeadersAreCheckedAgainstTheBytesLeft) {
  const std::vector<uint8_t> bytes = mGraphBuildStreamHeader(std::string(200, 'c'), 3, 500);
  // A marker word of 4 bytes, then the 148-byte header whose own size stands at offset 4. The
  // title fills offsets 8 to 135, the level is at 136 and the length of the data at 148.
  ASSERT_EQ(bytes.size(), 152u);
  EXPECT_EQ(U32At(bytes, 0), 0u);
  EXPECT_EQ(U32At(bytes, 4), 148u);
  EXPECT_EQ(bytes[8 + 127], 0);
  EXPECT_EQ(U32At(bytes, 136), 3u);
  EXPECT_EQ(U32At(bytes, 140), 0u);
  EXPECT_EQ(U32At(bytes, 144), 0u);
  EXPECT_EQ(U32At(bytes, 148), 500u);
  // The parser gets the header without the marker word, which is why the span starts 4 bytes in.
  const std::span<const uint8_t> header(bytes.data() + 4, 148);
  // The bytes left are those behind the header. The header announces 500, so 500 just fits, 499 is
  // one too few, and a longer rest is accepted.
  struct Case {
    uint64_t left;
    bool ok;
  } cases[] = {{500, true}, {10000, true}, {499, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(mGraphParseStreamHeader(header, c.left).has_value(), c.ok) << c.left;
  const auto h = mGraphParseStreamHeader(header, 500);
  EXPECT_EQ(h->title, std::string(127, 'c'));
  EXPECT_EQ(h->level, 3);
  // The level is a 16-bit value: 0xFFFF is -1, the store level of the compressor.
  std::vector<uint8_t> store = bytes;
  // Only the low two bytes change, giving FF FF 00 00. Read as a 32-bit number that would be
  // 65535, so -1 shows that the upper half is ignored.
  store[136] = store[137] = 0xFF;
  EXPECT_EQ(mGraphParseStreamHeader(std::span<const uint8_t>(store.data() + 4, 148), 500)->level, -1);
  std::vector<uint8_t> wrongSize = bytes;
  // 148 and 136 both fit in the low byte, so changing one byte turns the size into that of a
  // native block's header, which must not pass for a stream header.
  wrongSize[4] = 136;
  EXPECT_FALSE(mGraphParseStreamHeader(std::span<const uint8_t>(wrongSize.data() + 4, 148), 500));
  // A length of zero is refused even though 500 bytes are said to be left.
  std::vector<uint8_t> empty = mGraphBuildStreamHeader("t", 0, 0);
  EXPECT_FALSE(mGraphParseStreamHeader(std::span<const uint8_t>(empty.data() + 4, 148), 500));
}

TEST(GraphBlocks, TheRegistryTableQuotesTheServerPath) {
  const std::vector<RegistryRow> rows = mGraphRegistryRows("C:\\Program Files\\Quorvex");
  // The checks below pick rows by position, up to index 25. The assertion on the count keeps them
  // inside the vector, and inserting a row means renumbering them.
  ASSERT_EQ(rows.size(), 26u);
  EXPECT_EQ(rows[0].key, "QuorvexGraph.Document");
  EXPECT_EQ(rows[0].value, "Quorvex Graph");
  // The server's command line is quoted because the folder contains a space. The icon and the
  // in-process DLL entries below hold bare paths.
  EXPECT_EQ(rows[1].value, "\"C:\\Program Files\\Quorvex\\QVXGSRV.EXE\"");
  EXPECT_EQ(rows[3].value, "");
  EXPECT_EQ(rows[6].key, "CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\DefaultIcon");
  EXPECT_EQ(rows[6].value, "C:\\Program Files\\Quorvex\\QVXGSRV.EXE,1");
  EXPECT_EQ(rows[7].key, "CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\LocalServer32");
  EXPECT_EQ(rows[7].value, "\"C:\\Program Files\\Quorvex\\QVXGSRV.EXE\"");
  EXPECT_EQ(rows[21].value, rows[22].value);
  EXPECT_EQ(rows[25].key, "CLSID\\{3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}\\InprocServer32");
  EXPECT_EQ(rows[25].value, "C:\\Program Files\\Quorvex\\qvxobj.DLL");

  // Written under the current user's classes, where a read finds them.
  ASSERT_EQ(mGraphUpdateRegistry(), ERROR_SUCCESS);
  char value[MAX_PATH] = {};
  // RegQueryValueA reads the buffer size from this variable and writes the length of the value
  // back into it, so it has to be reset before the second query.
  LONG size = sizeof value;
  ASSERT_EQ(RegQueryValueA(HKEY_CURRENT_USER,
                           "Software\\Classes\\CLSID\\{3F6A2C40-8E1B-4D77-B0C9-5A2E914D7C60}\\LocalServer32", value,
                           &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), "\"" + mGraphProgramFolder() + "\\QVXGSRV.EXE\"");
  // With the rights for it (as here) the machine-wide classes, which every COM
  // looks up, hold the data-transfer object too.
  size = sizeof value;
  ASSERT_EQ(RegQueryValueA(HKEY_LOCAL_MACHINE,
                           "Software\\Classes\\CLSID\\{3F6A2C41-8E1B-4D77-B0C9-5A2E914D7C60}\\InprocServer32",
                           value, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(value), mGraphProgramFolder() + "\\qvxobj.DLL");
}

class GraphStreams : public GraphHost {
 protected:
  void SetUp() override {
    // The base class first discards the graphs left by an earlier test and sets the window
    // placement to 400 x 300, the size the renders below use.
    GraphHost::SetUp();
    // OleInitialize has already put this thread into a single-threaded apartment. Asking for the
    // same kind succeeds again, where another kind would fail.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  }
  // The graph file the window's graph writes.
  static std::vector<uint8_t> GraphFile(HWND graph) {
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    // With 0 as the number, Windows creates the empty file to reserve its name, so the save writes
    // over an existing file.
    GetTempFileNameA(folder, "tst", 0, name);
    EXPECT_EQ(mSaveGraphFile(graph, name), 1);
    std::ifstream in(name, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Windows does not delete a file while this stream holds it open, so the close must come
    // first.
    in.close();
    DeleteFileA(name);
    return bytes;
  }
};

TEST_F(GraphStreams, TheNativeBlockHoldsTheGraphFileAndTheCaption) {
  HWND graph = Graph(0.75);
  SetWindowTextA(graph, std::string(200, 'w').c_str());
  const std::vector<uint8_t> file = GraphFile(graph);
  auto native = static_cast<HGLOBAL>(mGraphWriteNativeClipFormat(graph));
  ASSERT_NE(native, nullptr);
  const std::vector<uint8_t> bytes = GlobalBytes(native);
  GlobalFree(native);
  // At least, not exactly: the memory manager may round the block up. The exact length of the file
  // is in the header word checked below.
  ASSERT_GE(bytes.size(), 136 + file.size());
  EXPECT_EQ(U32At(bytes, 0), 136u);
  EXPECT_EQ(U32At(bytes, 4), file.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8])), std::string(127, 'w'));
  // Relies on two saves of an unchanged graph giving the same bytes, one into the temporary file
  // and one into the block.
  EXPECT_TRUE(std::equal(file.begin(), file.end(), bytes.begin() + 136));
  EXPECT_EQ(mGraphWriteNativeClipFormat(frame_), nullptr) << "not a graph window";
}

TEST_F(GraphStreams, AStreamIsWrittenWithExactlyItsHeadersAndTheBlockAndReadBack) {
  HWND graph = Graph(0.75);
  const std::vector<uint8_t> file = GraphFile(graph);
  // Level 0 stores the native block as it is, level 3 compresses it. Both must read back to the
  // same block.
  for (INT4 level : {0, 3}) {
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(mGraphWriteToStream(stream, graph, level), 1);
    const std::vector<uint8_t> bytes = StreamBytes(stream);
    EXPECT_EQ(U32At(bytes, 0), 0u);
    EXPECT_EQ(U32At(bytes, 136), static_cast<uint32_t>(level));
    // Uncompressed, the sizes can be worked out: 152 for marker and header, 136 for the block's
    // header, then the file. Compressed, the test can only check that the length in the header
    // matches what follows it.
    if (level == 0) {
      EXPECT_EQ(bytes.size(), 152 + 136 + file.size());
      EXPECT_EQ(U32At(bytes, 148), 136 + file.size());
    } else {
      EXPECT_EQ(bytes.size(), 152 + U32At(bytes, 148));
    }
    // StreamBytes left the position at the end, and the reader starts at the current position.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    MHANDLE native = nullptr;
    ASSERT_EQ(mGraphReadFromStream(stream, &native), 1) << level;
    const std::vector<uint8_t> read = GlobalBytes(static_cast<HGLOBAL>(native));
    // A successful read hands the block over to the caller, who frees it.
    GlobalFree(native);
    stream->Release();
    ASSERT_EQ(read.size(), 136 + file.size()) << level;
    EXPECT_TRUE(std::equal(file.begin(), file.end(), read.begin() + 136)) << level;
  }
}

TEST_F(GraphStreams, TheOlderFormAndDamagedStreams) {
  // A first word of 300: a native block of 300 bytes follows at once.
  const std::vector<uint8_t> old = Native(164);
  // A first word of zero announces a stream header. Any other value, as here, is itself the size
  // of the block: 136 + 164 = 300.
  IStream* stream = StreamOf(Cat({Le32(300), old}));
  MHANDLE native = nullptr;
  ASSERT_EQ(mGraphReadFromStream(stream, &native), 1);
  EXPECT_EQ(GlobalBytes(static_cast<HGLOBAL>(native)), old);
  GlobalFree(native);
  stream->Release();

  const std::vector<uint8_t> block = Native(20);
  const std::vector<uint8_t> header = mGraphBuildStreamHeader("t", 0, static_cast<uint32_t>(block.size()));
  // The sound pair is a header announcing 156 bytes and a block of 136 + 20. The damaged block has
  // its size word replaced by 140 with the total length unchanged, so only the check of the block
  // itself can refuse it.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"short marker", {0, 0}},
      {"header cut", std::vector<uint8_t>(header.begin(), header.begin() + 100)},
      {"block cut", Cat({header, std::vector<uint8_t>(block.begin(), block.end() - 1)})},
      {"length past the end", Cat({mGraphBuildStreamHeader("t", 0, 1000), block})},
      {"zero length", Cat({mGraphBuildStreamHeader("t", 0, 0), block})},
      {"block damaged", Cat({header, Le32(140), std::vector<uint8_t>(block.begin() + 4, block.end())})},
      {"older form too long", Cat({Le32(1000), block})},
      {"older form not a block", Cat({Le32(8), std::vector<uint8_t>(8, 1)})},
      {"not compressed data", Cat({mGraphBuildStreamHeader("t", 3, 16), std::vector<uint8_t>(16, 0xAB)})},
  };
  for (const Case& c : cases) {
    IStream* s = StreamOf(c.bytes);
    // Starts as a non-null value, so the null checked below proves that a failed read clears the
    // output.
    MHANDLE out = reinterpret_cast<MHANDLE>(1);
    EXPECT_EQ(mGraphReadFromStream(s, &out), 0) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
    s->Release();
  }
}

TEST_F(GraphStreams, AStorageKeepsTheGraphAndANativeBlockMakesAHiddenWindow) {
  HWND graph = Graph(0.75);
  SetWindowTextA(graph, "sheet: PLOT C1*C2");
  // Rendered before anything is stored, as the reference for the window made from the block.
  const Pixels original = BufferRender(Driver(graph).c_str(), 400, 300);
  IStorage* storage = nullptr;
  // Without a name the storage goes into a temporary file, which the final Release deletes. The
  // block must therefore be read back before that.
  ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0,
                             &storage),
            S_OK);
  ASSERT_EQ(mGraphWriteToStorage(storage, graph, 0), 1);
  MHANDLE native = nullptr;
  ASSERT_EQ(mGraphReadFromStorage(storage, &native), 1);
  storage->Release();

  const INT4 count = mGraphLibraryState().graphCount;
  // Every caption given to a window while the block becomes one, as the window
  // receives it.
  static std::vector<std::pair<HWND, std::string>> captions;
  // The list is static because a hook procedure is a plain function and cannot capture locals.
  // Clearing it keeps a repeated run in the same process from seeing old entries.
  captions.clear();
  // Hooks this thread only. The procedure runs before the receiving window gets a sent message, so
  // a caption that is replaced at once is still recorded.
  const HHOOK hook = SetWindowsHookExA(
      WH_CALLWNDPROC,
      [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_SETTEXT && sent->lParam)
          captions.emplace_back(sent->hwnd, reinterpret_cast<const char*>(sent->lParam));
        return CallNextHookEx(nullptr, code, wParam, lParam);
      },
      nullptr, GetCurrentThreadId());
  MHWND made = mGraphCreateFromClipFmt(native);
  // Removed before the assertions, because a failing ASSERT returns from the test and would leave
  // the hook in place.
  if (hook) UnhookWindowsHookEx(hook);
  GlobalFree(native);
  ASSERT_NE(made, nullptr);
  // The temporary file's name is never the new window's caption, even for a moment.
  ASSERT_NE(hook, nullptr);
  // Other windows may get captions meanwhile and are skipped. If the new window received none, the
  // loop checks nothing, and the caption read further down still has to be right.
  for (const auto& [window, text] : captions) {
    if (window != static_cast<HWND>(made)) continue;
    EXPECT_EQ(text, "sheet: PLOT C1*C2");
  }
  EXPECT_EQ(mGraphLibraryState().graphCount, count + 1);
  EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(made)));
  char caption[256] = {};
  GetWindowTextA(static_cast<HWND>(made), caption, sizeof caption);
  EXPECT_STREQ(caption, "sheet: PLOT C1*C2");
  EXPECT_FLOAT_EQ(mGraphEntryOf(made)->fAspect, 0.75f);
  // Differing gives -1 when the sizes differ, so 0 means the same size and the same pixels.
  EXPECT_EQ(BufferRender(Driver(static_cast<HWND>(made)).c_str(), 400, 300).Differing(original), 0);

  // A damaged block makes no window.
  HGLOBAL damaged = GlobalOf(Cat({Le32(136), Le32(5000), std::vector<uint8_t>(140, 0)}));
  // The header size is right, but the length says 5000 where only 12 bytes follow the header.
  EXPECT_EQ(mGraphCreateFromClipFmt(damaged), nullptr);
  GlobalFree(damaged);
  EXPECT_EQ(mGraphLibraryState().graphCount, count + 1);
}

TEST_F(GraphStreams, CopyGraphPutsEveryFormatOnTheClipboard) {
  HWND graph = Graph(0.75);
  const std::vector<uint8_t> file = GraphFile(graph);
  ASSERT_EQ(mGraphCopyToClipboard(graph), 1);
  // From here to CloseClipboard the handles belong to the clipboard: the test may read them but
  // must not free them.
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto native = static_cast<HGLOBAL>(GetClipboardData(mGraphNativeClipFormat()));
  ASSERT_NE(native, nullptr);
  const std::vector<uint8_t> bytes = GlobalBytes(native);
  ASSERT_TRUE(mGraphParseNativeBlock(bytes));
  EXPECT_EQ(mGraphParseNativeBlock(bytes)->graphFile.size(), file.size());
  auto pictBlock = static_cast<HGLOBAL>(GetClipboardData(CF_METAFILEPICT));
  ASSERT_NE(pictBlock, nullptr);
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(pictBlock));
  EXPECT_EQ(pict->mm, MM_ANISOTROPIC);
  // Units of 0.01 mm: 101.6 by 76.2 mm, in the ratio 0.75 of the graph.
  EXPECT_EQ(pict->xExt, 10160);
  EXPECT_EQ(pict->yExt, 7620);
  const Pixels played = PlayedPicture(*pict, 400, 300);
  // Unlocked only after the playing, since pict points into the locked block.
  GlobalUnlock(pictBlock);
  EXPECT_EQ(played.Differing(BufferRender(Driver(graph).c_str(), 400, 300)), 0);
  // Windows can make this format from CF_METAFILEPICT, so the check says that a reader gets one,
  // not who supplied it.
  EXPECT_NE(GetClipboardData(CF_ENHMETAFILE), nullptr);
  auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 400);
  EXPECT_EQ(info.bmHeight, 300);
  CloseClipboard();
}

}  // namespace graph_streams_test
