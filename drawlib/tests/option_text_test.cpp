// The option-text splitter that the colour and option-list parsers share, and the
// one table of geometry-type words that the inquiries and graph files share.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geom_names.h"
#include "metafile.h"
#include "option_text.h"

namespace {

using qd::OptionItem;

// One expected item: the text before the top-level '=' (the whole item without
// one) and the value after it, null when there is none.
struct Item {
  const char* head;
  const char* value;
};

TEST(OptionText, SplitsAtTopLevelCommasAndTheFirstTopLevelEquals) {
  struct Case {
    const char* text;
    std::vector<Item> items;
  } cases[] = {
      {"", {}},
      {" , ,", {}},
      {"on", {{"on", nullptr}}},
      {"  no hidden markers  ", {{"no hidden markers", nullptr}}},
      {"a=1,b = 2", {{"a", "1"}, {"b ", " 2"}}},
      {"faces=(r=1 g=0 b=0), edges=red", {{"faces", "(r=1 g=0 b=0)"}, {"edges", "red"}}},
      {"lock=(color=(text,lines)),x", {{"lock", "(color=(text,lines))"}, {"x", nullptr}}},
      {"(a=b)=c", {{"(a=b)", "c"}}},  // the '=' inside the parentheses is not the name's end
      {"a==b", {{"a", "=b"}}},
      {"a=", {{"a", ""}}},
      {"=a", {{"", "a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<std::vector<OptionItem>> got = qd::SplitOptionText(c.text);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), c.items.size());
    for (size_t i = 0; i < c.items.size(); ++i) {
      const OptionItem& g = (*got)[i];
      EXPECT_EQ(g.Head(), c.items[i].head);
      EXPECT_EQ(g.HasValue(), c.items[i].value != nullptr);
      if (c.items[i].value) {
        EXPECT_EQ(g.Value(), c.items[i].value);
      }
    }
  }
}

TEST(OptionText, UnbalancedParenthesesAreRefused) {
  for (const char* text : {"a=(b", "a=b)", "x=((c)", ")("}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(qd::SplitOptionText(text).has_value());
  }
}

TEST(GeomTypeWords, EachTypeHasItsNameAndItsGraphFileWord) {
  struct Case {
    qd::GeomType type;
    const char* name;
    const char* fileName;
  } cases[] = {{qd::GeomType::Marker, "marker", "marker"},
               {qd::GeomType::Line, "line", "line"},
               {qd::GeomType::Text, "text", "text"},
               {qd::GeomType::Polyline, "polyline", "polyline"},
               {qd::GeomType::Polygon, "polygon", "polygon"},
               {qd::GeomType::Ellipse, "ellipse", "ellipse"},
               {qd::GeomType::Mesh, "mesh", "mesh"},
               {qd::GeomType::Light, "distant light", "light"}};
  ASSERT_EQ(qd::AllGeomTypeWords().size(), std::size(cases));
  for (const Case& c : cases) {
    EXPECT_STREQ(qd::GeomTypeName(c.type), c.name);
    EXPECT_STREQ(qd::GraphFileTypeName(c.type), c.fileName);
  }
  EXPECT_STREQ(qd::GeomTypeName(static_cast<qd::GeomType>(200)), "");
  EXPECT_STREQ(qd::GraphFileTypeName(static_cast<qd::GeomType>(200)), "");
}

}  // namespace
