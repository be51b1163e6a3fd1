// The program's answers to the worksheet-making commands (see WorksheetCommandLinks.h):
// the Session window's new-worksheet step and the data editor's last row and
// worksheet naming.
#include "shell/WorksheetCommandLinks.h"

#include "dataedit/DataEditorServices.h"
#include "dataedit/DataWindowServices.h"
#include "datacmd/WorksheetWindowLinks.h"
#include "session/WorksheetReset.h"

namespace {

class ProgramWorksheetWindowLinks final : public WorksheetWindowLinks {
 public:
  INT4 openNewWorksheet() override {
    const INT4 unused = 0;
    return mFOpenNewWorksheet(unused);
  }
  INT4 lastRow() override { return mGetLastRow(); }
  void setCurrentWorksheetName(const char* path, const char* title, MBOOL link) override {
    mSetCurrentWorksheetName(path, title, link);
  }
};
ProgramWorksheetWindowLinks g_links;

}  // namespace

void mInstallWorksheetCommandLinks() { mSetWorksheetWindowLinks(&g_links); }
