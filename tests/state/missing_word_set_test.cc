#include "state/missing_word_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

namespace orvane {
namespace {

using ::testing::ElementsAre;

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
  EXPECT_FALSE(set.Add(u"WORD"));
  EXPECT_TRUE(set.Add(u"words"));
  EXPECT_EQ(set.size(), 2u);
  MissingWordSet copy = set.EmptyCopy();
  EXPECT_TRUE(copy.empty());
  EXPECT_TRUE(copy.Add(u"WORD"));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserCollationLocaleTest, ComesFromTheCollationVariables) {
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
    ScopedEnv all("LC_ALL", c.lc_all);
    ScopedEnv collate("LC_COLLATE", c.lc_collate);
    ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(UserCollationLocale(), c.locale);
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
  EXPECT_THAT(root.Words(), ElementsAre(u"öl", u"ost", u"zebra"));
}

}  // namespace
}  // namespace orvane
