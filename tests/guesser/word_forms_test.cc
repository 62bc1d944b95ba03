// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/word_forms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/utf.h"

namespace orvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Checks how a spelled word is taken apart and built up. FindWordForms proposes bases for a word
// carrying an affix, FindDerivedWords spells the forms made from a base, CamelCaseParts splits at
// case changes, and CompoundSplits offers two-part splits. Bases keeps the UTF-8 bases of the
// forms with one affix, in the order FindWordForms gives them. Each case therefore checks both
// which bases are offered and in what order.
std::vector<std::string> Bases(std::u16string_view word, Affix affix) {
  std::vector<std::string> bases;
  for (const WordForm& form : FindWordForms(word)) {
    if (form.affix == affix) bases.push_back(ToUtf8(form.base));
  }
  return bases;
}

TEST(FindWordFormsTest, OffersTheBasesEnglishSpellingAllows) {
  // Candidates are offered unresolved, the literal cut first where the spelling may have changed:
  // "buses" gives "buse" before "bus", and "libraries" gives "librarie" before "library". An empty
  // list means no form with that affix at all, as for "his", "bonus" and "class".
  const struct {
    std::u16string_view word;
    Affix affix;
    std::vector<std::string> bases;  // in the order offered
  } kCases[] = {
      {u"cats", Affix::kPlural, {"cat"}},
      {u"buses", Affix::kPlural, {"buse", "bus"}},
      {u"libraries", Affix::kPlural, {"librarie", "library"}},
      {u"GPL's", Affix::kPlural, {"GPL"}},
      // Short words and Latin endings are not plurals.
      {u"his", Affix::kPlural, {}},
      {u"bonus", Affix::kPlural, {}},
      {u"class", Affix::kPlural, {}},
      // A dropped e first after one vowel and consonant, none after a
      // cluster, the stem first where both are words in -ng.
      {u"hoped", Affix::kPast, {"hope", "hop"}},
      {u"stopped", Affix::kPast, {"stopp", "stop"}},
      {u"wanted", Affix::kPast, {"want"}},
      {u"copied", Affix::kPast, {"copi", "copy"}},
      {u"leaving", Affix::kIng, {"leave", "leav"}},
      {u"passing", Affix::kIng, {"pass", "pas"}},
      {u"changing", Affix::kIng, {"chang", "change"}},
      {u"dying", Affix::kIng, {"dy", "die"}},
      {u"HAPPILY", Affix::kAdverb, {"HAPPY", "HAPPI"}},
      {u"gently", Affix::kAdverb, {"gentle", "gent"}},
      {u"beautiful", Affix::kFul, {"beauty", "beauti"}},
      {u"colours", Affix::kVariant, {"colors"}},
      {u"organise", Affix::kVariant, {"organize"}},
      {u"centre", Affix::kVariant, {"center"}},
      {u"travelled", Affix::kVariant, {"traveled"}},
  };
  // Uppercase input keeps uppercase bases, as "HAPPILY" gives "HAPPY". The kVariant cases map a
  // British spelling to its American one, as "colours" gives "colors" and "travelled" gives
  // "traveled".
  for (const auto& c : kCases) {
    EXPECT_EQ(Bases(c.word, c.affix), c.bases) << ToUtf8(c.word);
  }
}

TEST(FindWordFormsTest, OffersPrefixesBeforeLongEnoughBases) {
  std::vector<std::string> prefixed;
  // Only kPrefix forms are kept, printed as prefix+base. "unrecorded" must give exactly
  // "un"+"recorded", while "unit" gives none, its rest being too short a base.
  for (const WordForm& form : FindWordForms(u"unrecorded")) {
    if (form.affix == Affix::kPrefix) {
      prefixed.push_back(ToUtf8(form.prefix) + "+" + ToUtf8(form.base));
    }
  }
  EXPECT_THAT(prefixed, ElementsAre("un+recorded"));
  EXPECT_THAT(Bases(u"unit", Affix::kPrefix), ElementsAre());
}

TEST(FindDerivedWordsTest, SpellsTheInflectedForms) {
  std::vector<std::string> hope;
  // The first 11 forms come in a fixed order and are spelled mechanically even where they are no
  // real words, like "hopest" and "hopement". Prefixed forms lie beyond these 11, so they are
  // checked only with Contains.
  for (const DerivedWord& d : FindDerivedWords(u"hope")) {
    hope.push_back(ToUtf8(d.word));
  }
  ASSERT_GE(hope.size(), 11u);
  EXPECT_THAT(
      std::vector<std::string>(hope.begin(), hope.begin() + 11),
      ElementsAre("hopes", "hope's", "hoped", "hoping", "hoper", "hopest",
                  "hopely", "hopeness", "hopeful", "hopeless", "hopement"));
  EXPECT_THAT(hope, Contains("unhope"));
  EXPECT_THAT(hope, Contains("rehope"));
  std::vector<std::string> copy;
  // For "copy" the y turns to i before endings such as -es, -ed and -ness, while "copying" keeps
  // it.
  for (const DerivedWord& d : FindDerivedWords(u"copy")) {
    copy.push_back(ToUtf8(d.word));
  }
  EXPECT_THAT(copy, Contains("copies"));
  EXPECT_THAT(copy, Contains("copied"));
  EXPECT_THAT(copy, Contains("copying"));
  EXPECT_THAT(copy, Contains("copiness"));
  std::vector<std::string> stop;
  // The final consonant of "stop" is doubled for -ed, and no form "stopes" is offered.
  for (const DerivedWord& d : FindDerivedWords(u"stop")) {
    stop.push_back(ToUtf8(d.word));
  }
  EXPECT_THAT(stop, Contains("stopped"));
  EXPECT_THAT(stop, Not(Contains("stopes")));
  // The base "go" is expected to give no derived words at all.
  EXPECT_TRUE(FindDerivedWords(u"go").empty());
}

TEST(CamelCasePartsTest, SplitsWhereTheCaseChanges) {
  const struct {
    std::u16string_view word;
    std::vector<std::u16string> parts;
  } kCases[] = {
      {u"GitHub", {u"Git", u"Hub"}}, {u"OpenSSL", {u"Open", u"SSL"}},
      {u"iPhone", {u"i", u"Phone"}}, {u"SSLContext", {u"SSL", u"Context"}},
      {u"CMake", {u"C", u"Make"}},   {u"Hello", {u"Hello"}},
      {u"HTML", {u"HTML"}},          {u"word", {u"word"}},
  };
  // A run of capitals before a capitalised word splits before its last capital, so "SSLContext"
  // gives "SSL" and "Context". A word capitalised only at its start stays whole, and so does one
  // in all capitals.
  for (const auto& c : kCases) {
    EXPECT_EQ(CamelCaseParts(c.word), c.parts) << ToUtf8(c.word);
  }
}

TEST(CompoundSplitsTest, LongerSecondPartFirst) {
  // The longer second part comes first, so the split at "nam" precedes the split at "name". "zlib"
  // gives no split at all.
  const auto splits = CompoundSplits(u"namespace");
  ASSERT_GE(splits.size(), 2u);
  EXPECT_EQ(splits[0].first, u"nam");
  EXPECT_EQ(splits[1].first, u"name");
  EXPECT_TRUE(CompoundSplits(u"zlib").empty());
}

}  // namespace
}  // namespace orvane
