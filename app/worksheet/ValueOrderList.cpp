// The workbook's list of value orders and the locale orders (see ValueOrderList.h).
#include "worksheet/ValueOrderList.h"

#include "worksheet/DateTimePlatform.h"

namespace {

constexpr size_t kFullNameMax = 30;
constexpr size_t kAbbrevDayMax = 6;
constexpr size_t kAbbrevMonthMax = 7;

// A locale text cut to its limit; empty when the locale has none.
std::string LocaleName(INT4 item, INT4 index, size_t limit) {
  char text[128] = {};
  if (!mTimeLocaleText(item, index, text, sizeof text)) return {};
  std::string name = text;
  if (name.size() > limit) name.resize(limit);
  return name;
}

void Join(std::string& order, const std::string& name) {
  if (!order.empty()) order += ',';
  order += name;
}

// The locale's first day of the week as 0 (Monday) to 6 (Sunday); Monday when the
// locale gives nothing usable.
INT4 FirstDayOfWeek() {
  char text[8] = {};
  if (!mTimeLocaleText(kLocaleFirstDayOfWeek, 0, text, sizeof text)) return 0;
  return text[0] >= '0' && text[0] <= '6' ? text[0] - '0' : 0;
}

std::string Days(INT4 item, size_t limit, INT4 first) {
  std::string order;
  for (INT4 i = 0; i < 7; ++i) Join(order, LocaleName(item, (first + i) % 7 + 1, limit));
  return order;
}

std::string Months(INT4 item, size_t limit) {
  std::string order;
  for (INT4 month = 1; month <= 12; ++month) Join(order, LocaleName(item, month, limit));
  if (std::string thirteenth = LocaleName(item, 13, limit); !thirteenth.empty()) Join(order, thirteenth);
  return order;
}

}  // namespace

ValueOrderList::ValueOrderList() { mAddLocaleValueOrders(this); }

bool ValueOrderList::contains(std::string_view text) const {
  for (const std::string& entry : entries_)
    if (entry == text) return true;
  return false;
}

void mClearValueOrders(ValueOrderList* list) {
  if (list) list->clear();
}

void mAddLocaleValueOrders(ValueOrderList* list) {
  if (!list) return;
  for (std::string& order : mLocaleValueOrders()) list->append(std::move(order));
}

std::vector<std::string> mLocaleValueOrders() {
  const INT4 first = FirstDayOfWeek();
  return {Days(kLocaleDayName, kFullNameMax, first), Days(kLocaleAbbrevDayName, kAbbrevDayMax, first),
          Months(kLocaleMonthName, kFullNameMax), Months(kLocaleAbbrevMonthName, kAbbrevMonthMax)};
}
