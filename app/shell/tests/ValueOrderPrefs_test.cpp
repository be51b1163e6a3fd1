// The Value Order preference page over the workbook's list: the four orders built
// from the locale, loading the user's orders after them and saving the whole list.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "worksheet/tests/session_state_test_support.h"
#include "pref_file_test_support.h"
#include "shell/ValueOrderPrefs.h"
#include "worksheet/DateTimePlatform.h"
#include "worksheet/tests/date_time_test_support.h"
#include "worksheet/WorkBook.h"

namespace {

// A locale whose week starts on Wednesday, with names long enough to be cut.
const char* const kDays[] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
const char* const kShortDays[] = {"lun.", "mar.", "mercredi", "jeu.", "ven.", "sam.", "dim."};
const char* const kMonths[] = {"janvier", "fevrier", "mars", "avril", "mai", "juin", "juillet", "aout",
                               "septembre", "octobre", "novembre", "decembre-avec-un-nom-de-trente-cinq"};
const char* const kShortMonths[] = {"janv.", "fevr.", "mars", "avr.", "mai", "juin", "juil.", "aout",
                                    "septembre", "oct.", "nov.", "dec."};

// The four orders this locale gives, written out by hand: the week from Wednesday,
// the abbreviated day "mercredi" cut to 6 characters, the last month name cut to 30,
// the abbreviated "septembre" cut to 7.
const std::vector<std::string> kLocaleOrders = {
    "Mercredi,Jeudi,Vendredi,Samedi,Dimanche,Lundi,Mardi",
    "mercre,jeu.,ven.,sam.,dim.,lun.,mar.",
    "janvier,fevrier,mars,avril,mai,juin,juillet,aout,septembre,octobre,novembre,decembre-avec-un-nom-de-trente",
    "janv.,fevr.,mars,avr.,mai,juin,juil.,aout,septemb,oct.,nov.,dec.",
};

class ValueOrderPrefsTest : public qvxtest::FreshSessionTest {
 protected:
  void SetUp() override {
    platform_.emplace();
    auto& texts = dttest::FakePlatform::locale;
    for (INT4 i = 0; i < 7; ++i) {
      texts[{kLocaleDayName, i + 1}] = kDays[i];
      texts[{kLocaleAbbrevDayName, i + 1}] = kShortDays[i];
    }
    for (INT4 i = 0; i < 12; ++i) {
      texts[{kLocaleMonthName, i + 1}] = kMonths[i];
      texts[{kLocaleAbbrevMonthName, i + 1}] = kShortMonths[i];
    }
    texts[{kLocaleFirstDayOfWeek, 0}] = "2";
  }
  void TearDown() override {
    platform_.reset();  // the system's locale again
    mClearValueOrders(List());
    mAddLocaleValueOrders(List());
  }

  static ValueOrderList* List() { return mGetWorkBook()->valueOrders.get(); }
  static std::vector<std::string> Entries() { return List()->entries(); }
  static std::vector<std::string> With(std::vector<std::string> more) {
    std::vector<std::string> all = kLocaleOrders;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }
  void Load(const std::string& text) {
    ASSERT_NE(file_.Open("[Value Order]\r\n" + text), nullptr);
    ASSERT_EQ(mValueOrderPrefDriverProc(0, file_.store(), nullptr), 1);
  }

  std::optional<dttest::PlatformScope> platform_;
  preftest::PrefFile file_{"qvx_value_order_prefs_test"};
};

TEST_F(ValueOrderPrefsTest, AnEmptyFileGivesExactlyTheFourLocaleOrders) {
  Load("");
  EXPECT_EQ(Entries(), kLocaleOrders);
  // A locale with a thirteenth month ends both month orders with it.
  dttest::FakePlatform::locale[{kLocaleMonthName, 13}] = "treizieme";
  dttest::FakePlatform::locale[{kLocaleAbbrevMonthName, 13}] = "treiz.";
  const std::vector<std::string> orders = mLocaleValueOrders();
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders[2], kLocaleOrders[2] + ",treizieme");
  EXPECT_EQ(orders[3], kLocaleOrders[3] + ",treiz.");
}

TEST_F(ValueOrderPrefsTest, StoredOrdersFollowTheLocaleOrdersOnce) {
  Load("VORDER0=#" + kLocaleOrders[0] + "\r\nVORDER1=#Low,Medium,High\r\nVORDER2=xSmall,Large\r\n"
       "VORDER3=#Low,Medium,High\r\nVORDER4=\r\nVORDER5=#Never\r\n");
  EXPECT_EQ(Entries(), With({"Low,Medium,High", "Small,Large"}));
  // Loading again starts from the locale orders: nothing is doubled.
  mValueOrderPrefDriverProc(0, file_.store(), nullptr);
  EXPECT_EQ(Entries(), With({"Low,Medium,High", "Small,Large"}));
}

TEST_F(ValueOrderPrefsTest, SavingWritesEveryEntryButTheNewOrder) {
  Load("VORDER0=#a,b\r\nVORDER1=#c,d\r\nVORDER2=#e,f\r\n");
  List()->append("NEW ORDER");
  List()->append("g,h");
  ASSERT_NE(file_.Open("[Value Order]\r\nVORDER9=#old\r\n"), nullptr);
  EXPECT_EQ(mValueOrderPrefDriverProc(1, file_.store(), nullptr), 0);
  // Every key is present: the entries in order, the rest (the old one too) empty.
  const std::vector<std::string> stored = With({"a,b", "c,d", "e,f", "g,h"});
  for (size_t i = 0; i < 50; ++i) {
    const std::string key = "VORDER" + std::to_string(i);
    EXPECT_EQ(file_.Value("Value Order", key.c_str()), i < stored.size() ? "#" + stored[i] : "") << key;
  }
  EXPECT_EQ(file_.Section("Value Order").size(), 50u);
}

TEST_F(ValueOrderPrefsTest, OnlyTheFirstFiftyEntriesAreStored) {
  Load("");
  for (int i = 0; i < 50; ++i) List()->append("order" + std::to_string(i));
  ASSERT_NE(file_.Open(""), nullptr);
  mWriteValueOrderPrefs(List(), file_.store());
  EXPECT_EQ(file_.Value("Value Order", "VORDER0"), "#" + kLocaleOrders[0]);
  EXPECT_EQ(file_.Value("Value Order", "VORDER49"), "#order45");
  EXPECT_EQ(file_.Section("Value Order").size(), 50u);
}

TEST_F(ValueOrderPrefsTest, TheOtherOperationsDoNothing) {
  Load("VORDER0=#a,b\r\n");
  List()->append("c,d");
  for (INT4 operation : {2, 3, 4, 5, 6, 7}) EXPECT_EQ(mValueOrderPrefDriverProc(operation, file_.store(), nullptr), 0);
  EXPECT_EQ(Entries(), With({"a,b", "c,d"}));
  EXPECT_EQ(file_.Value("Value Order", "VORDER1"), "(absent)");
}

}  // namespace
