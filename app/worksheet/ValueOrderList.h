// The program's list of value orders, held by the workbook: each entry the values
// of one order joined by commas (no blanks added), compared with case. The list
// always begins with four orders built from the user's locale (the day names, the
// abbreviated day names, the month names and the abbreviated month names); the
// user's own orders follow (the Value Order preference page keeps them).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "qvxtypes.h"

class ValueOrderList {
 public:
  ValueOrderList();  // holds the four locale orders
  ValueOrderList(const ValueOrderList&) = delete;
  ValueOrderList& operator=(const ValueOrderList&) = delete;

  void clear() { entries_.clear(); }
  void append(std::string text) { entries_.push_back(std::move(text)); }
  bool contains(std::string_view text) const;
  const std::vector<std::string>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::string> entries_;
};

// Removes every entry, the locale orders included.
void mClearValueOrders(ValueOrderList* list);
// Appends the four locale orders.
void mAddLocaleValueOrders(ValueOrderList* list);

// The four locale orders of the user's locale, in order: the seven day names from
// the locale's first day of the week round the week, the seven abbreviated day
// names in the same order, the twelve month names and the twelve abbreviated month
// names, each month list followed by a thirteenth name where the locale has one.
// Names are cut to 30 characters (full names), 6 (abbreviated days) and 7
// (abbreviated months).
std::vector<std::string> mLocaleValueOrders();
