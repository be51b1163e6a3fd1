// The two-list chooser of the dialogs (see ListWidget.h).
#include <vector>

#include "dialogs/ListWidget.h"

void ListWidget::Init(HWND dialog, INT4 availableId, INT4 chosenId, INT4 forwardSelectedId, INT4 forwardAllId,
                      INT4 backSelectedId, INT4 backAllId) {
  dialog_ = dialog;
  availableId_ = availableId;
  chosenId_ = chosenId;
  forwardSelectedId_ = forwardSelectedId;
  forwardAllId_ = forwardAllId;
  backSelectedId_ = backSelectedId;
  backAllId_ = backAllId;
  availableBox_ = dialog ? GetDlgItem(dialog, availableId) : nullptr;
  chosenBox_ = dialog ? GetDlgItem(dialog, chosenId) : nullptr;
}

MBOOL ListWidget::Fill(INT4 count, ListWidgetItem* items) {
  items_ = items;
  count_ = items ? count : 0;
  if (dialog_ && availableBox_ && chosenBox_) {
    const WPARAM font = reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT));
    SendMessageA(availableBox_, WM_SETFONT, font, FALSE);
    SendMessageA(chosenBox_, WM_SETFONT, font, FALSE);
    valid_ = MTRUE;
  }
  available_ = std::make_unique<ListBoxList>(availableBox_);
  chosen_ = std::make_unique<ListBoxList>(chosenBox_);
  if (!available_->Valid() || !chosen_->Valid()) valid_ = MFALSE;
  Reload();
  UpdateButtons();
  SelectFirstItems();
  return valid_;
}

void ListWidget::Reload() {
  if (!Ready()) return;
  available_->SetRedraw(MFALSE);
  chosen_->SetRedraw(MFALSE);
  available_->Clear();
  chosen_->Clear();
  INT4 inAvailable = 0, inChosen = 0;
  for (INT4 i = 0; i < count_; ++i) {
    if (items_[i].chosen == 1) chosen_->InsertItem(inChosen++, items_[i].text);
    else available_->InsertItem(inAvailable++, items_[i].text);
  }
  UpdateButtons();
  SelectFirstItems();
  available_->SetRedraw(MTRUE);
  chosen_->SetRedraw(MTRUE);
}

void ListWidget::MoveSelectedForward() {
  MoveItems(0);
  UpdateButtons();
}

void ListWidget::MoveSelectedBack() {
  MoveItems(1);
  UpdateButtons();
}

void ListWidget::MoveAllForward() { MoveAll(0); }
void ListWidget::MoveAllBack() { MoveAll(1); }

void ListWidget::Free() {
  available_.reset();
  chosen_.reset();
}

// Each selected item is found in the array by counting the items of the source list
// up to it; it goes into the destination list after as many items as the array holds
// destination items before it, so that both lists keep array order.
void ListWidget::MoveItems(INT4 source) {
  if (!Ready()) return;
  ListBoxList* from = ListOf(source);
  ListBoxList* to = ListOf(1 - source);
  std::vector<INT4> selected;
  if (from->GetSelectionsAlloc(selected) == 0) return;
  INT4 at = 0, sourceSeen = 0, destinationSeen = 0;
  for (const INT4 k : selected) {
    for (;; ++at) {
      if (at >= count_) return;  // the lists no longer match the array: nothing is deleted
      if ((items_[at].chosen == 1 ? 1 : 0) != source) {
        ++destinationSeen;
      } else if (sourceSeen++ == k) {
        break;
      }
    }
    items_[at].chosen = 1 - source;
    to->InsertItem(destinationSeen++, items_[at].text);
    ++at;
  }
  for (auto k = selected.rbegin(); k != selected.rend(); ++k) from->DeleteItem(*k);
}

void ListWidget::MoveAll(INT4 source) {
  if (!Ready()) return;
  ListBoxList* from = ListOf(source);
  available_->SetRedraw(MFALSE);
  chosen_->SetRedraw(MFALSE);
  const INT4 n = from->mGetListItemCt();
  for (INT4 i = 0; i < n; ++i) {
    from->SelectRange(0, 0);
    MoveItems(source);
  }
  UpdateButtons();
  SelectFirstItems();
  available_->SetRedraw(MTRUE);
  chosen_->SetRedraw(MTRUE);
}

// A list left empty loses the focus (from itself or from its buttons) to the other
// list, and the buttons that move items out of it are disabled.
void ListWidget::UpdateButtons() {
  if (!Ready()) return;
  INT4 inChosen = 0;
  for (INT4 i = 0; i < count_; ++i) inChosen += items_[i].chosen == 1 ? 1 : 0;
  const INT4 inAvailable = count_ - inChosen;
  const HWND focus = GetFocus();
  auto item = [this](INT4 id) { return GetDlgItem(dialog_, id); };
  auto focusIsOn = [&](std::initializer_list<INT4> ids) {
    for (const INT4 id : ids) {
      if (focus && focus == item(id)) return true;
    }
    return false;
  };
  if (inChosen == 0 && focusIsOn({chosenId_, backSelectedId_, backAllId_})) SetFocus(availableBox_);
  EnableWindow(item(backSelectedId_), inChosen > 0);
  EnableWindow(item(backAllId_), inChosen > 0);
  if (inAvailable == 0 && focusIsOn({availableId_, forwardSelectedId_, forwardAllId_})) SetFocus(chosenBox_);
  EnableWindow(item(forwardSelectedId_), inAvailable > 0);
  EnableWindow(item(forwardAllId_), inAvailable > 0);
}

void ListWidget::SelectFirstItems() {
  if (!Ready()) return;
  available_->SelectRange(0, 0);
  chosen_->SelectRange(0, 0);
}
