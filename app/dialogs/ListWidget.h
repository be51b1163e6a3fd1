// ListWidget: the dialog component of two list boxes, available and chosen, with four
// buttons that move the selected items, or all items, from one list to the other
// ("forward" = from available to chosen).
//
// The dialog owns an array of ListWidgetItem records; the widget shows each item in
// the list its chosen flag names, keeps array order in both lists, and flips the
// flags in place as items move, so that the dialog reads the choice back from its
// own records. ListBoxList is the thin object over one list box; it serves single-
// and multiple-selection list boxes alike. Every operation of an object that could
// not be set up does nothing and answers 0.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "qvxtypes.h"

struct ListWidgetItem {
  char text[40];  // at most 39 characters and a terminator
  INT4 chosen;    // 0: in the available list, 1: in the chosen list
};

class ListBoxList {
 public:
  explicit ListBoxList(HWND listBox);

  MBOOL Valid() const { return valid_; }
  // The number of items; 0 when the list box reports an error.
  INT4 mGetListItemCt() const;
  // Copies at most size selected indices (ascending) into indices and answers their
  // number; without an array, answers how many are selected. A single-selection list
  // box answers its current selection.
  INT4 GetSelections(INT4 size, INT4* indices) const;
  // Every selected index; answers their number.
  INT4 GetSelectionsAlloc(std::vector<INT4>& indices) const;
  // The item's text, cut to fit a buffer of size bytes; answers its length.
  INT4 GetItemText(INT4 index, char* buffer, INT4 size) const;
  // Inserts the text at index and makes it the current item.
  INT4 InsertItem(INT4 index, const char* text);
  // Deletes the item; in a single-selection list box the item now at that index, or
  // the last item, becomes current.
  INT4 DeleteItem(INT4 index);
  // Selects first to last (-1: the last item); a single-selection list box makes
  // first its current item.
  INT4 SelectRange(INT4 first, INT4 last);
  INT4 Clear();
  INT4 SetRedraw(MBOOL on);

 private:
  bool Multiple() const;
  HWND window_;
  MBOOL valid_;
};

class ListWidget {
 public:
  // Looks up the two list boxes of the dialog; no list objects yet.
  void Init(HWND dialog, INT4 availableId, INT4 chosenId, INT4 forwardSelectedId, INT4 forwardAllId,
            INT4 backSelectedId, INT4 backAllId);
  // Binds the caller's items and shows them; answers whether the widget is valid.
  MBOOL Fill(INT4 count, ListWidgetItem* items);
  void Reload();
  void MoveSelectedForward();
  void MoveSelectedBack();
  void MoveAllForward();
  void MoveAllBack();
  void Free();

  MBOOL Valid() const { return valid_; }

 private:
  // Moves the selected items of the list whose items carry flag source.
  void MoveItems(INT4 source);
  void MoveAll(INT4 source);
  void UpdateButtons();
  void SelectFirstItems();
  ListBoxList* ListOf(INT4 flag) const { return flag == 1 ? chosen_.get() : available_.get(); }
  bool Ready() const { return valid_ && available_ && chosen_ && items_; }

  MBOOL valid_ = MFALSE;
  std::unique_ptr<ListBoxList> available_;
  std::unique_ptr<ListBoxList> chosen_;
  ListWidgetItem* items_ = nullptr;
  INT4 count_ = 0;
  HWND dialog_ = nullptr;
  HWND availableBox_ = nullptr;
  HWND chosenBox_ = nullptr;
  INT4 availableId_ = 0;
  INT4 chosenId_ = 0;
  INT4 forwardSelectedId_ = 0;
  INT4 forwardAllId_ = 0;
  INT4 backSelectedId_ = 0;
  INT4 backAllId_ = 0;
};
