// The items of a project: one object per piece of a session that a project file
// carries. A project save builds one item for each window, file and setting and
// asks it to write its contents and then its index record; a project open builds
// one item from each index record, asks it to read its contents, then lays the
// windows out in two steps (every window hidden and minimized first, then each
// placed and activated in the reverse of the index order).
//
// Window items refer to their windows, never own them. No item is made for a window
// that does not exist (no frame).
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "files/store/ProjectIndex.h"
#include "files/ui/ProjectWindows.h"
#include "qvxtypes.h"

class WorkSpace;
class Worksheet;

// The element names a save has used, per container, so that no item overwrites
// another's element: a name already used is made free by raising the number.
class ProjectElementNames {
 public:
  std::string take(const std::string& container, const std::string& text, INT4 number);

 private:
  std::set<std::pair<std::string, std::string>> used_;
};

// Opens "UI" and a stream under it for writing (each opened or created), or both
// read-only.
HRESULT OpenUiStream(IStorage* root, const std::string& name, Held<IStorage>& ui, Held<IStream>& stream);
HRESULT ReadUiStream(IStorage* root, const std::string& name, Held<IStorage>& ui, Held<IStream>& stream);

// The desktop clamp of stored placements: a minimized x or normal left beyond the
// right edge, or a minimized y or normal top beyond the bottom edge, becomes -1.
void mDesktopClamp(ProjectPlacement& placement, INT4 right, INT4 bottom);
// The clamp of a child window's placement against its MDI client (client right
// and bottom, sizing-frame height): positions beyond the client minus (frame + 20)
// become -1; Data, Session, History and Info windows then take 0 for a negative
// position and have right and bottom capped at the client; graph windows keep -1
// and are not capped.
void mChildPlacementClamp(ProjectPlacement& placement, INT4 right, INT4 bottom, INT4 frame, bool graph);

class WorkSpaceItem {
 public:
  explicit WorkSpaceItem(INT4 kind);
  explicit WorkSpaceItem(const WorkSpaceEntry& record);
  virtual ~WorkSpaceItem() = default;
  WorkSpaceItem(const WorkSpaceItem&) = delete;
  WorkSpaceItem& operator=(const WorkSpaceItem&) = delete;

  // Writes the item's contents: 0 lets the save write its index record.
  virtual INT4 Save(IStorage* root, INT4 level);
  // Reads the item's contents: 0 on success.
  virtual INT4 Load(IStorage* root);
  virtual INT4 Prepare() { return 1; }
  virtual INT4 Restore() { return 0; }
  virtual HRESULT WriteEntry(IStream* index) { return mWriteProjectEntry(index, entry); }
  virtual HRESULT ReadEntry(IStream* index) { return mReadProjectEntry(index, entry); }

  WorkSpaceEntry entry;
  WorkSpace* workspace = nullptr;        // for project messages and options
  ProjectElementNames* names = nullptr;  // set by a save
};

// The main window: its title and placement in the index record; nothing stored.
class MainWindowItem : public WorkSpaceItem {
 public:
  explicit MainWindowItem(MHWND window);  // captures title and placement
  MainWindowItem(MHWND window, const WorkSpaceEntry& record);
  INT4 Restore() override;

 private:
  MHWND window_;
};

// An MDI child window.
class ChildWindowItem : public WorkSpaceItem {
 public:
  ChildWindowItem(MHWND window, INT4 position, INT4 kind);
  ChildWindowItem(MHWND window, const WorkSpaceEntry& record);
  INT4 Prepare() override;
  INT4 Restore() override;
  virtual INT4 CapturePlacement();
  virtual INT4 ApplyPlacement();
  MHWND window() const { return window_; }

 protected:
  bool graph_ = false;  // graph windows are clamped as graphs
  MHWND window_;
};

// A worksheet in its Data window, stored under "Worksheets" as a worksheet file's
// storage.
class WorksheetItem : public ChildWindowItem {
 public:
  WorksheetItem(MHWND window, INT4 position);  // captures title and placement
  WorksheetItem(MHWND window, const WorkSpaceEntry& record);
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  INT4 CapturePlacement() override;
  INT4 ApplyPlacement() override;
};

// The Info window: its placement only.
class InfoItem : public ChildWindowItem {
 public:
  using ChildWindowItem::ChildWindowItem;
};

// The Session window: its text block in a stream under "UI" (compressed at the
// project's level by the window itself) and its two switches in
// "UI"/"SessionAttributes".
class SessionItem : public ChildWindowItem {
 public:
  SessionItem(MHWND window, INT4 position);  // captures title and placement
  SessionItem(MHWND window, const WorkSpaceEntry& record) : ChildWindowItem(window, record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  INT4 Restore() override;
  UINT4 commandsOn = 1;      // the command-language switch
  UINT4 outputEditable = 1;  // 0 when the output is read-only
};

// The History window: the text of its edit control in a stream under "UI", as a
// counted text (level 0) or a counted block compressed with its terminating zero.
class HistoryItem : public ChildWindowItem {
 public:
  HistoryItem(MHWND window, INT4 position);  // captures title and placement
  HistoryItem(MHWND window, const WorkSpaceEntry& record) : ChildWindowItem(window, record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
};

// The project description under "UI"/"Description".
class DescriptionItem : public WorkSpaceItem {
 public:
  DescriptionItem();
  DescriptionItem(const char* creator, const char* dates, const char* comments);
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
  std::string creator, dates, comments;
};

// The dialog engine's settings file, copied into "UI"/"Dialogs".
class DialogsItem : public WorkSpaceItem {
 public:
  DialogsItem();
  explicit DialogsItem(const WorkSpaceEntry& record) : WorkSpaceItem(record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
};

// The statistical side's 20 session-state words and 8 K values.
class StateVariablesItem : public WorkSpaceItem {
 public:
  StateVariablesItem();
  explicit StateVariablesItem(const WorkSpaceEntry& record) : WorkSpaceItem(record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
};

// The workbook's worksheet counter.
class GlobalAttributesItem : public WorkSpaceItem {
 public:
  GlobalAttributesItem();
  explicit GlobalAttributesItem(const WorkSpaceEntry& record) : WorkSpaceItem(record) {}
  INT4 Save(IStorage* root, INT4 level) override;
  INT4 Load(IStorage* root) override;
};
