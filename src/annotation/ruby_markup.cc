// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/ruby_markup.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "annotation/candidate_search.h"
#include "annotation/place_bits.h"
#include "annotation/word_extraction.h"
#include "common/error.h"
#include "common/word_chars.h"

namespace orvane {
namespace {

// One whole-word occurrence of a found word in the original text.
struct Span {
  size_t start;
  size_t end;
};

// Appends `text` escaped, with every maximal run of CR LF pairs as "<hr>".
// The markup of a word begins with "<" and ends with ">", so a run never
// reaches across it: applying the rule to each piece of text and to each
// transcription gives what applying it to the whole fragment would.
// With `rules` false, CR LF pairs stay as they are.
void AppendEscaped(std::u16string& out, std::u16string_view text,
                   bool rules = true) {
  size_t plain = 0;  // start of the characters not appended yet
  size_t pos = 0;
  while (pos < text.size()) {
    const char16_t c = text[pos];
    const bool line_break =
        rules && c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n';
    if (c != u'&' && c != u'<' && c != u'>' && !line_break) {
      ++pos;
      continue;
    }
    out.append(text.substr(plain, pos - plain));
    if (line_break) {
      while (pos + 1 < text.size() && text[pos] == u'\r' &&
             text[pos + 1] == u'\n') {
        pos += 2;
      }
      out += u"<hr>";
    } else {
      out += c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : u"&gt;";
      ++pos;
    }
    plain = pos;
  }
  out.append(text.substr(plain));
}

// The ruby markup of a word and its transcription: the word, the
// transcription and kMarkupOverhead code units of tags (kGuessOverhead for a
// guess, whose opening tag carries kGuessClass and says it is a guess).
constexpr std::u16string_view kMarkupOpen = u"<ruby><rb>";
constexpr std::u16string_view kGuessOpen =
    u"<ruby class=\"guess\" title=\"猜测的读音 (guessed)\"><rb>";
constexpr std::u16string_view kMarkupMiddle = u"</rb><rp>(</rp><rt>";
constexpr std::u16string_view kMarkupClose = u"</rt><rp>)</rp></ruby>";
constexpr size_t kMarkupOverhead =
    kMarkupOpen.size() + kMarkupMiddle.size() + kMarkupClose.size();
constexpr size_t kGuessOverhead =
    kGuessOpen.size() + kMarkupMiddle.size() + kMarkupClose.size();

void AppendMarkup(std::u16string& out, std::u16string_view word,
                  std::u16string_view transcription, bool guessed, bool rules) {
  out += guessed ? kGuessOpen : kMarkupOpen;
  out += word;
  out += kMarkupMiddle;
  AppendEscaped(out, transcription, rules);
  out += kMarkupClose;
}

// One occurrence the replacement takes: where it starts, and its entry.
struct Occurrence {
  uint32_t start;
  uint32_t entry;
};

// The occurrences the replacement takes, gathered entry by entry. Their
// starts are marked as bits, so that putting each at the rank of its start
// lists them in text order without sorting and without a slot for every
// place of the text.
class Occurrences final {
 public:
  explicit Occurrences(size_t text_size) : starts_(text_size) {}

  void Add(size_t start, uint32_t entry) {
    starts_.Add(start);
    taken_.push_back({static_cast<uint32_t>(start), entry});
  }

  // The occurrences, left to right.
  std::vector<Occurrence> InTextOrder() const {
    const std::vector<uint32_t> ranks = starts_.Ranks();
    std::vector<Occurrence> ordered(taken_.size());
    for (const Occurrence& occurrence : taken_) {
      ordered[starts_.RankOf(occurrence.start, ranks)] = occurrence;
    }
    return ordered;
  }

 private:
  PlaceBits starts_;
  std::vector<Occurrence> taken_;
};

// Decides which candidates the word-by-word replacement takes. Entry by
// entry, in order, every candidate is taken that lies outside the places
// taken before, does not overlap the entry's previous occurrence, and
// still has word boundaries at both ends when the places taken by earlier
// entries count as word characters (as their placeholders do). Taking a
// word that begins or ends with an apostrophe or a hyphen removes the
// boundary beside it, which is why the boundaries are tested again here.
Occurrences ClaimOccurrences(std::u16string_view text, const FoundList& found,
                             const Candidates& candidates) {
  const size_t n = text.size();
  Occurrences occurrences(n);
  PlaceBits claimed(n);
  auto word_char_at = [&](size_t pos) {
    return claimed.Has(pos) || IsWordChar(text[pos]);
  };
  std::vector<Span> taken;
  for (size_t i = 0; i < found.size(); ++i) {
    taken.clear();
    size_t pass_end = 0;
    const size_t length = found[i].word.size();
    candidates[i].ForEach([&](size_t start) {
      const Span span = {start, start + length};
      if (span.start < pass_end || claimed.AnyIn(span.start, span.end)) return;
      const bool before = span.start > 0 && word_char_at(span.start - 1);
      const bool after = span.end < n && word_char_at(span.end);
      if (before == IsWordChar(text[span.start]) ||
          after == IsWordChar(text[span.end - 1])) {
        return;
      }
      taken.push_back(span);
      pass_end = span.end;
    });
    // The entry's own occurrences do not change its boundary tests: a
    // replace-all finds all its matches before it replaces any.
    for (const Span& span : taken) {
      occurrences.Add(span.start, static_cast<uint32_t>(i));
      claimed.AddRange(span.start, span.end);
    }
  }
  return occurrences;
}

}  // namespace

std::u16string RubyMarkup(std::u16string_view word,
                          std::u16string_view transcription, bool guessed) {
  std::u16string markup;
  AppendMarkup(markup, word, transcription, guessed, /*rules=*/false);
  return markup;
}

std::u16string BuildRubyMarkup(std::u16string_view text, const FoundList& found,
                               std::vector<size_t>* shown) {
  // Places are counted in 32 bits; such a text would take 8 GiB.
  if (text.size() > std::numeric_limits<uint32_t>::max()) {
    throw Error("The text is too long to annotate.");
  }
  const std::vector<Occurrence> occurrences =
      ClaimOccurrences(text, found, FindCandidates(text, found)).InTextOrder();
  // Room for the text and the markup around every occurrence, so that the
  // fragment grows once.
  size_t size = text.size();
  std::vector<bool> listed(shown != nullptr ? found.size() : 0);
  for (const Occurrence& occurrence : occurrences) {
    const FoundEntry& entry = found[occurrence.entry];
    size += (entry.guessed ? kGuessOverhead : kMarkupOverhead) +
            entry.transcription.size();
    if (shown != nullptr && !listed[occurrence.entry]) {
      listed[occurrence.entry] = true;
      shown->push_back(occurrence.entry);
    }
  }
  std::u16string fragment;
  fragment.reserve(size);
  size_t pos = 0;
  for (const auto& [start, entry] : occurrences) {
    AppendEscaped(fragment, text.substr(pos, start - pos));
    // Transcriptions may hold line breaks too; the rule applies to them.
    const FoundEntry& found_entry = found[entry];
    AppendMarkup(fragment, found_entry.word, found_entry.transcription,
                 found_entry.guessed, /*rules=*/true);
    pos = start + found_entry.word.size();
  }
  AppendEscaped(fragment, text.substr(pos));
  return fragment;
}

}  // namespace orvane
