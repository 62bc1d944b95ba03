// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/missing_word_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ScopedEnvironmentVariable;
using ::testing::ElementsAre;

// "ZEBRA", "Apple", the second "apple", "CAFÉ" and "A" differ from an earlier word only in case
// and are dropped, so 9 of the 14 words remain, each in its first spelling, in root order.
TEST(MissingWordSetTest, IgnoresCaseOnlyAndKeepsTheFirstSpelling) {
  MissingWordSet set("root");
  for (const char16_t* word :
       {u"Zebra", u"apple", u"ZEBRA", u"Apple", u"apple", u"café", u"cafe",
        u"CAFÉ", u"straße", u"strasse", u"ａ", u"a", u"A", u"a\u0001"}) {
    set.Add(word);
  }
  // Accents, width, sharp s and control characters are no case.
  EXPECT_THAT(set.Words(),
              ElementsAre(u"a", u"a\u0001", u"ａ", u"apple", u"cafe", u"café",
                          u"strasse", u"straße", u"Zebra"));
}

TEST(MissingWordSetTest, AddTellsWhetherTheWordWasNew) {
  MissingWordSet set("en_US");
  EXPECT_TRUE(set.Add(u"word"));
  // "WORD" matches "word" and is not added, so size stays at two.
  EXPECT_FALSE(set.Add(u"WORD"));
  EXPECT_TRUE(set.Add(u"words"));
  EXPECT_EQ(set.size(), 2u);
  // The copy is empty and keeps nothing of the original's words: "WORD" counts as new there.
  MissingWordSet copy = set.EmptyCopy();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(copy.Add(u"WORD"));
}

TEST(UserCollationLocaleTest, ComesFromTheCollationVariables) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes the user's locale from its settings, not "
                  "from LC_ALL, LC_COLLATE or LANG";
#endif
  // A null value removes the variable. LC_ALL wins when set and not empty, then LC_COLLATE, then
  // LANG. "C", "POSIX" and "C.UTF-8" give "root", even over LC_COLLATE, as the second case shows.
  // The encoding and the modifier are cut off, so "de_DE.UTF-8@euro" gives "de_DE".
  const struct {
    const char* lc_all;
    const char* lc_collate;
    const char* lang;
    const char* locale;
  } cases[] = {
      {nullptr, nullptr, nullptr, "root"},
      {"C", "de_DE.UTF-8", nullptr, "root"},
      {"POSIX", nullptr, nullptr, "root"},
      {"", "sv_SE.UTF-8", "en_US.UTF-8", "sv_SE"},
      {nullptr, nullptr, "de_DE.UTF-8@euro", "de_DE"},
      {"fr_FR", "sv_SE", "en_US", "fr_FR"},
      {"C.UTF-8", nullptr, nullptr, "root"},
  };
  for (const auto& c : cases) {
    auto value = [](const char* text) {
      return text ? std::optional<std::string>(text) : std::nullopt;
    };
    // All three are restored at the end of each pass, so no case inherits the last one's values.
    ScopedEnvironmentVariable all("LC_ALL", value(c.lc_all));
    ScopedEnvironmentVariable collate("LC_COLLATE", value(c.lc_collate));
    ScopedEnvironmentVariable lang("LANG", value(c.lang));
    EXPECT_EQ(platform::UserCollationLocale(), c.locale);
  }
}

TEST(MissingWordSetTest, FollowsTheLocalesAlphabet) {
  // Swedish puts å, ä, ö after z; the root order puts them with a and o.
  MissingWordSet swedish("sv_SE");
  MissingWordSet root("root");
  for (const char16_t* word : {u"öl", u"zebra", u"ost"}) {
    swedish.Add(word);
    root.Add(word);
  }
  EXPECT_THAT(swedish.Words(), ElementsAre(u"ost", u"zebra", u"öl"));
  // Under root order "öl" sorts with o and before "ost".
  EXPECT_THAT(root.Words(), ElementsAre(u"öl", u"ost", u"zebra"));
}

}  // namespace
}  // namespace orvane
