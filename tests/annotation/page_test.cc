#include "annotation/page.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(PageTest, CarriesThePageFileAsItIs) {
  const std::string_view page = PageBytes();
  ASSERT_EQ(page.size(), 817u);
  EXPECT_EQ(page.substr(0, 10), std::string_view("\xEF\xBB\xBF<html>\r"));
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
}

TEST(PageTest, FragmentGoesIntoTheReturnElement) {
  const std::string document = PageWithFragment(u"a <b>é</b>");
  const std::string_view page = PageBytes();
  EXPECT_EQ(document.size(), page.size() + 11);
  EXPECT_NE(document.find("<div id=\"return\">a <b>\xC3\xA9</b></div>\r\n"),
            std::string::npos);
  EXPECT_EQ(document.substr(0, 100), page.substr(0, 100));
  EXPECT_EQ(PageWithFragment(u""), page);
}

}  // namespace
}  // namespace orvane
