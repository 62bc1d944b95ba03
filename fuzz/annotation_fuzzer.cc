// SPDX-License-Identifier: GPL-3.0-or-later

// Texts into the annotation pipeline: ExtractWords, CollectTranscriptions
// against a dictionary that knows some of the text's own words, and
// BuildRubyMarkup, whose result must equal the slow two-pass replacement of
// the sequential oracle. AnnotateAndShow must show that same fragment.
//
// Input: one byte of mode (bit 0: the text is UTF-16LE rather than UTF-8),
// four bytes that choose which words the dictionary knows, then the text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "annotation/annotate.h"
#include "annotation/fragment_view.h"
#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"
#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_value.h"
#include "fuzz_check.h"
#include "oracle/sequential_oracle.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane {
namespace {

using fuzz::Check;

std::u16string TextOf(std::string_view bytes, bool utf16) {
  return utf16 ? DecodeUtf16(bytes, /*big_endian=*/false)
               : DecodeUtf8Lenient(bytes);
}

// A dictionary that knows the words of `words` whose bit in `known` is set,
// with transcriptions that need escaping.
std::unique_ptr<JsonValue> DictionaryFor(const WordList& words,
                                         uint32_t known) {
  auto tree = std::make_unique<JsonValue>(JsonValue::Object());
  for (size_t i = 0; i < words.size(); ++i) {
    if ((known >> (i % 32) & 1) == 0) continue;
    const std::u16string transcription =
        i % 3 == 0 ? words[i] : u"<" + words[i] + u"&\"'>";
    PathPut(*tree, BuildEntryKey(PrepareEntryWord(words[i])), transcription);
  }
  return tree;
}

void CheckPipeline(const std::u16string& text, uint32_t known) {
  const WordList words = ExtractWords(text);
  if (text.size() <= 512) {
    // std::regex recurses per character of a match; keep it to short texts.
    Check(FindWordMatches(text) == testing::RegexWordMatches(text),
          "word matches as the regular expression finds them");
  }
  Dictionary = DictionaryFor(words, known);
  MissingWords->Clear();
  const FoundList found = CollectTranscriptions(words);

  size_t next = 0;
  for (const FoundEntry& entry : found) {
    Check(!entry.transcription.empty(), "found words have a transcription");
    while (next < words.size() && words[next] != entry.word) ++next;
    Check(next < words.size(), "found words come in word-list order");
    ++next;
  }
  const size_t missing = words.size() - found.size();
  Check(MissingWords->size() <= missing &&
            (missing == 0) == MissingWords->empty(),
        "the words without a transcription go to the missing-word log");

  const std::u16string markup = BuildRubyMarkup(text, found);
  Check(markup == testing::SequentialRubyMarkup(text, found),
        "markup equals the sequential replacement");
  FragmentView view;
  AnnotateAndShow(text, view);
  Check(view.fragment() == markup, "AnnotateAndShow shows the same markup");
}

}  // namespace
}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  static const bool log_on = [] {
    orvane::MissingWordLogEnabled = true;
    orvane::MissingWords = std::make_unique<orvane::MissingWordSet>("root");
    return true;
  }();
  (void)log_on;
  const uint32_t known = static_cast<uint32_t>(data[1]) |
                         static_cast<uint32_t>(data[2]) << 8 |
                         static_cast<uint32_t>(data[3]) << 16 |
                         static_cast<uint32_t>(data[4]) << 24;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 5,
                               size - 5);
  orvane::CheckPipeline(orvane::TextOf(bytes, (data[0] & 1) != 0), known);
  return 0;
}
