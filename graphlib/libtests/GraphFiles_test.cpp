// Graph files and Save Graph As: a graph saved and opened again, damaged files
// refused, failed writes reported, and every picture type written and decoded.
#include <windows.h>
#include <wincodec.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GraphFileTypes.h"
#include "GraphLibraryState.h"
#include "GraphTestHost.h"
#include "decoded_image.h"

// The host's brushing, as the library calls it around a graph write.
std::vector<std::string> g_filesBrushingCalls;
extern "C" __declspec(dllexport) void mTempRemoveBrushingHandles(INT4 flag) {
  g_filesBrushingCalls.push_back("handles " + std::to_string(flag));
}
extern "C" __declspec(dllexport) void mTempRemoveBrushingPoints(INT4 flag) {
  g_filesBrushingCalls.push_back("points " + std::to_string(flag));
}

namespace graph_files_test {

using namespace graphtest;

std::string TempFolder() {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  std::string path = std::string(folder) + "qvxgraf_files_test\\";
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}

std::vector<char> Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& file) { return GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Width and height of an image file as the imaging component decodes it.
SIZE DecodedSize(const std::string& file) {
  SIZE size{0, 0};
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return size;
  const std::wstring wide(file.begin(), file.end());
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  UINT w = 0, h = 0;
  if (SUCCEEDED(factory->CreateDecoderFromFilename(wide.c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&w, &h)))
    size = {static_cast<LONG>(w), static_cast<LONG>(h)};
  if (frame) frame->Release();
  if (decoder) decoder->Release();
  factory->Release();
  return size;
}

// The box of the dark pixels in rows y0..y1 of a picture.
template <typename Picture>
RECT InkIn(const Picture& p, int y0, int y1) {
  return imagetest::InkBox(static_cast<int>(p.width), static_cast<int>(p.height), y0, y1,
                           [&p](int x, int y) { return p.At(x, y); });
}

int MdiChildren(HWND client) {
  int n = 0;
  for (HWND w = GetWindow(client, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++n;
  return n;
}

class GraphFiles : public GraphHost {
 protected:
  void SetUp() override {
    GraphHost::SetUp();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    mSetGraphPrompts(&prompts_);
    folder_ = TempFolder();
  }
  void TearDown() override {
    mSetGraphPrompts(nullptr);
    GraphHost::TearDown();
  }
  ScriptedPrompts prompts_;
  std::string folder_;
};

TEST_F(GraphFiles, SavedAndOpenedAgainTheGraphIsTheSame) {
  HWND graph = Graph(0.75);
  GRAPHWIN* entry = mGraphEntryOf(graph);
  entry->bDirty = 1;
  const std::string first = folder_ + "same1.qxg", second = folder_ + "same2.qxg";
  ASSERT_EQ(mSaveGraphFile(graph, first.c_str()), 1);
  EXPECT_EQ(entry->bDirty, 0) << "saved: no longer dirty";
  const Pixels original = BufferRender(Driver(graph).c_str(), 400, 300);

  MHWND opened = nullptr;
  ASSERT_EQ(mOpenGraphFile(&opened, first.c_str()), 1);
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, graph);
  EXPECT_TRUE(IsWindowVisible(static_cast<HWND>(opened)));
  char caption[MAX_PATH] = {};
  GetWindowTextA(static_cast<HWND>(opened), caption, sizeof caption);
  EXPECT_EQ(std::string(caption), first);
  EXPECT_FLOAT_EQ(mGraphEntryOf(opened)->fAspect, 0.75f);
  EXPECT_EQ(mGraphEntryOf(opened)->bDirty, 0);
  EXPECT_EQ(BufferRender(Driver(static_cast<HWND>(opened)).c_str(), 400, 300).Differing(original), 0);
  mDLUpdateDisplay();
  Pump();
  EXPECT_EQ(ScreenPixels(Container(static_cast<HWND>(opened))).Differing(original), 0);
  // The file of the opened graph is the file it came from.
  ASSERT_EQ(mSaveGraphFile(opened, second.c_str()), 1);
  EXPECT_EQ(Bytes(first), Bytes(second));
  EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(GraphFiles, TheBrushingMarksLeaveTheGraphWhileItIsWrittenAndComeBack) {
  HWND graph = Graph(0.75);
  g_filesBrushingCalls.clear();
  ASSERT_EQ(mSaveGraphFile(graph, (folder_ + "brushed.qxg").c_str()), 1);
  EXPECT_EQ(g_filesBrushingCalls, (std::vector<std::string>{"handles 1", "points 1", "handles 0", "points 0"}));
}

TEST_F(GraphFiles, ADamagedOrForeignFileIsRefusedAndLeavesNoWindow) {
  HWND graph = Graph(0.75);
  const std::string good = folder_ + "good.qxg";
  ASSERT_EQ(mSaveGraphFile(graph, good.c_str()), 1);
  const std::vector<char> bytes = Bytes(good);
  ASSERT_GT(bytes.size(), 64u);
  struct Case {
    const char* name;
    std::vector<char> content;
    bool create;
  } cases[] = {
      {"missing.qxg", {}, false},
      {"empty.qxg", {}, true},
      {"half.qxg", std::vector<char>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)), true},
      {"text.qxg", std::vector<char>({'n', 'o', 't', ' ', 'a', ' ', 'g', 'r', 'a', 'p', 'h', '\n'}), true},
  };
  const int children = MdiChildren(client_);
  const INT4 count = mGraphLibraryState().graphCount;
  for (const Case& c : cases) {
    const std::string file = folder_ + c.name;
    DeleteFileA(file.c_str());
    if (c.create) Write(file, c.content);
    prompts_.messages.clear();
    MHWND opened = reinterpret_cast<MHWND>(1);
    EXPECT_EQ(mOpenGraphFile(&opened, file.c_str()), 0) << c.name;
    EXPECT_EQ(opened, nullptr) << c.name;
    ASSERT_EQ(prompts_.messages.size(), 1u) << c.name;
    EXPECT_EQ(prompts_.messages[0],
              "Unable to open graph. The file may be corrupted or may not be a Quorvex graphics file.");
    EXPECT_EQ(mGraphLibraryState().graphCount, count) << c.name;
    EXPECT_EQ(MdiChildren(client_), children) << c.name;
    EXPECT_EQ(mDLShowExistenceOf("/Temp", "self"), 0) << c.name;
  }
}

TEST_F(GraphFiles, AFailedWriteIsReportedAndTheGraphStaysDirty) {
  HWND graph = Graph(1);
  GRAPHWIN* entry = mGraphEntryOf(graph);
  entry->bDirty = 1;
  const std::string nowhere = folder_ + "no such folder\\graph.qxg";
  EXPECT_EQ(mSaveGraphFile(graph, nowhere.c_str()), 0);
  ASSERT_EQ(prompts_.messages.size(), 1u);
  EXPECT_EQ(prompts_.messages[0], "Unable to finish saving graph. The disk may be full.");
  EXPECT_EQ(entry->bDirty, 1);
  EXPECT_FALSE(Exists(nowhere));
}

TEST_F(GraphFiles, SaveGraphAsWritesEveryTypeUnderItsExtension) {
  HWND graph = Graph(0.75);
  mGraphMakeCurrent(graph);
  struct Case {
    INT4 type;
    const char* given;
    const char* written;
  } cases[] = {
      {1, "plain", "plain.qxg"},     {2, "graph", "graph.jpg"},   {2, "graph.old", "graph.old"},
      {3, "bw", "bw.png"},           {4, "colour", "colour.png"}, {5, "high", "high.png"},
      {6, "bw", "bw.tif"},           {7, "colour", "colour.tif"}, {8, "bw", "bw.bmp"},
      {9, "colour", "colour.bmp"},   {10, "high", "high.bmp"},
  };
  for (const Case& c : cases) {
    const std::string written = folder_ + c.written;
    DeleteFileA(written.c_str());
    prompts_.saveName = folder_ + c.given;
    prompts_.saveType = c.type;
    char buffer[200] = {};
    const INT4 result = mGetSaveGraphFileName(graph, buffer, sizeof buffer, "Save Graph As");
    if (c.type == 1) {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(std::string(buffer), written);
      continue;
    }
    EXPECT_EQ(result, 0) << "an image is written by the dialog itself";
    ASSERT_TRUE(Exists(written)) << c.written;
    const SIZE size = DecodedSize(written);
    EXPECT_EQ(size.cx, 400) << c.written;
    EXPECT_EQ(size.cy, 300) << c.written;
  }
  EXPECT_TRUE(prompts_.messages.empty());
  // Cancelled: nothing is chosen.
  prompts_.cancel = true;
  char buffer[200] = "junk";
  EXPECT_EQ(mGetSaveGraphFileName(graph, buffer, sizeof buffer, "Save Graph As"), 0);
}

TEST_F(GraphFiles, TheSaveDialogsTypesAndTheirDepths) {
  EXPECT_EQ(mGraphSaveFilter().substr(0, 28), std::string("Quorvex Graph (*.QXG)\0*.qxg\0", 28));
  EXPECT_EQ(mGraphFileType(0), nullptr);
  EXPECT_EQ(mGraphFileType(11), nullptr);
  struct Case {
    INT4 colors;
    INT4 png, bmp;
  } cases[] = {{2, 4, 4},         {16, 4, 4},         {17, 8, 8},          {256, 8, 8},
               {257, 24, 16},     {65536, 24, 16},    {65537, 24, 24},     {16777216, 24, 24},
               {16777217, 24, 32}};
  for (const Case& c : cases) {
    EXPECT_EQ(mGraphTypeBits(5, c.colors), c.png) << c.colors;
    EXPECT_EQ(mGraphTypeBits(10, c.colors), c.bmp) << c.colors;
    EXPECT_EQ(mGraphTypeBits(2, c.colors), 24);
    EXPECT_EQ(mGraphTypeBits(3, c.colors), 1);
  }
  EXPECT_EQ(mGraphNameWithExtension("C:\\my.dir\\graph", 4), "C:\\my.dir\\graph.png");
  EXPECT_EQ(mGraphNameWithExtension("graph.old", 2), "graph.old");
}

// A safety net for the warm-up test: should the dialog stay up, the timer
// cancels it, so that the test fails instead of waiting for a click.
bool g_dialogCancelledByTimer = false;
void CALLBACK CancelStrayDialog(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (HWND dialog = GetActiveWindow()) {
    g_dialogCancelledByTimer = true;
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

TEST_F(GraphFiles, TheWarmUpEndsTheNextSaveDialogAtOnceAndAUsersSaveClearsIt) {
  GraphLibraryState& state = mGraphLibraryState();
  // Cleared when graphics started: this Windows is not version 4.
  EXPECT_FALSE(state.fileDialogWarmUp);

  // Set, the real save dialog ends by itself, as cancelled, and clears the flag.
  state.fileDialogWarmUp = true;
  mSetGraphPrompts(nullptr);
  g_dialogCancelledByTimer = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10000, &CancelStrayDialog);
  std::string name;
  INT4 type = 0;
  EXPECT_FALSE(mGraphPrompts().saveGraphFileName(nullptr, "Save Graph As", name, type));
  KillTimer(nullptr, timer);
  EXPECT_FALSE(g_dialogCancelledByTimer);
  EXPECT_FALSE(state.fileDialogWarmUp);
  mSetGraphPrompts(&prompts_);

  // A user's Save Graph As (command 1015) clears it before the dialog opens.
  HWND graph = Graph(0.75);
  state.fileDialogWarmUp = true;
  prompts_.cancel = true;
  SendMessageA(graph, WM_COMMAND, 1015, 0);
  EXPECT_FALSE(state.fileDialogWarmUp);
}

// A graph as the graph engine draws one: its data in a window of its own (the
// data region, which clips what is drawn in it), then its title above and its
// footnote below, outside that window. Every image type of Save Graph As shows
// the title and the footnote where the graph window shows them: the dark pixels of
// the top and the bottom band of each decoded image lie in the box they take in
// the window, to a pixel or two (the image's depth and JPEG's blur aside).
TEST_F(GraphFiles, EveryImageTypeShowsTheTitleAndTheFootnoteAsTheWindowDoes) {
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", nullptr);  // the Windows faces, as the program draws
  const double width = 1, height = 0.75;
  INT4 flag = 0;
  HM_CREATE_GRAPH_WINDOW(&width, &height, &flag);
  ASSERT_EQ(flag, 1);
  HWND graph = static_cast<HWND>(mGraphWindowState().building);
  mDLOpenSegment("?Picture");
  mDLSetColor("windows=white, text=black");
  mDLSetTextFont("name = arial, size = 0.06 sru");
  mDLOpenSegment("Data");
  mDLSetWindow(-0.6, 0.6, -0.6, 0.6);
  mDLSetColor("faces=red, lines=blue");
  const float data[] = {-0.8f, -0.8f, 0, 0.8f, -0.8f, 0, 0.8f, 0.8f, 0, -0.8f, 0.8f, 0};
  mDLInsertPolygon(4, data);
  mDLInsertText(-0.5, 0, 0, "data text");
  mDLCloseSegment();
  mDLOpenSegment("Title");
  mDLInsertText(-0.3, 0.85, 0, "Saved graph");
  mDLCloseSegment();
  mDLOpenSegment("Footnote");
  mDLInsertText(-0.6, -0.9, 0, "A footnote line");
  mDLCloseSegment();
  mDLCloseSegment();
  HM_DONE_CREATING_GRAPH();
  HM_SHOW_GRAPH_WINDOW();
  mDLUpdateDisplay();
  Pump();
  mGraphMakeCurrent(graph);
  const Pixels window = ScreenPixels(Container(graph));
  ASSERT_EQ(window.width, 400);
  // The title in the top sixth of the picture, the footnote in the bottom tenth.
  const int titleRows = window.height / 6, footnoteFrom = window.height * 9 / 10;
  const RECT title = InkIn(window, 0, titleRows), footnote = InkIn(window, footnoteFrom, window.height - 1);
  ASSERT_GT(title.right - title.left, 30) << "the window shows the title";
  ASSERT_GT(footnote.right - footnote.left, 30) << "the window shows the footnote";
  for (INT4 type = 2; type <= 10; ++type) {
    SCOPED_TRACE(mGraphFileType(type)->text);
    const std::string file = folder_ + "titled" + std::to_string(type) + mGraphFileType(type)->extension;
    DeleteFileA(file.c_str());
    prompts_.saveName = file;
    prompts_.saveType = type;
    char buffer[200] = {};
    EXPECT_EQ(mGetSaveGraphFileName(graph, buffer, sizeof buffer, "Save Graph As"), 0);
    const imagetest::Decoded image = imagetest::Decode(file);
    ASSERT_TRUE(image.ok);
    ASSERT_EQ(static_cast<int>(image.width), window.width);
    ASSERT_EQ(static_cast<int>(image.height), window.height);
    const LONG slack = type == 2 ? 3 : 2;
    EXPECT_TRUE(imagetest::BoxesAgree(InkIn(image, 0, titleRows), title, slack)) << "the title";
    EXPECT_TRUE(imagetest::BoxesAgree(InkIn(image, footnoteFrom, window.height - 1), footnote, slack)) << "the footnote";
    // The data region's red square, dark in the black and white types.
    const uint32_t middle = image.At(window.width / 2 - 40, window.height / 2 + 30);
    if (type == 3 || type == 6 || type == 8) {
      EXPECT_EQ(middle, 0u);
    } else {
      EXPECT_GT(middle >> 16, 200u);
      EXPECT_LT((middle >> 8) & 0xFF, 60u);
    }
  }
  EXPECT_TRUE(prompts_.messages.empty());
  SetEnvironmentVariableA("QVXDRAW_TEST_MODE", "1");
}

}  // namespace graph_files_test
