// A 3-D graph's lights travel in its graph file: opened while another graph with
// lights of its own is the current one, each new window gets the file's lights
// and the current graph keeps its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "GraphTestHost.h"

namespace open_lights_test {
using graphtest::GraphHost;

// The library's boxes answered by the script for the time of a test.
struct Prompts : graphtest::ScriptedPrompts {
  Prompts() { mSetGraphPrompts(this); }
  ~Prompts() override { mSetGraphPrompts(nullptr); }
  Prompts(const Prompts&) = delete;
  Prompts& operator=(const Prompts&) = delete;
};

class GraphOpenLights : public GraphHost {
 protected:
  static bool HasLights(HWND graph) {
    return mDLShowExistenceOf((Driver(graph) + "/Include/Lights").c_str(), "self") == 1;
  }
  Prompts prompts_;
};

TEST_F(GraphOpenLights, EachOpenedGraphTakesTheFilesLightsAndTheCurrentKeepsItsOwn) {
  // A graph lit as a surface is: a light under "Include/Lights", included by a figure.
  const HWND lit = Graph(0.75);
  mGraphMakeCurrent(lit);
  mDLOpenSegment("?Current");
  mDLOpenSegment("Include/Lights");
  mDLInsertLight(1, 1, 1);
  mDLCloseSegment();
  mDLOpenSegment("Figure1/Surface");
  mDLIncludeSegment((Driver(lit) + "/Include/Lights").c_str());
  mDLCloseSegment();
  mDLCloseSegment();
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string file = std::string(folder) + "qvxgraf_open_lights.qxg";
  ASSERT_EQ(mSaveGraphFile(lit, file.c_str()), 1);
  ASSERT_TRUE(HasLights(lit)) << "the write puts the lights back";

  for (int view = 1; view <= 2; ++view) {
    SCOPED_TRACE(view);
    // Each time the graph made current last has lights of its own.
    MHWND opened = nullptr;
    ASSERT_EQ(mOpenGraphFile(&opened, file.c_str()), 1);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(HasLights(static_cast<HWND>(opened)));
    EXPECT_TRUE(HasLights(lit));
    EXPECT_EQ(mDLShowExistenceOf("?Include Library/quorvex/lights", "self"), 0);
  }
  EXPECT_TRUE(prompts_.messages.empty());
  DeleteFileA(file.c_str());
}

}  // namespace open_lights_test
