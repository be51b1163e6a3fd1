// The project file tests' fixture: a work area whose new Data windows are new
// worksheets, with the project workspace installed and an initialisation file that
// turns the notice on adding data off.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compute/WindowServices.h"
#include "compute/tests/work_area_test_support.h"
#include "files/store/CompoundFileSave.h"
#include "files/store/CompoundFiles.h"
#include "files/store/DataFileLibrary.h"
#include "files/store/ProjectIndex.h"
#include "files/store/ProjectQueries.h"
#include "files/store/ProjectSaved.h"
#include "files/store/ProjectServices.h"
#include "files/ui/FileMenuDialogs.h"
#include "files/ui/ProjectFlows.h"
#include "files/ui/ProjectItemRetrieval.h"
#include "files/ui/ProjectItems.h"
#include "files/ui/ProjectSavePrompt.h"
#include "files/ui/ProjectWorkSpace.h"
#include "files/ui/TextFileWindows.h"
#include "files/ui/tests/project_graph_test_support.h"
#include "interp/CommandCycle.h"
#include "interp/SessionServices.h"
#include "interp/SessionStart.h"
#include "interp/SessionSwitches.h"
#include "qvxservice.h"
#include "test_support.h"
#include "worksheet/CurrentWorksheet.h"
#include "worksheet/WorkBook.h"
#include "worksheet/WorksheetData.h"

namespace projectfiles_test {

class ProjectFilesTest : public worktest::WorkAreaTest {
 protected:
  // New Data windows are new worksheets of the fixture; the initialisation file
  // holds the keys of ini_.
  class Windows final : public ProjectWindows {
   public:
    explicit Windows(ProjectFilesTest& test) : test_(test) {}
    MHWND createDataWindow() override { return test_.Open()->handle; }

   private:
    ProjectFilesTest& test_;
  };
  class Ini final : public TextFileWindows {
   public:
    INT4 iniGetInt(const char* section, const char* key, INT4 defaultValue) override {
      return std::string(section) == "General" && std::string(key) == "ShowAddDataMsg" ? 0 : defaultValue;
    }
  };

  void SetUp() override {
    worktest::WorkAreaTest::SetUp();
    mInstallProjectFiles();
    mGetWorkSpace()->mResetWorkSpace();
  }
  void TearDown() override {
    mSetProjectObject(nullptr);
    mSetWorkSpace(nullptr);
    worktest::WorkAreaTest::TearDown();
  }

  // Opens a fresh session's single worksheet in place of every open one.
  void FreshWorkBook() {
    mCSetWorkBookClosing();
    mCDestroyWorkBook();
    Open();
  }

  // The worksheet's title, and its comments naming it.
  static void Named(Worksheet* worksheet, const char* title) {
    worksheet->mSetWorksheetTitle(title);
    worksheet->mSetWorksheetComments((std::string("about ") + title).c_str());
  }

  Windows windows_{*this};
  Ini ini_;
  ServiceOverride<ProjectWindows> useWindows_{mProjectWindows, mSetProjectWindows, windows_};
  ServiceOverride<TextFileWindows> useIni_{mTextFileWindows, mSetTextFileWindows, ini_};
};

}  // namespace projectfiles_test
