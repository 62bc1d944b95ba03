// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_recovery.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/error.h"
#include "dictionary/dictionary.h"
#include "maintenance/fake_window.h"
#include "maintenance/word_list_import.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FixedTime;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedEnvironmentVariable;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

// BundledDictionaryPath takes the share-folder variable only when it is set and non-empty. When it
// is unset or empty, the path falls back to share/orvane beside the program's folder, and the
// "bin/.." step is kept as given rather than resolved.
TEST(BundledDictionaryPathTest, ShareVariableElseBesideTheProgram) {
  struct Case {
    std::optional<std::string> share;
    std::string path;
  };
  const Case cases[] = {
      {std::nullopt, "/opt/orvane/bin/../share/orvane/Dict.dat"},
      {"", "/opt/orvane/bin/../share/orvane/Dict.dat"},
      {"/build/share/orvane", "/build/share/orvane/Dict.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share.value_or("(unset)"));
    // For this iteration the variable holds the case's value, or is unset when the case holds
    // nullopt.
    ScopedEnvironmentVariable share(kShareFolderVariable, c.share);
    EXPECT_EQ(BundledDictionaryPath("/opt/orvane/bin").generic_string(),
              c.path);
  }
}

// Builds the bytes of a dictionary file holding one entry by storing a single "word=transcription"
// line into an empty tree.
std::string DictionaryFileOf(const std::u16string& line) {
  JsonValue tree = JsonValue::Object();
  StoreWordList({line}, tree);
  return DictionaryFileBytes(tree);
}

TEST(StartWithBundledDictionaryTest, KeepsTheDamagedFileAndCopiesTheBundled) {
  ScopedWorkingDirectory dir;
  const std::string bundled = DictionaryFileOf(u"cat=kæt");
  WriteBytes("bundled.dat", bundled);
  // The length 11 is given explicitly because the literal contains zero bytes. Four leading bytes
  // plus "damaged" make 11, and a plain char pointer would stop at the first zero.
  const std::string damaged("\x10\0\0\0damaged", 11);
  WriteBytes("Dict.dat", damaged);

  // The backup name comes from FixedTime as two-digit year, month, day, hour and minute. For
  // 2024-03-15 14:30 that gives "2403151430.dat".
  const std::filesystem::path backup =
      StartWithBundledDictionary("bundled.dat", FixedTime);
  EXPECT_EQ(backup.filename(), "2403151430.dat");
  EXPECT_EQ(ReadBytes(backup), damaged);
  EXPECT_EQ(ReadBytes("Dict.dat"), bundled);
  // The new Dict.dat loads and resolves the bundled entry. The next check shows that the bundled
  // file was copied, not moved.
  EXPECT_EQ(FindTranscription(*LoadStartupDictionary(), u"cat"), u"kæt");
  EXPECT_EQ(ReadBytes("bundled.dat"), bundled);
}

// In each case the error message's beginning tells the cause. Dict.dat stays as it was, and no
// backup file is made.
TEST(StartWithBundledDictionaryTest, AnUnusableBundledFileMovesNothing) {
  struct Case {
    std::string name;
    std::optional<std::string> bundled;
    std::string error_begins;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "Cannot open file"},
      {"damaged", std::string("\x10\0\0\0garbage", 11), "data error"},
      {"empty", "", "Dictionary file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    if (c.bundled) WriteBytes("bundled.dat", *c.bundled);
    WriteBytes("Dict.dat", "damaged");
    try {
      StartWithBundledDictionary("bundled.dat", FixedTime);
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      // rfind with position 0 can only match at the start, so a result of 0 means the message
      // begins with the expected text.
      EXPECT_EQ(std::string(error.what()).rfind(c.error_begins, 0), 0u)
          << error.what();
    }
    EXPECT_EQ(ReadBytes("Dict.dat"), "damaged");
    // Only Dict.dat and, when it was written, bundled.dat are present. For the "missing" case that
    // is 1 file, so no backup was left behind.
    EXPECT_EQ(Listing().size(), c.bundled ? 2u : 1u);
  }
}

}  // namespace
}  // namespace orvane
