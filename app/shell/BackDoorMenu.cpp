/*
 * Loads a plug-in library, hangs its popup on the menu bar and carries out what the user picks
 * there. The load fills g_plugin only after the menu is in place, so a failed load leaves the
 * dispatcher nothing to call. Menu identifiers are handed out in sequence, and the dispatcher
 * turns one back into the index the plug-in expects; the plug-in's answer becomes a posted command
 * or generated command text. In the other direction the plug-in calls the program through a table
 * of function pointers, fetched by an exported function or by a window message whose address is
 * checked first.
 */
#include "shell/BackDoorMenu.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "compute/ColumnStorage.h"
#include "compute/VariableAccess.h"
#include "compute/VariableLabels.h"
#include "dataedit/CellEdits.h"
#include "files/ui/NativeWorksheetFiles.h"
#include "files/store/FileStoreServices.h"
#include "shell/ShellFrame.h"
#include "shell/ShellServices.h"
#include "shell/ShellWindowServices.h"
#include "worksheet/CurrentVariables.h"
#include "worksheet/VariableNames.h"

namespace {

// Both sizes include the terminating null: 80 characters for a name, 2048 for a list of entries or
// a command text.
constexpr size_t kNameChars = 81;
constexpr size_t kTextChars = 2049;
constexpr INT4 kCommandSlot = 2;

using InitializeFn = void (*)(HWND);
using GetMainMenuFn = void (*)(char*);
using GetItemCountFn = int (*)();
using GetItemFn = void (*)(int, char*, char*);
using DispatchFn = int (*)(int, int*, char*);

// Filled as a whole by a successful load and emptied as a whole by mFreeBackDoorLibrary. The
// dispatch pointer leads into the module and is valid only while that stays loaded.
struct Plugin {
  HMODULE module = nullptr;
  HWND frame = nullptr;
  DispatchFn dispatch = nullptr;
};

Plugin g_plugin;
// Non-null exactly while the hook is installed; mGuardPostedServiceRequests relies on this.
HHOOK g_postedRequestGuard = nullptr;

// Turns a posted service request into WM_NULL as it leaves the queue. InSendMessage is false for a
// posted message, so mBackDoorServicesRequest could not tell it from a direct call. A request sent
// on the program's own thread does not pass through this hook and still arrives.
LRESULT CALLBACK DropPostedServiceRequest(int code, WPARAM removal, LPARAM message) {
  if (code == HC_ACTION && message) {
    MSG& posted = *reinterpret_cast<MSG*>(message);
    if (posted.message == kBackDoorServicesMessage) {
      posted.message = WM_NULL;
      posted.lParam = 0;
    }
  }
  return CallNextHookEx(g_postedRequestGuard, code, removal, message);
}

// Null when the module has no export of that name, which the caller must check. Nothing verifies
// Fn against the real function, so the aliases above have to match the plug-in's signatures.
template <typename Fn>
Fn Proc(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void Say(const char* text) { mMessageBox(text, kProductName, MB_OK | MB_ICONINFORMATION); }

// Strips spaces only, not tabs: "  Run  " has first = 2 and last = 4 and gives "Run". Text of
// nothing but spaces gives an empty string, which the callers treat as missing.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Builds the popup from the plug-in's items; null after the message of the failure.
HMENU BuildPopup(GetItemCountFn itemCount, GetItemFn getItem) {
  int count = itemCount();
  if (count <= 0) {
    Say("No menu items were specified for Quorvex Backdoor.");
    return nullptr;
  }
  if (count > kBackDoorMaxItems) {
    char text[128];
    snprintf(text, sizeof text, "Maximum number of menu items exceeds %d.  Extra items will be ignored.",
             kBackDoorMaxItems);
    Say(text);
    count = kBackDoorMaxItems;
  }
  const HMENU popup = CreatePopupMenu();
  if (!popup) {
    Say("Unable to create custom menu for Quorvex Backdoor.");
    return nullptr;
  }
  auto fail = [popup](const char* text) -> HMENU {
    Say(text);
    DestroyMenu(popup);  // with every submenu appended to it
    return nullptr;
  };
  std::vector<char> name(kNameChars), subItems(kTextChars);
  // Only entries that can be picked use up an identifier; submenu titles and separators do not. An
  // item "Run" followed by "Tools" with "A;|;B" gives Run the first identifier, A the next and B
  // the one after, and the plug-in later sees them as 0, 1 and 2.
  UINT nextId = kBackDoorFirstCommand;
  for (int index = 0; index < count; ++index) {
    // The buffers serve all the items. Without clearing, an item for which the plug-in writes
    // nothing would show the text of the one before.
    std::fill(name.begin(), name.end(), '\0');
    std::fill(subItems.begin(), subItems.end(), '\0');
    getItem(index, name.data(), subItems.data());
    name.back() = subItems.back() = '\0';  // a plug-in that fills the whole buffer
    const std::string itemName = Trimmed(name.data());
    if (itemName.empty()) return fail("No menu item was specified for Quorvex Backdoor.");
    const std::string entries = Trimmed(subItems.data());
    if (entries.empty()) {
      if (!AppendMenuA(popup, MF_STRING, nextId++, itemName.c_str()))
        return fail("Unable to append custom popup menu for Quorvex Backdoor.");
      continue;
    }
    const HMENU submenu = CreatePopupMenu();
    if (!submenu) return fail("Unable to create custom menu for Quorvex Backdoor.");
    bool appended = true;
    size_t start = 0;
    // Splits at semicolons. For "A;|;B" start goes 0, 2, 4 and then 6, past the length 5, which
    // ends the loop. Empty pieces, as in "A;;B" or after a final semicolon, are skipped.
    while (appended && start <= entries.size()) {
      size_t end = entries.find(';', start);
      if (end == std::string::npos) end = entries.size();
      const std::string entry = Trimmed(std::string_view(entries).substr(start, end - start));
      start = end + 1;
      if (entry.empty()) continue;
      appended = entry == "|" ? AppendMenuA(submenu, MF_SEPARATOR, 0, nullptr)
                              : AppendMenuA(submenu, MF_STRING, nextId++, entry.c_str());
    }
    if (!appended || !AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), itemName.c_str())) {
      // A submenu not yet attached is not reached by the DestroyMenu in fail, so it is destroyed
      // here first.
      DestroyMenu(submenu);
      return fail("Unable to append custom popup menu for Quorvex Backdoor.");
    }
  }
  return popup;
}

// Whether every byte from `address` for `size` bytes is committed memory of this
// process that may be written: no guard page, no read-only or inaccessible page.
bool IsWritableMemory(const void* address, size_t size) {
  const auto start = reinterpret_cast<uintptr_t>(address);
  // The second test catches a range that wraps past the end of the address space.
  if (!address || start + size < start) return false;
  constexpr DWORD kWritable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  // VirtualQuery describes one region of like pages at a time, so the walk goes on region by
  // region. A range from 0x1FF0 of 0x20 bytes whose first region ends at 0x2000 needs a second
  // query there.
  for (uintptr_t at = start; at < start + size;) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT || (info.Protect & kWritable) == 0 || (info.Protect & PAGE_GUARD) != 0)
      return false;
    const uintptr_t regionEnd = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    // Each step must move forward, or the loop would not end.
    if (regionEnd <= at) return false;
    at = regionEnd;
  }
  return true;
}

}  // namespace

// The frame and its main menu must exist by now, as the popup is appended to that menu. The debug
// setting affects only whether a library that cannot be loaded is reported.
INT4 mInitBackDoorMenu() {
  const INT4 debug = mIniGetInt("General", "Debug BackDoor", 0);
  return mLoadBackDoorMenu(mProgramFolderPath("QVXMENU.DLL").c_str(), mShell().frame, mShell().mainMenu, debug);
}

// Returns 1 with the menu in place, otherwise 0 with the library freed and the menu bar unchanged.
// The cursor is restored by a destructor, so each early return gets it back too.
INT4 mLoadBackDoorMenu(const char* path, HWND frame, HMENU bar, INT4 debug) {
  const HCURSOR was = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  struct RestoreCursor {
    HCURSOR cursor;
    ~RestoreCursor() { SetCursor(cursor); }
  } restore{was};

  // By full path only, so that a library of that name planted in the current
  // folder or on the PATH is never the one loaded.
  const HMODULE module = LoadLibraryA(path);
  // A program without the plug-in is an ordinary case and stays silent unless debugging is on.
  if (!module) {
    if (debug != 0) Say("Unable to load necessary library for Quorvex Backdoor.");
    return 0;
  }
  const auto getMainMenu = Proc<GetMainMenuFn>(module, "QVXGetMainMenu");
  const auto itemCount = Proc<GetItemCountFn>(module, "QVXGetMenuItemCount");
  const auto getItem = Proc<GetItemFn>(module, "QVXGetMenuItem");
  const auto dispatch = Proc<DispatchFn>(module, "QVXDispatchCommand");
  const auto initialize = Proc<InitializeFn>(module, "QVXInitializeLibrary");
  // All five functions are required before the first is called, so a partly matching library is
  // never used.
  if (!getMainMenu || !itemCount || !getItem || !dispatch || !initialize) {
    Say("Unable to get procedure address for Quorvex Backdoor function.");
    FreeLibrary(module);
    return 0;
  }
  const HMENU popup = BuildPopup(itemCount, getItem);
  if (!popup) {
    FreeLibrary(module);
    return 0;
  }
  char title[kNameChars] = {0};
  getMainMenu(title);
  title[kNameChars - 1] = '\0';
  const std::string menuTitle = Trimmed(title);
  const char* failure = nullptr;
  if (menuTitle.empty()) {
    failure = "No main menu was specified for Quorvex Backdoor.";
  } else if (!bar || !AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), menuTitle.c_str())) {
    failure = "Unable to insert custom menu for Quorvex Backdoor.";
  }
  if (failure) {
    Say(failure);
    // The popup belongs to the menu bar only once appended; on both failures it is still loose and
    // has to be destroyed here.
    DestroyMenu(popup);
    FreeLibrary(module);
    return 0;
  }
  // Windows does not redraw the bar by itself when its menu changes.
  if (frame) DrawMenuBar(frame);
  // Stored before initialize runs, so a command that the plug-in sets off from there already finds
  // its dispatcher.
  g_plugin = {module, frame, dispatch};
  initialize(frame);
  return 1;
}

// Gives 0 for an identifier outside the plug-in's range or with no plug-in loaded, but also when
// the plug-in itself answers 0; in none of these cases is anything run.
INT4 mDispatchBackDoorCommand(UINT id) {
  if (!g_plugin.dispatch || id < kBackDoorFirstCommand || id > kBackDoorLastCommand) return 0;
  const HWND focus = GetFocus();
  std::vector<char> text(kTextChars, '\0');
  int command = 0;
  const int result = g_plugin.dispatch(static_cast<int>(id - kBackDoorFirstCommand), &command, text.data());
  text.back() = '\0';
  // The plug-in may have shown windows of its own, so the focus goes back to where it was.
  if (focus) SetFocus(focus);
  if (result != 0) {
    // A command number of 1 or more wins over any text. It is posted, not sent, so the frame
    // handles it after this function has returned.
    if (command >= 1) {
      PostMessageA(g_plugin.frame, WM_COMMAND, static_cast<WPARAM>(command), 0);
    } else if (text[0] != '\0') {
      mQueueGeneratedCommand(kCommandSlot, text.data());
    } else {
      Say("No command was specified for Quorvex Backdoor.");
    }
  }
  return result;
}

// Clearing g_plugin makes a second call harmless and later dispatches return 0. The popup itself
// stays in the menu bar.
void mFreeBackDoorLibrary() {
  if (g_plugin.module) FreeLibrary(g_plugin.module);
  g_plugin = {};
}

MBOOL mIsVarDeletable(INT4 kind, INT4 number) {
  return mIsRCInUse(kind, number) && !mIsMacroLocalVar(kind, number) ? MTRUE : MFALSE;
}

// Returns the number of slots filled, or 0 when the request is refused and the table untouched.
// The caller owns the table and must provide room for kBackDoorServiceCount pointers; a null
// address is refused by the memory check.
LRESULT mBackDoorServicesRequest(LPARAM address) {
  // A message sent from another thread may come from another process, whose
  // address means nothing here; one of the program's own thread is a plug-in's
  // call, but its address is still checked before the table is written.
  if (InSendMessage()) return 0;
  void** const table = reinterpret_cast<void**>(address);
  if (!IsWritableMemory(table, kBackDoorServiceCount * sizeof(void*))) return 0;
  mGetBackDoorServices(table);
  return kBackDoorServiceCount;
}

// Repeated calls with the same value do nothing, so a hook handle is never overwritten while in
// use. The hook covers the calling thread alone, so this must be called on the thread that reads
// the window messages.
void mGuardPostedServiceRequests(bool on) {
  if (on && !g_postedRequestGuard) {
    g_postedRequestGuard = SetWindowsHookExA(WH_GETMESSAGE, &DropPostedServiceRequest, nullptr, GetCurrentThreadId());
  } else if (!on && g_postedRequestGuard) {
    UnhookWindowsHookEx(g_postedRequestGuard);
    g_postedRequestGuard = nullptr;
  }
}

// Fills the caller's table without checking its size or access, beyond ignoring null; the message
// route makes that check before calling here.
extern "C" __declspec(dllexport) void mGetBackDoorServices(void** table) {
  if (!table) return;
  // The plug-in calls the slots by position: every one holds its service.
  void* const services[kBackDoorServiceCount] = {
      reinterpret_cast<void*>(&mGetColCellText), reinterpret_cast<void*>(&mGetColCellValue),
      reinterpret_cast<void*>(&mIsVarDeletable), reinterpret_cast<void*>(&mCountVarsInUse),
      reinterpret_cast<void*>(&mGetConstText), reinterpret_cast<void*>(&mGetConstValue),
      reinterpret_cast<void*>(&mGetRCTextWidth), reinterpret_cast<void*>(&mGetRCColCt),
      reinterpret_cast<void*>(&mGetRCMissingCt), reinterpret_cast<void*>(&mGetRCRowCt),
      reinterpret_cast<void*>(&mGetRCNameBuf), reinterpret_cast<void*>(&mGetRCNameBufC),
      reinterpret_cast<void*>(&mFindVarByName), reinterpret_cast<void*>(&mIsRCText),
      reinterpret_cast<void*>(&mGetRCMark), reinterpret_cast<void*>(&mIsRCEmpty),
      reinterpret_cast<void*>(&mIsRCInUse), reinterpret_cast<void*>(&mIsRCNamed),
      reinterpret_cast<void*>(&mDERefreshDataExtent), reinterpret_cast<void*>(&mIsValidVariableName),
      reinterpret_cast<void*>(&mNeedsNewWorksheet), reinterpret_cast<void*>(&mCreateDataWindow),
      reinterpret_cast<void*>(&mBringMainWindowToTop)};
  // The order of the list is the interface. The table carries no names or types, so moving or
  // inserting an entry would make an existing plug-in call the wrong function.
  std::memcpy(table, services, sizeof services);
}
