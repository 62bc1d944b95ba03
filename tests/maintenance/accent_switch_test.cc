// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/accent_switch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/error.h"
#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "maintenance/fake_window.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FixedTime;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Entries = std::map<std::string, std::string>;

// Checks switching the user's dictionary between the bundled American and British ones.
// SwitchAccent works out which accent the current Dict.dat follows, keeps it as a backup named by
// FixedTime, and writes the other bundle with the entries the user changed or added carried over.
// Tree builds a dictionary tree from word-to-IPA pairs on BuildEntryKey paths, and Lookup reads
// one word back, so results can be compared by word. The fixture gives each test a scratch working
// directory whose share folder holds both bundles.
JsonValue Tree(const Entries& entries) {
  JsonValue tree = JsonValue::Object();
  for (const auto& [word, ipa] : entries) {
    PathPut(tree, BuildEntryKey(ToUtf16(word)), ToUtf16(ipa));
  }
  return tree;
}

std::string Lookup(const JsonValue& tree, const std::string& word) {
  return ToUtf8(PathGet(tree, BuildEntryKey(ToUtf16(word))));
}

const Entries kAmerican = {{"water", "ˈwɔtɚ"},
                           {"hot", "hɑt"},
                           {"dance", "dæns"},
                           {"cat", "kæt"},
                           {"I", "aɪ"}};
const Entries kBritish = {{"water", "ˈwɔːtə"},
                          {"hot", "hɒt"},
                          {"dance", "dɑːns"},
                          {"cat", "kæt"},
                          {"I", "aɪ"}};

// A working directory with a share folder of both bundled dictionaries.
class AccentSwitchTest : public ::testing::Test {
 protected:
  // dir_ is constructed before this body runs, so share and its two files are made inside the
  // scratch directory.
  AccentSwitchTest() {
    std::filesystem::create_directory("share");
    SaveDictionaryFile(Tree(kAmerican), "share/Dict.dat");
    SaveDictionaryFile(Tree(kBritish), "share/Dict-GB.dat");
  }

  // Loads the dictionary the program would start with, to see what a switch left behind.
  std::unique_ptr<JsonValue> Working() { return LoadStartupDictionary(); }

  ScopedWorkingDirectory dir_;
};

TEST_F(AccentSwitchTest, KeepsTheUsersEntriesOnTheOtherAccent) {
  // The user's file is the American bundle with one entry changed and one added, so exactly two
  // entries count as kept.
  Entries user = kAmerican;
  user["dance"] = "dɐns";    // changed
  user["zebra"] = "ˈzibrə";  // added
  SaveDictionaryFile(Tree(user));

  const AccentSwitchOutcome outcome =
      SwitchAccent(DictionaryAccent::kBritish, "share", FixedTime);
  // The current file is recognised as American by its entries.
  EXPECT_EQ(outcome.from, DictionaryAccent::kAmerican);
  EXPECT_EQ(outcome.kept_entries, 2u);
  EXPECT_EQ(outcome.backup.filename(), "2403151430.dat");
  const std::unique_ptr<JsonValue> tree = Working();
  EXPECT_EQ(Lookup(*tree, "water"), "ˈwɔːtə");
  EXPECT_EQ(Lookup(*tree, "hot"), "hɒt");
  // The changed and added entries win over the British bundle, while untouched ones like "water"
  // and "hot" take the British reading.
  EXPECT_EQ(Lookup(*tree, "dance"), "dɐns");
  EXPECT_EQ(Lookup(*tree, "zebra"), "ˈzibrə");
  EXPECT_EQ(Lookup(*tree, "I"), "aɪ");
  // The backup holds the user's file byte for byte.
  EXPECT_EQ(ReadBytes("2403151430.dat"), DictionaryFileBytes(Tree(user)));

  // And back: the British file is recognised, the user's entries stay.
  const AccentSwitchOutcome back =
      SwitchAccent(DictionaryAccent::kAmerican, "share", FixedTime);
  EXPECT_EQ(back.from, DictionaryAccent::kBritish);
  EXPECT_EQ(back.kept_entries, 2u);
  // The second switch falls in the same fixed minute, finds 2403151430.dat taken and uses the
  // counter -2.
  EXPECT_EQ(back.backup.filename(), "2403151430-2.dat");
  // Back on American, the kept entries restore their own values over the American bundle, which
  // yields the user's file exactly.
  EXPECT_EQ(ReadBytes("Dict.dat"), DictionaryFileBytes(Tree(user)));
}

TEST_F(AccentSwitchTest, InfersTheAccentTheFileAgreesWithMost) {
  Entries mostly_british = kBritish;
  // Only "water" takes the American reading. British agrees on four entries ("hot", "dance",
  // "cat", "I") against American's three ("water", "cat", "I"), so the file counts as British.
  mostly_british["water"] = "ˈwɔtɚ";
  EXPECT_EQ(InferAccent(Tree(mostly_british), Tree(kAmerican), Tree(kBritish)),
            DictionaryAccent::kBritish);
  EXPECT_EQ(
      InferAccent(Tree({{"cat", "kæt"}}), Tree(kAmerican), Tree(kBritish)),
      DictionaryAccent::kAmerican)
      << "a tie counts as American";
}

TEST_F(AccentSwitchTest, CarriesEntriesWhateverTheirPath) {
  JsonValue user = Tree({{"hot", "hɑt"}});
  // This path is absent from the base tree and is carried like a word's entry. The count of 1
  // shows it is the only one: "hot" equals the base, so the target keeps its own value.
  PathPut(user, u"notes.first", u"mine");  // not a word's key
  JsonValue target = Tree({{"hot", "hɒt"}});
  EXPECT_EQ(CarryUserEntries(user, Tree(kAmerican), target), 1u);
  EXPECT_EQ(ToUtf8(PathGet(target, u"notes.first")), "mine");
  EXPECT_EQ(Lookup(target, "hot"), "hɒt");
}

TEST_F(AccentSwitchTest, WithoutADictionaryWritesTheBundledOne) {
  // With no Dict.dat there is nothing to keep: no entries are carried and the backup path is
  // empty.
  const AccentSwitchOutcome outcome =
      SwitchAccent(DictionaryAccent::kBritish, "share", FixedTime);
  EXPECT_EQ(outcome.kept_entries, 0u);
  EXPECT_TRUE(outcome.backup.empty());
  EXPECT_EQ(Lookup(*Working(), "water"), "ˈwɔːtə");
}

TEST_F(AccentSwitchTest, ImportsABundledDictionaryWithABackup) {
  SaveDictionaryFile(Tree({{"mine", "maɪn"}}));
  // Importing replaces Dict.dat with the bundled file as it is and keeps the previous file as a
  // backup.
  const std::filesystem::path backup =
      ImportBundledDictionary(DictionaryAccent::kBritish, "share", FixedTime);
  EXPECT_EQ(backup.filename(), "2403151430.dat");
  EXPECT_EQ(ReadBytes("Dict.dat"), ReadBytes("share/Dict-GB.dat"));
}

TEST_F(AccentSwitchTest, AMissingBundledDictionaryChangesNothing) {
  SaveDictionaryFile(Tree(kAmerican));
  const std::string before = ReadBytes("Dict.dat");
  // With the British bundle gone, both calls must fail and leave everything as it was. The error
  // names the missing file, Dict.dat keeps its bytes and no backup appears in the listing.
  std::filesystem::remove("share/Dict-GB.dat");
  try {
    SwitchAccent(DictionaryAccent::kBritish, "share", FixedTime);
    FAIL();
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("Dict-GB.dat"));
  }
  EXPECT_THROW(
      ImportBundledDictionary(DictionaryAccent::kBritish, "share", FixedTime),
      Error);
  EXPECT_EQ(ReadBytes("Dict.dat"), before);
  EXPECT_THAT(Listing(), ElementsAre("Dict.dat", "share"));
}

}  // namespace
}  // namespace orvane
