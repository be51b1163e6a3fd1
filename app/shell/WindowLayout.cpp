// The Window Layout page's record, its handler, the toolbar and status-bar switches
// and the planning of a window's placement (see WindowLayout.h). Placing and saving
// windows is WindowLayout_w.cpp; the dialog WindowLayoutDialog_w.cpp.
#include "shell/WindowLayout.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "shell/ShellWindowServices.h"

namespace {

constexpr INT4 kAbsent = 32767;

struct KindDefaults {
  const char* section;
  POINT position;
  SIZE size;
  POINT minimised;
  POINT maximised;
  const char* minimisedKey;  // the default of "Minimized"; null: not read
  const char* maximisedKey;  // the default of "Maximized"
};

// The defaults of a kind in an MDI client of W by H (halves rounded down).
KindDefaults Defaults(INT4 kind, INT4 W, INT4 H) {
  const INT4 half = H / 2;
  switch (kind) {
    case kLayoutFrame: return {"Frame", {0, 0}, {630, 420}, {-1, -1}, {-4, -4}, nullptr, "Yes"};
    case kLayoutHistory: return {"History", {W - 204, -1}, {205, half}, {-1, -1}, {0, 0}, "Yes", "No"};
    case kLayoutInfo: return {"Info", {W - 343, half - 2}, {344, H + 3 - half}, {-1, -1}, {0, 0}, "Yes", "No"};
    case kLayoutData: return {"Data", {-1, half - 2}, {W + 2, H + 3 - half}, {-1, -1}, {0, 0}, "No", "No"};
    default: return {"Session", {-1, -1}, {W + 2, half}, {-1, -1}, {-2, -21}, "No", "No"};
  }
}

// "Yes" exactly, compared with case.
bool ReadsYes(const char* section, const char* key, const char* defaultValue) {
  char value[8] = {};
  mIniGetString(section, key, defaultValue, value, static_cast<INT4>(sizeof value));
  return std::strcmp(value, "Yes") == 0;
}

void Override(INT4& field, INT4 value) {
  if (value != kAbsent) field = value;
}

}  // namespace

WindowLayoutState& mWindowLayoutState() {
  static WindowLayoutState state;
  return state;
}

WindowLayoutPrefs& mWindowLayoutApplied() { return mWindowLayoutState().applied; }
WindowLayoutPrefs& mWindowLayoutEdited() { return mWindowLayoutState().edited; }
bool mWindowLayoutChanged() { return mWindowLayoutState().changed; }
void mSetWindowLayoutChanged(bool changed) { mWindowLayoutState().changed = changed; }

INT4 mWindowLayoutPrefDriverProc(INT4 operation, MHANDLE, PrefDialogBlock* block) {
  switch (operation) {
    case 0: mWindowLayoutState().edited = mWindowLayoutState().applied; return 1;
    case 1: mSaveWindowLayout(); return 1;
    case 2:
      mWindowLayoutState().applied = mWindowLayoutState().edited;
      mWindowLayoutState().changed = false;
      return 1;
    case 3:
    case 4:
    case 6:
      mWindowLayoutState().edited = mWindowLayoutState().applied;
      mWindowLayoutState().changed = false;
      return 1;
    case 5: return mRunWindowLayoutDialog(block ? block->owner : nullptr);
    default: return 1;
  }
}

INT4 mPrefGetCommCtrl(const char* key) {
  char value[4] = {};  // at most three characters
  mIniGetString("CommCtrl", key, "Yes", value, static_cast<INT4>(sizeof value));
  const bool toolbar = std::strcmp(key, "Toolbar") == 0;
  INT4 WindowLayoutPrefs::*flag = toolbar ? &WindowLayoutPrefs::toolbarShown : &WindowLayoutPrefs::statusBarShown;
  if (std::strcmp(value, "Yes") == 0) {
    mWindowLayoutState().edited.*flag = 1;
    return 1;
  }
  mWindowLayoutState().edited.*flag = 0;
  mWindowLayoutState().applied.*flag = 0;
  return 0;
}

PlannedPlacement mPlanWindowPlacement(const PlacementContext& c) {
  const KindDefaults d = Defaults(c.kind, c.clientWidth, c.clientHeight);
  const bool frame = c.kind == kLayoutFrame;
  const bool data = c.kind == kLayoutData;
  PlannedPlacement plan;
  plan.showCommand = frame ? static_cast<UINT>(c.startShow) : SW_SHOWNORMAL;
  if (!data || c.firstData) {
    if (d.minimisedKey && ReadsYes(d.section, "Minimized", d.minimisedKey)) plan.showCommand = SW_SHOWMINNOACTIVE;
    if (ReadsYes(d.section, "Maximized", d.maximisedKey) && c.startShow != SW_SHOWMINIMIZED &&
        c.startShow != SW_SHOWMINNOACTIVE)
      plan.showCommand = SW_SHOWMAXIMIZED;
  }
  INT4 x = d.position.x, y = d.position.y, width = d.size.cx, height = d.size.cy;
  Override(x, mIniGetInt(d.section, "Normal Position X", kAbsent));
  Override(y, mIniGetInt(d.section, "Normal Position Y", kAbsent));
  Override(width, mIniGetInt(d.section, "Normal Size X", kAbsent));
  Override(height, mIniGetInt(d.section, "Normal Size Y", kAbsent));
  const INT4 minX = mIniGetInt(d.section, "Minimized Position X", kAbsent);
  const INT4 minY = mIniGetInt(d.section, "Minimized Position Y", kAbsent);
  plan.minimised = d.minimised;
  // An icon position is taken only whole and on the screen's side of the origin.
  if (minX >= 0 && minX < kAbsent && minY >= 0 && minY < kAbsent) plan.minimised = {minX, minY};
  INT4 maxX = d.maximised.x, maxY = d.maximised.y;
  Override(maxX, mIniGetInt(d.section, "Maximized Position X", kAbsent));
  Override(maxY, mIniGetInt(d.section, "Maximized Position Y", kAbsent));
  plan.maximised = {maxX, maxY};
  const bool several = data && c.worksheets > 1;
  if (frame || several) plan.minimised = {-1, -1};
  if (several && c.hasPrevious) {
    // Cascaded 20 units from the previous worksheet's window (less its border),
    // moved back until a trial size of at most 300 by 100 fits the client.
    const INT4 trialWidth = std::min<INT4>(width, 300), trialHeight = std::min<INT4>(height, 100);
    x = std::min<INT4>(c.previous.left - 1 + 20, c.clientWidth - trialWidth);
    y = std::min<INT4>(c.previous.top - 1 + 20, c.clientHeight - trialHeight);
  }
  plan.normal = {x, y, x + width, y + height};
  if (c.printMode) plan.showCommand = SW_HIDE;
  return plan;
}

const char* mZOrderClassName(const char* windowClass) {
  for (const char* name : {"Info", "History", "TerClass", "Dedit"})
    if (windowClass && std::strcmp(windowClass, name) == 0) return name;
  return nullptr;
}
