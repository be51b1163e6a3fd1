// The Value Order preference page (see ValueOrderPrefs.h).
#include "shell/ValueOrderPrefs.h"

#include <string>

#include "resources/DataPreferenceIds.h"
#include "shell/PreferenceItems.h"
#include "worksheet/WorkBook.h"

namespace {

constexpr UINT4 kSection = IDS_PREF_SECTION_VALUE_ORDER;
constexpr UINT4 kKeys = 50;
// The place-holder entry of the value order dialog, never stored.
constexpr const char* kNewOrder = "NEW ORDER";

}  // namespace

INT4 mValueOrderPrefDriverProc(INT4 operation, MHANDLE store, PrefDialogBlock*) {
  // Fetched for every operation, so even one that does nothing here passes through mGetWorkBook.
  WorkBook* workbook = mGetWorkBook();
  if (!workbook || !workbook->valueOrders) return 0;
  if (operation == 0) return mReadValueOrderPrefs(workbook->valueOrders.get(), store);
  // The save's own result is dropped; the handler answers 0 for it.
  if (operation == 1) mWriteValueOrderPrefs(workbook->valueOrders.get(), store);
  return 0;
}

INT4 mReadValueOrderPrefs(ValueOrderList* list, MHANDLE store) {
  if (!list) return 0;
  mClearValueOrders(list);
  mAddLocaleValueOrders(list);
  for (UINT4 i = 0; i < kKeys; ++i) {
    std::string value;
    // An empty value ends the list. An order with empty text is stored as "#", so it is not
    // mistaken for the end.
    if (!mPrefReadText(store, kSection, IDS_PREF_VORDER_FIRST + i, "", value) || value.empty()) break;
    // The stored "#" goes, whatever the first character is.
    std::string order = value.substr(1);
    // The save writes the locale orders along with the user's, so they come back here and are
    // skipped as duplicates.
    if (!list->contains(order)) list->append(std::move(order));
  }
  return 1;
}

INT4 mWriteValueOrderPrefs(ValueOrderList* list, MHANDLE store) {
  if (!list) return 0;
  // Emptying the keys first removes leftovers of a longer list: when 3 orders replace 5, "VORDER3"
  // and "VORDER4" end up empty and the load stops at "VORDER3".
  for (UINT4 i = 0; i < kKeys; ++i) mPrefWriteText(store, kSection, IDS_PREF_VORDER_FIRST + i, "");
  UINT4 key = 0;
  for (const std::string& order : list->entries()) {
    if (key >= kKeys) break;
    if (order == kNewOrder) continue;
    // The key advances only for entries written, so skipping the place-holder leaves no gap that
    // would end the load early.
    mPrefWriteText(store, kSection, IDS_PREF_VORDER_FIRST + key++, ("#" + order).c_str());
  }
  return 1;
}
