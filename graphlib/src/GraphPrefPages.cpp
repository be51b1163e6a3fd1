// The two preference pages of the graph library, exported for the host's
// preference window: event 0 loads the page's fields into the live record (and
// the working copy), 1 saves a committed change (1 when written), 2 commits the
// working copy, 3, 4 and 6 discard it, 5 runs the page's dialog, owned by the
// window the third argument points to; other events give 0. The second argument
// is not used: the pages read and write the host's preference set.
#include "GraphLibraryState.h"
#include "GraphPreferenceDialogs.h"
#include "GraphPreferences.h"
#include "editor/EditorPalettes.h"
#include "qvxgraf.h"

namespace {
INT4 PageProc(GraphPrefPage page, INT4 event, MHWND* owner) {
  GraphPreferenceState& state = mGraphPreferenceState();
  const size_t p = static_cast<size_t>(page);
  const MHANDLE preferences = mGraphLibraryState().host.hPref;
  switch (event) {
    case 0:
      mGraphLoadPreferencePage(preferences, page);
      state.working = state.live;
      mGraphApplyPreferences();
      return 1;
    case 1:
      if (!state.pageToSave[p]) return 0;
      state.pageToSave[p] = false;
      mGraphSavePreferencePage(preferences, page);
      mGENotePrefsChanged();
      return 1;
    case 2:
      state.live = state.working;
      // The editing page stores the palettes' current places when asked to.
      if (page == GraphPrefPage::kEditing && state.paletteLayoutRequest) mGEGetPaletteLayout();
      mGraphApplyPreferences();
      if (state.pageChanged[p]) {
        state.pageChanged[p] = false;
        state.pageToSave[p] = true;
      }
      return 1;
    case 3:
    case 4:
    case 6:
      state.working = state.live;
      state.pageChanged[p] = false;
      return 1;
    case 5:
      return mGraphRunPreferenceDialog(page, owner ? *owner : nullptr);
    default:
      return 0;
  }
}
}  // namespace

INT4 mDLLGraphicsDriverProc(UINT4 event, intptr_t, MHWND* owner) {
  return PageProc(GraphPrefPage::kGraphics, static_cast<INT4>(event), owner);
}
INT4 mDLLGraphEdDriverProc(UINT4 event, intptr_t, MHWND* owner) {
  return PageProc(GraphPrefPage::kEditing, static_cast<INT4>(event), owner);
}
