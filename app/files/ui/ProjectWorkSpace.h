// The program's workspace with its project save and open: the items of the
// session written into a project file in stacking order, and read back with the
// windows laid out again (see ProjectItems.h).
//
// The save and the open let waiting window messages through between items; when
// the user has pressed Ctrl+Break they ask whether to abort. A save writes the
// items it reached and an index of them; an open that is aborted leaves the items
// not yet read out. A project of more than five worksheets is refused whole.
#pragma once
#include <memory>
#include <vector>

#include "files/store/WorkSpace.h"
#include "files/ui/ProjectItems.h"

class ProjectWorkSpace : public WorkSpace {
 public:
  ProjectWorkSpace();
  INT4 mSaveProject(IStorage* root, INT4 level) override;
  INT4 mOpenProject(IStorage* root) override;
  INT4 iniInt(const char* section, const char* key, INT4 defaultValue) override;
  // The largest number of graph windows the preferences allow (the graph
  // library's answer).
  virtual INT4 maximumGraphs();

 private:
  void BuildSaveItems();
  void BuildGraphDialogItems();
  // Builds the item of one index record (none for a window that does not exist, a
  // graph beyond the maximum or an unknown kind).
  void BuildOpenItem(const WorkSpaceEntry& record, bool& firstWorksheet, INT4& graphsTaken, INT4 graphMaximum);
  // The check of the number of graphs against the maximum: the most graph items
  // the open takes.
  INT4 CheckGraphCount(IStream* index);
  bool AskAbort(const char* question);
  std::vector<std::unique_ptr<WorkSpaceItem>> items_;
};

// The program's workspace object; installs it as the workspace (mSetWorkSpace).
ProjectWorkSpace& mProgramWorkSpace();
// Every graph window marked clean: a project that was just saved or opened holds
// them as they are.
void mMarkGraphsClean();
