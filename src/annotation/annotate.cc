// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/annotate.h"

#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"

namespace orvane {
namespace {

// Above this many words the busy cursor shows while the text is worked on.
constexpr size_t kQuietWordCount = 100;

// Sets the default cursor when a step throws, so that a failed annotation
// never leaves the busy cursor behind. The error on its way out is the one
// to report, so a failure of the cursor itself is dropped then.
class DefaultCursorOnError final {
 public:
  explicit DefaultCursorOnError(AnnotationView& view) : view_(view) {}
  ~DefaultCursorOnError() {
    if (armed_) {
      try {
        view_.SetDefaultCursor();
      } catch (...) {
      }
    }
  }
  DefaultCursorOnError(const DefaultCursorOnError&) = delete;
  DefaultCursorOnError& operator=(const DefaultCursorOnError&) = delete;

  void Disarm() { armed_ = false; }

 private:
  AnnotationView& view_;
  bool armed_ = true;
};

}  // namespace

void AnnotateAndShow(std::u16string_view text, AnnotationView& view,
                     GuessSource* guesses) {
  DefaultCursorOnError cursor_guard(view);
  const WordList words = ExtractWords(text);
  if (words.size() > kQuietWordCount) view.SetBusyCursor();
  const FoundList found = CollectTranscriptions(words, guesses);
  if (guesses == nullptr) {
    view.ClearEditFields();
    if (found.size() == 1) {
      view.SetEditFields(found.front().word, found.front().transcription);
    }
    view.ShowStatus(BuildRubyMarkup(text, found));
  } else {
    // A guessed word also brings guesses for its partial forms ("UTF-8",
    // "UTF", "8"), which the whole word hides: the fields follow what the
    // view shows.
    std::vector<size_t> shown;
    const std::u16string fragment = BuildRubyMarkup(text, found, &shown);
    view.ClearEditFields();
    if (shown.size() == 1) {
      const FoundEntry& entry = found[shown.front()];
      view.SetEditFields(entry.word, entry.transcription);
    }
    view.ShowStatus(fragment);
  }
  cursor_guard.Disarm();
  view.SetDefaultCursor();
}

}  // namespace orvane
