// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/page.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

struct PageCase {
  PageStyle style;
  // The exact byte length of the page, so any change to the page file shows up here.
  size_t size;
  const char* style_marker;  // a rule only this page's styles hold
};

class PageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTest, CarriesThePageFileAsItIs) {
  const std::string_view page = PageBytes(GetParam().style);
  ASSERT_EQ(page.size(), GetParam().size);
  // The page starts with 10 bytes: the 3-byte UTF-8 byte-order mark, "<html>" and a CR.
  EXPECT_EQ(page.substr(0, 10), std::string_view("\xEF\xBB\xBF<html>\r"));
  EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
  EXPECT_NE(page.find(GetParam().style_marker), std::string_view::npos);
}

TEST_P(PageTest, FragmentGoesIntoTheReturnElement) {
  const std::string document =
      PageWithFragment(u"a <b>é</b>", GetParam().style);
  const std::string_view page = PageBytes(GetParam().style);
  // "a <b>é</b>" is 11 bytes in UTF-8 (é takes two), so the fragment is inserted with no other
  // bytes added.
  EXPECT_EQ(document.size(), page.size() + 11);
  EXPECT_NE(document.find("<div id=\"return\">a <b>\xC3\xA9</b></div>\r\n"),
            std::string::npos);
  EXPECT_EQ(document.substr(0, 100), page.substr(0, 100));
  // An empty fragment leaves the page byte for byte as it is.
  EXPECT_EQ(PageWithFragment(u"", GetParam().style), page);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PageTest,
    ::testing::Values(PageCase{PageStyle::kClassic, 564, "text-align: left;"},
                      PageCase{PageStyle::kReadable, 817, "ruby.guess rt"}));

TEST(PageStyleTest, ClassicIsTheDefault) {
  // PageBytes with no argument gives the classic page, and the two styles give different pages.
  EXPECT_EQ(PageBytes(), PageBytes(PageStyle::kClassic));
  EXPECT_NE(PageBytes(PageStyle::kReadable), PageBytes(PageStyle::kClassic));
}

}  // namespace
}  // namespace orvane
