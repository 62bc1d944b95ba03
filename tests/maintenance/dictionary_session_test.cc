// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/error.h"
#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"
#include "maintenance/entry_editing.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FakeWindow;
using ::orvane::testing::FixedTime;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

// The entries of a dictionary tree as "word=transcription", sorted.
void CollectEntries(const JsonValue& value, std::vector<std::string>& out) {
  for (const JsonMember& member : value.object()) {
    if (member.value().is_object()) {
      CollectEntries(member.value(), out);
    } else {
      out.push_back(ToUtf8(member.name()) + "=" +
                    ToUtf8(member.value().string()));
    }
  }
}

using Entries = std::vector<std::string>;

Entries EntriesOf(const JsonValue& tree) {
  Entries entries;
  CollectEntries(tree, entries);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The entries "Dict.dat" holds.
Entries FileEntries() { return EntriesOf(*LoadStartupDictionary()); }

// What another process does to "Dict.dat" while the session runs: loads it,
// stores the entries and writes it back.
void StoreElsewhere(
    const std::vector<std::pair<std::u16string, std::u16string>>& entries) {
  std::unique_ptr<JsonValue> tree = LoadStartupDictionary();
  for (const auto& [word, transcription] : entries) {
    PathPut(*tree, BuildEntryKey(word), transcription);
  }
  SaveDictionaryFile(*tree);
}

class DictionarySessionTest : public ::orvane::testing::ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    WriteFirstFile();
  }

  // "Dict.dat" as the session finds it at start.
  static void WriteFirstFile() {
    JsonValue tree = JsonValue::Object();
    PathPut(tree, u"_03.c.cat", u"kæt");
    PathPut(tree, u"_03.o.owl", u"aʊl");
    SaveDictionaryFile(tree);
  }

  ScopedWorkingDirectory dir_;
  FakeWindow window_;
  DictionarySession session_;
};

// The session's save after other processes changed the file: what they
// stored stays, the session's own edits are applied on top.
TEST_F(DictionarySessionTest, SaveKeepsWhatOthersStoredAndItsOwnEdits) {
  struct Case {
    const char* name;
    std::function<void()> elsewhere;
    Entries file;
  };
  const Case cases[] = {
      {"nothing changed elsewhere", [] {}, {"cat=kat", "dog=dɒg", "owl=aʊl"}},
      {"another word added",
       [] {
         StoreElsewhere({{u"cow", u"kaʊ"}});
       },
       {"cat=kat", "cow=kaʊ", "dog=dɒg", "owl=aʊl"}},
      {"an entry the session left alone changed",
       [] {
         StoreElsewhere({{u"owl", u"aʊəl"}, {u"I", u"aɪ"}});
       },
       {"I=aɪ", "cat=kat", "dog=dɒg", "owl=aʊəl"}},
      {"the same entry changed: the session's wins",
       [] {
         StoreElsewhere({{u"cat", u"kʰæt"}});
       },
       {"cat=kat", "dog=dɒg", "owl=aʊl"}},
      {"rebuilt without the session's untouched entries",
       [] {
         JsonValue rebuilt = JsonValue::Object();
         PathPut(rebuilt, u"_03.e.elk", u"ɛlk");
         SaveDictionaryFile(rebuilt);
       },
       {"cat=kat", "dog=dɒg", "elk=ɛlk"}},
      {"removed",
       [] { std::filesystem::remove("Dict.dat"); },
       {"cat=kat", "dog=dɒg", "owl=aʊl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFirstFile();
    session_.Load();
    ASSERT_TRUE(AddOrModifyEntry(u"cat", u"kat"));
    ASSERT_TRUE(AddOrModifyEntry(u"dog", u"dɒg"));
    c.elsewhere();
    session_.Save();
    EXPECT_EQ(FileEntries(), c.file);
    EXPECT_EQ(EntriesOf(*Dictionary), c.file);
    EXPECT_EQ(Listing(), std::vector<std::string>{"Dict.dat"});
  }
}

// Two saves with a change elsewhere between them: the second save counts
// its own changes from what the first one wrote.
TEST_F(DictionarySessionTest, EachSaveStartsFromWhatItWrote) {
  session_.Load();
  AddOrModifyEntry(u"cat", u"kat");
  session_.Save();
  StoreElsewhere({{u"cat", u"kʰæt"}});
  AddOrModifyEntry(u"dog", u"dɒg");
  session_.Save();
  EXPECT_EQ(FileEntries(), (Entries{"cat=kʰæt", "dog=dɒg", "owl=aʊl"}));
}

TEST_F(DictionarySessionTest, ADamagedFileElsewhereStopsTheSaveAndKeepsAll) {
  session_.Load();
  AddOrModifyEntry(u"dog", u"dɒg");
  WriteBytes("Dict.dat", "damaged");
  EXPECT_THROW(session_.Save(), Error);
  EXPECT_EQ(ReadBytes("Dict.dat"), "damaged");
  EXPECT_EQ(PathGet(*Dictionary, u"_03.d.dog"), u"dɒg");
  EXPECT_EQ(PathGet(*Dictionary, u"_03.c.cat"), u"kæt");
}

TEST_F(DictionarySessionTest, LoadNamesTheNewestBackupWhenTheFileIsGone) {
  std::filesystem::rename("Dict.dat", "2403151430.dat");
  try {
    session_.Load();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), ::testing::StartsWith("数据文件丢失! "));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("2403151430.dat"));
  }
  EXPECT_EQ(Dictionary, nullptr);
}

// A merge by the session takes in what others stored first, so the merged
// file holds all of it; the previous file is the backup.
TEST_F(DictionarySessionTest, AppDataMergesIntoTheFileAsItIsNow) {
  session_.Load();
  AddOrModifyEntry(u"dog", u"dɒg");
  StoreElsewhere({{u"cow", u"kaʊ"}});
  const std::string others = ReadBytes("Dict.dat");
  WriteBytes("Add.txt", "elk=ɛlk\r\n");
  const ImportOutcome outcome = session_.AppData(window_, window_, FixedTime);
  EXPECT_EQ(outcome.backup, "2403151430.dat");
  EXPECT_EQ(ReadBytes("2403151430.dat"), others);
  EXPECT_EQ(FileEntries(),
            (Entries{"cat=kæt", "cow=kaʊ", "dog=dɒg", "elk=ɛlk", "owl=aʊl"}));
  EXPECT_EQ(FileEntries(), EntriesOf(*Dictionary));
}

// Without other writers, the rebuilt file is replaced at close by the
// dictionary of the run, exactly as the commands do without a session.
TEST_F(DictionarySessionTest, CreateDataThenSaveWritesTheRunsDictionary) {
  session_.Load();
  AddOrModifyEntry(u"dog", u"dɒg");
  WriteBytes("Dict.txt", "elk=ɛlk\r\n");
  session_.CreateData(window_, window_, FixedTime);
  EXPECT_EQ(FileEntries(), Entries{"elk=ɛlk"});
  session_.Save();
  EXPECT_EQ(FileEntries(), (Entries{"cat=kæt", "dog=dɒg", "owl=aʊl"}));
}

// The window dispatches pending events once during an import; a save that
// runs then must not wait for the lock its own session holds.
TEST_F(DictionarySessionTest, AStepInsideAnotherDoesNotWaitForItself) {
  class SavingWindow final : public AnnotationView, public PendingEvents {
   public:
    explicit SavingWindow(DictionarySession& session) : session_(session) {}
    void SetBusyCursor() override {}
    void SetDefaultCursor() override {}
    void ClearEditFields() override {}
    void SetEditFields(std::u16string_view, std::u16string_view) override {}
    void ShowStatus(std::u16string_view) override {}
    void DispatchPending() override { session_.Save(); }

   private:
    DictionarySession& session_;
  };
  session_.Load();
  AddOrModifyEntry(u"dog", u"dɒg");
  WriteBytes("Add.txt", "elk=ɛlk\r\n");
  SavingWindow window(session_);
  session_.AppData(window, window, FixedTime);
  EXPECT_EQ(PathGet(*LoadStartupDictionary(), u"_03.e.elk"), u"ɛlk");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"2403151430.dat", "Add.txt",
                                                 "Dict.dat"}));
}

}  // namespace
}  // namespace orvane
