// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/guesser.h"

#include <gtest/gtest.h>

#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "guesser/accent.h"
#include "guesser_fixture.h"

namespace orvane {
namespace {

using testing::FakeSpelling;
using testing::MakeTree;

// A small American dictionary holds base words for endings (cat, dog, bus), number words for
// reading digits, and capital letters for spelling out acronyms. It also has parts for compounds
// (git, hub) and near pairs for tricky forms (numb, wick, chang and change, bath and bathe).
// One-letter keys stay capital because MakeTree lowers only longer words.
JsonValue AmericanTree() {
  return MakeTree({
      {u"cat", u"kæt"},
      {u"dog", u"dɔɡ"},
      {u"bus", u"bʌs"},
      {u"want", u"wɔnt"},
      {u"stop", u"stɑp"},
      {u"run", u"rʌn"},
      {u"happy", u"ˈhæpi"},
      {u"kind", u"kaɪnd"},
      {u"color", u"ˈkʌlɚ"},
      {u"do", u"du"},
      {u"redo", u"riˈdu"},
      {u"machine", u"məˈʃin"},
      {u"readable", u"ˈridəbəl"},
      {u"two", u"tu"},
      {u"thousand", u"ˈθaʊzənd"},
      {u"seven", u"ˈsɛvən"},
      {u"nineteen", u"ˌnaɪnˈtin"},
      {u"ninety", u"ˈnaɪnti"},
      {u"twenty", u"ˈtwɛnti"},
      {u"second", u"ˈsɛkənd"},
      {u"three", u"θri"},
      {u"point", u"pɔɪnt"},
      {u"oh", u"oʊ"},
      {u"eleven", u"ɪˈlɛvən"},
      {u"eight", u"eɪt"},
      {u"G", u"dʒi"},
      {u"P", u"pi"},
      {u"L", u"ɛl"},
      {u"U", u"ju"},
      {u"T", u"ti"},
      {u"F", u"ɛf"},
      {u"X", u"ɛks"},
      {u"W", u"ˈdʌbəlju"},
      {u"D", u"di"},
      {u"git", u"ɡɪt"},
      {u"hub", u"hʌb"},
      {u"numb", u"nʌm"},
      {u"jumped", u"dʒʌmpt"},
      {u"wick", u"wɪk"},
      {u"chang", u"tʃæŋ"},
      {u"change", u"tʃeɪndʒ"},
      {u"go", u"ɡoʊ"},
      {u"car", u"kɑr"},
      {u"bath", u"bæθ"},
      {u"bathe", u"beɪð"},
  });
}

// word is the input to Guess, and guess is the expected transcription. An empty guess means no
// guess at all.
struct Case {
  std::u16string_view word;
  std::u16string_view guess;
};

// Guesses are compared as UTF-8 so that mismatches print readably, and each failure is labelled
// with its word.
void ExpectGuesses(Guesser& guesser, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(guesser.Guess(c.word)), ToUtf8(c.guess)) << ToUtf8(c.word);
  }
}

// With no spelling reading, each guess is built from a known base plus an ending. The expected
// forms show the ending's sound following the base: kæt takes s, dɔɡ takes z, bʌs takes ɪz. A
// doubled consonant (stopped, running) is read once and the base's stress stays. A capitalised
// possessive (Dog's) and the spelling colours still find their base.
TEST(GuesserTest, FormsOfKnownWordsKeepTheBaseAndItsStress) {
  const JsonValue tree = AmericanTree();
  Guesser guesser(tree, Accent::kAmerican, nullptr);
  ExpectGuesses(guesser, {
                             {u"cats", u"kæts"},
                             {u"dogs", u"dɔɡz"},
                             {u"Dog's", u"dɔɡz"},
                             {u"buses", u"ˈbʌsɪz"},
                             {u"wanted", u"ˈwɔntɪd"},
                             {u"stopped", u"stɑpt"},
                             {u"running", u"ˈrʌnɪŋ"},
                             {u"happily", u"ˈhæpəli"},
                             {u"kindness", u"ˈkaɪndnəs"},
                             {u"colours", u"ˈkʌlɚz"},
                             // The prefix sounds as the dictionary's redo.
                             {u"rerun", u"riˈrʌn"},
                             // A base from its inflected form.
                             {u"jump", u"dʒʌmp"},
                         });
}

// Neither intercom nor interactive is in this tree. The expected guesses put a secondary-stressed
// ɪntɚ, as written in international, before the known com or active, which keeps the main stress.
TEST(GuesserTest, PrefixesOfSeveralSyllablesKeepTheirStress) {
  const JsonValue tree = MakeTree({{u"national", u"ˈnæʃənəl"},
                                   {u"international", u"ˌɪntɚˈnæʃənəl"},
                                   {u"net", u"nɛt"},
                                   {u"internet", u"ˈɪntɚˌnɛt"},
                                   {u"com", u"kɑm"},
                                   {u"active", u"ˈæktɪv"}});
  Guesser guesser(tree, Accent::kAmerican, nullptr);
  ExpectGuesses(
      guesser, {{u"intercom", u"ˌɪntɚˈkɑm"}, {u"interactive", u"ˌɪntɚˈæktɪv"}});
}

// The hyphen in machine-readable makes one stress group with the earlier main stress lowered,
// while GitHub keeps its first part primary. Digits are read as number words separated by spaces.
// Runs of capitals are spelled with only the last letter primary, and an s or 's after them adds
// z. X11 splits into a letter and a number.
TEST(GuesserTest, PartsNumbersAndLetters) {
  const JsonValue tree = AmericanTree();
  Guesser guesser(tree, Accent::kAmerican, nullptr);
  ExpectGuesses(guesser, {
                             {u"machine-readable", u"məˌʃinˈridəbəl"},
                             {u"-cat", u"kæt"},
                             {u"GitHub", u"ˈɡɪtˌhʌb"},
                             {u"2007", u"tu ˈθaʊzənd ˈsɛvən"},
                             {u"1990", u"ˌnaɪnˈtin ˈnaɪnti"},
                             {u"22nd", u"ˈtwɛnti ˈsɛkənd"},
                             {u"1990s", u"ˌnaɪnˈtin ˈnaɪntiz"},
                             {u"3.0", u"θri pɔɪnt oʊ"},
                             {u"GPL", u"ˌdʒiˌpiˈɛl"},
                             {u"GPLs", u"ˌdʒiˌpiˈɛlz"},
                             {u"GPL's", u"ˌdʒiˌpiˈɛlz"},
                             {u"X11", u"ˌɛksɪˈlɛvən"},
                             {u"UTF-8", u"ˌjuˌtiˌɛfˈeɪt"},
                             // Without a spelling reading: letters for a
                             // word without vowels, else nothing.
                             {u"pwd", u"ˌpiˌdʌbəljuˈdi"},
                             {u"zlib", u""},
                             {u"22th", u""},
                             {u"", u""},
                             {u"'-", u""},
                         });
}

// These words are chosen so that building a form from the tree misleads. numb plus er drops the b,
// wick plus ed gives t, and both chang and bath are taken in place of change and bathe.
TEST(GuesserTest, SpellingReadingDecidesWhereFormsAreOftenWrong) {
  const JsonValue tree = AmericanTree();
  // Without a spelling reading the forms stand.
  Guesser alone(tree, Accent::kAmerican, nullptr);
  // These expectations record what the tree alone produces, which the spelling reading later
  // overrides.
  ExpectGuesses(alone, {{u"number", u"ˈnʌmɚ"},
                        {u"wicked", u"wɪkt"},
                        {u"changing", u"ˈtʃæŋɪŋ"},
                        {u"bathing", u"ˈbæθɪŋ"}});

  // The fake knows only these words and returns empty for all others. cats gets a reading that
  // differs from the tree's form, so the expectation below shows which source wins.
  FakeSpelling spelling({{u"number", u"ˈnʌmbɚ"},
                         {u"wicked", u"ˈwɪkɪd"},
                         {u"changing", u"ˈtʃeɪndʒɪŋ"},
                         {u"posix", u"ˈpɑsɪks"},
                         {u"zlib", u"ˈzilɪb"},
                         {u"cats", u"kɑts"},
                         {u"bathing", u"ˈbeɪðɪŋ"}});
  // POSIX is asked for as capitals, yet the fake's lower-case key posix supplies its reading, so
  // the word reaches Transcribe lowered. zlib, which got no guess without a spelling reading, now
  // gets one.
  Guesser guesser(tree, Accent::kAmerican, &spelling);
  ExpectGuesses(guesser, {
                             // numb + -er disagrees: the spelling's reading.
                             {u"number", u"ˈnʌmbɚ"},
                             // An -ed of another number of syllables.
                             {u"wicked", u"ˈwɪkɪd"},
                             // The spelling picks among the bases.
                             {u"changing", u"ˈtʃeɪndʒɪŋ"},
                             {u"bathing", u"ˈbeɪðɪŋ"},
                             // A reliable form stands against it.
                             {u"cats", u"kæts"},
                             {u"POSIX", u"ˈpɑsɪks"},
                             {u"zlib", u"ˈzilɪb"},
                         });
}

// Both 65 digits and 65 letters (16 times cats, plus s) get no guess. Since calls stays 0, they
// are refused before the spelling reading is ever asked. 64 digits still get a reading, so the
// length limit falls between 64 and 65 characters.
TEST(GuesserTest, VeryLongWordsGetNoGuess) {
  const JsonValue tree = AmericanTree();
  FakeSpelling spelling({});
  Guesser guesser(tree, Accent::kAmerican, &spelling);
  const std::u16string digits(65, u'7');
  std::u16string cats;
  for (int i = 0; i < 16; ++i) cats += u"cats";
  EXPECT_EQ(guesser.Guess(digits), u"");
  EXPECT_EQ(guesser.Guess(cats + u"s"), u"");
  EXPECT_EQ(spelling.calls, 0);
  EXPECT_NE(guesser.Guess(digits.substr(1)), u"");
}

// Guess keeps its results, including empty ones, until Clear is called.
TEST(GuesserTest, KeepsGuessesUntilCleared) {
  JsonValue tree = AmericanTree();
  FakeSpelling spelling({{u"zlib", u"ˈzilɪb"}});
  Guesser guesser(tree, Accent::kAmerican, &spelling);
  EXPECT_EQ(guesser.Guess(u"zlib"), u"ˈzilɪb");
  // The second guess must not reach the fake again, so the call count stays the same.
  const int calls = spelling.calls;
  EXPECT_EQ(guesser.Guess(u"zlib"), u"ˈzilɪb");
  EXPECT_EQ(spelling.calls, calls);

  // A dictionary entry comes first in Lookup; Guess never gives it.
  EXPECT_EQ(guesser.Lookup(u"cat"), u"kæt");
  // cats is not an entry, so Lookup gives the guessed form kæts.
  EXPECT_EQ(guesser.Lookup(u"cats"), u"kæts");

  EXPECT_EQ(guesser.Guess(u"frobs"), u"");
  // The tree changes after the guesser was built. The guess for frobs stays empty until Clear
  // drops the kept answer, and after that the new entry frob is used.
  PathPut(tree, BuildEntryKey(u"frob"), u"frɑb");
  EXPECT_EQ(guesser.Guess(u"frobs"), u"");  // kept
  guesser.Clear();
  EXPECT_EQ(guesser.Guess(u"frobs"), u"frɑbz");
}

// The plural and past endings take the dictionary's own vowel. Because boxes, wishes, wanted and
// needed are written with ə, foxes and started get əz and əd rather than the ɪz and ɪd that
// AmericanTree gives.
TEST(GuesserTest, EndingsFollowTheDictionarysOwnWords) {
  // A dictionary that writes -es and -ed with ə shows it in its own
  // derived words; the guesses follow.
  const JsonValue tree = MakeTree({{u"box", u"bɑks"},
                                   {u"boxes", u"ˈbɑksəz"},
                                   {u"wish", u"wɪʃ"},
                                   {u"wishes", u"ˈwɪʃəz"},
                                   {u"want", u"wɔnt"},
                                   {u"wanted", u"ˈwɔntəd"},
                                   {u"need", u"nid"},
                                   {u"needed", u"ˈnidəd"},
                                   {u"fox", u"fɑks"},
                                   {u"start", u"stɑrt"}});
  Guesser guesser(tree, Accent::kAmerican, nullptr);
  ExpectGuesses(guesser, {{u"foxes", u"ˈfɑksəz"}, {u"started", u"ˈstɑrtəd"}});
}

// This tree is detected as British, while AmericanTree is detected as American. The British
// guesser says and inside numbers and reads Z as zed. It writes the r of care only before an added
// vowel, and it drops the secondary stress that would follow the main stress in a compound.
TEST(GuesserTest, BritishDictionaryGetsBritishReadings) {
  const JsonValue tree = MakeTree({{u"go", u"ɡəʊ"},
                                   {u"car", u"kɑː"},
                                   {u"hot", u"hɒt"},
                                   {u"dog", u"dɒɡ"},
                                   {u"one", u"wʌn"},
                                   {u"hundred", u"ˈhʌndrəd"},
                                   {u"and", u"ənd"},
                                   {u"five", u"faɪv"},
                                   {u"Z", u"zed"},
                                   {u"X", u"eks"},
                                   {u"care", u"keə"},
                                   {u"hearing", u"ˈhɪərɪŋ"}});
  ASSERT_EQ(DetectAccent(tree), Accent::kBritish);
  EXPECT_EQ(DetectAccent(AmericanTree()), Accent::kAmerican);
  Guesser guesser(tree, Accent::kBritish, nullptr);
  ExpectGuesses(guesser, {{u"105", u"wʌn ˈhʌndrəd ənd faɪv"},
                          {u"XZ", u"ˌeksˈzed"},
                          {u"cars", u"kɑːz"},
                          // The r of the spelling is written before a
                          // vowel only.
                          {u"caring", u"ˈkeərɪŋ"},
                          {u"carer", u"ˈkeərə"},
                          {u"cares", u"keəz"},
                          {u"hear", u"hɪə"},
                          // No secondary stress after the main one.
                          {u"hotdog", u"ˈhɒtdɒɡ"}});
}

}  // namespace
}  // namespace orvane
