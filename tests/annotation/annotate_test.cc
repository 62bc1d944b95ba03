// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/annotate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "annotation/fake_guesses.h"
#include "common/utf.h"
#include "support/program_state_test.h"

namespace orvane {
namespace {

using ::testing::ElementsAre;

// Records every operation on the window, in order.
class RecordingView final : public AnnotationView {
 public:
  // Each override appends one tag, so a test compares the exact order of the calls.
  void SetBusyCursor() override { log.push_back("busy"); }
  void SetDefaultCursor() override { log.push_back("default"); }
  void ClearEditFields() override { log.push_back("clear"); }
  void SetEditFields(std::u16string_view word,
                     std::u16string_view transcription) override {
    log.push_back("fields " + ToUtf8(word) + "=" + ToUtf8(transcription));
  }
  void ShowStatus(std::u16string_view fragment) override {
    // Throwing here lets a test check that the cursor is restored even when showing the result
    // fails.
    if (fail_to_show) throw std::runtime_error("no element \"return\"");
    log.push_back("show " + ToUtf8(fragment));
  }

  std::vector<std::string> log;
  bool fail_to_show = false;
};

class AnnotateAndShowTest : public testing::ProgramStateTest {
 protected:
  RecordingView view_;
};

// An empty text still clears the fields and shows an empty fragment; no busy cursor is set for it.
TEST_F(AnnotateAndShowTest, EmptyTextEmptiesViewAndFields) {
  UseDictionary({});
  AnnotateAndShow(u"", view_);
  EXPECT_THAT(view_.log, ElementsAre("clear", "show ", "default"));
}

TEST_F(AnnotateAndShowTest, OneFoundWordFillsTheFields) {
  UseDictionary({{u"dog", u"dɒɡ"}});
  // With the log on, each word the dictionary lacks is recorded. Here "my" and "dog's" are
  // recorded, and "dog", although it occurs twice, counts as one found word.
  LogMissingWords();
  AnnotateAndShow(u"my dog's dog", view_);
  EXPECT_THAT(
      view_.log,
      ElementsAre("clear", "fields dog=dɒɡ",
                  "show my <ruby><rb>dog</rb><rp>(</rp><rt>dɒɡ</rt><rp>)</rp>"
                  "</ruby>'s <ruby><rb>dog</rb><rp>(</rp><rt>dɒɡ</rt><rp>)</rp>"
                  "</ruby>",
                  "default"));
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"dog's", u"my"));
}

TEST_F(AnnotateAndShowTest, NoneOrSeveralFoundWordsLeaveTheFieldsEmpty) {
  UseDictionary({{u"dog", u"d"}, {u"dog's", u"z"}});
  // The three texts give two case forms of one word, no found word at all, and two different found
  // words. None of them should fill the fields.
  for (const char16_t* text : {u"Dog dog", u"cat", u"dog's dog"}) {
    view_.log.clear();
    AnnotateAndShow(text, view_);
    // Three entries mean neither "busy" nor "fields" was logged.
    ASSERT_EQ(view_.log.size(), 3u);
    EXPECT_EQ(view_.log[0], "clear");
    EXPECT_EQ(view_.log[2], "default");
  }
}

// A text whose word list has `count` entries.
std::u16string TextOfWords(int count) {
  // Each word is distinct ("w0 w1 ..."), so the word list has exactly `count` entries.
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    text += u'w';
    text += ToUtf16(std::to_string(i));
    text += u' ';
  }
  return text;
}

TEST_F(AnnotateAndShowTest, BusyCursorFromOneHundredAndOneWords) {
  UseDictionary({});
  AnnotateAndShow(TextOfWords(100), view_);
  EXPECT_EQ(view_.log.front(), "clear");
  EXPECT_EQ(view_.log.back(), "default");

  view_.log.clear();
  AnnotateAndShow(TextOfWords(101), view_);
  // 101 words cross the threshold: busy, clear, show, default, with no fields because no word is
  // found.
  ASSERT_EQ(view_.log.size(), 4u);
  EXPECT_EQ(view_.log[0], "busy");
  EXPECT_EQ(view_.log[1], "clear");
  EXPECT_EQ(view_.log[3], "default");
}

TEST_F(AnnotateAndShowTest, FailureToShowStillSetsTheDefaultCursor) {
  // Only w1 is found, so the fields are filled before ShowStatus throws, and "default" still comes
  // last.
  UseDictionary({{u"w1", u"x"}});
  view_.fail_to_show = true;
  EXPECT_THROW(AnnotateAndShow(TextOfWords(101), view_), std::runtime_error);
  EXPECT_THAT(view_.log,
              ElementsAre("busy", "clear", "fields w1=x", "default"));
}

TEST_F(AnnotateAndShowTest, AWordShownAloneFillsTheFieldsWithItsGuess) {
  UseDictionary({{u"8", u"eɪt"}, {u"on", u"ɑn"}});
  testing::FakeGuesses guesses(
      {{u"UTF-8", u"ˌjuˌtiˌɛfˈeɪt"}, {u"UTF", u"ˌjuˌtiˈɛf"}});
  // Three found entries (UTF-8, UTF, 8), one of them shown.
  AnnotateAndShow(u"UTF-8", view_, &guesses);
  ASSERT_EQ(view_.log.size(), 4u);
  EXPECT_EQ(view_.log[1], "fields UTF-8=ˌjuˌtiˌɛfˈeɪt");
  EXPECT_NE(view_.log[2].find("class=\"guess\""), std::string::npos);

  // Without guesses only 8 is found, and it fills the fields as before.
  view_.log.clear();
  AnnotateAndShow(u"UTF-8", view_);
  EXPECT_THAT(view_.log,
              ElementsAre("clear", "fields 8=eɪt",
                          "show UTF-<ruby><rb>8</rb><rp>(</rp><rt>eɪt</rt>"
                          "<rp>)</rp></ruby>",
                          "default"));

  view_.log.clear();
  // Two shown entries (the guess for UTF-8 and "on") leave the fields empty, so the show call
  // comes right after clear.
  AnnotateAndShow(u"UTF-8 on", view_, &guesses);
  EXPECT_EQ(view_.log[0], "clear");
  EXPECT_EQ(view_.log[1].substr(0, 5), "show ");
}

}  // namespace
}  // namespace orvane
