#include "annotation/ruby_markup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "annotation/word_extraction.h"
#include "annotation/word_table.h"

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

bool IsUsableWord(std::u16string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
    return IsWordPatternChar(c);
  });
}

// The first entry of every usable word. A later entry with the same word
// could never claim anything: its occurrences are claimed or blocked
// already.
WordTable IndexWords(const FoundList& found, size_t& longest) {
  WordTable index;
  longest = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    const std::u16string_view word = found[i].word;
    if (!IsUsableWord(word)) continue;
    if (index.Insert(word, static_cast<uint32_t>(i)).added) {
      longest = std::max(longest, word.size());
    }
  }
  return index;
}

// Candidate spans grouped by entry: those of entry i are
// spans[first[i]] up to spans[first[i + 1]], left to right.
struct Candidates {
  std::vector<Span> spans;
  std::vector<size_t> first;
};

// The places where a found word stands with original word boundaries on
// both sides. A word of the set can only stand inside one run of set
// characters, with its ends at boundaries of that run, so the runs and
// their boundaries give every candidate.
Candidates FindCandidates(std::u16string_view text, const FoundList& found) {
  size_t longest = 0;
  const auto index = IndexWords(found, longest);
  std::vector<std::pair<uint32_t, Span>> hits;  // entry and span, text order
  std::vector<size_t> boundaries;
  size_t run_start = 0;
  while (!index.empty() && run_start < text.size()) {
    if (!IsWordPatternChar(text[run_start])) {
      ++run_start;
      continue;
    }
    const size_t run_end = PatternRunEnd(text, run_start);
    boundaries.clear();
    for (size_t pos = run_start; pos <= run_end; ++pos) {
      if (IsWordBoundary(text, pos)) boundaries.push_back(pos);
    }
    for (size_t a = 0; a < boundaries.size(); ++a) {
      for (size_t b = a + 1;
           b < boundaries.size() && boundaries[b] - boundaries[a] <= longest;
           ++b) {
        const size_t start = boundaries[a];
        const size_t end = boundaries[b];
        const uint32_t* entry = index.Find(text.substr(start, end - start));
        if (entry != nullptr) hits.push_back({*entry, {start, end}});
      }
    }
    run_start = run_end;
  }
  // A counting sort by entry keeps the text order within each entry.
  Candidates candidates;
  candidates.first.assign(found.size() + 1, 0);
  for (const auto& hit : hits) ++candidates.first[hit.first + 1];
  for (size_t i = 0; i < found.size(); ++i) {
    candidates.first[i + 1] += candidates.first[i];
  }
  candidates.spans.resize(hits.size());
  std::vector<size_t> next(candidates.first.begin(),
                           candidates.first.end() - 1);
  for (const auto& hit : hits) candidates.spans[next[hit.first]++] = hit.second;
  return candidates;
}

// Decides which candidates the word-by-word replacement takes. Entry by
// entry, in order, every candidate is taken that lies outside the places
// taken before, does not overlap the entry's previous occurrence, and
// still has word boundaries at both ends when the places taken by earlier
// entries count as word characters (as their placeholders do). Taking a
// word that begins or ends with an apostrophe or a hyphen removes the
// boundary beside it, which is why the boundaries are tested again here.
// Returns, per position, the entry whose occurrence starts there, or -1.
std::vector<int32_t> ClaimOccurrences(std::u16string_view text,
                                      const FoundList& found,
                                      const Candidates& candidates) {
  const size_t n = text.size();
  std::vector<int32_t> owner(n, -1);
  // Bytes rather than bits: the tests below read whole spans of it.
  std::vector<uint8_t> claimed(n, 0);
  auto word_char_at = [&](size_t pos) {
    return claimed[pos] != 0 || IsWordChar(text[pos]);
  };
  std::vector<Span> taken;
  for (size_t i = 0; i < found.size(); ++i) {
    taken.clear();
    size_t pass_end = 0;
    for (size_t k = candidates.first[i]; k < candidates.first[i + 1]; ++k) {
      const Span& span = candidates.spans[k];
      if (span.start < pass_end) continue;
      if (std::any_of(claimed.begin() + static_cast<ptrdiff_t>(span.start),
                      claimed.begin() + static_cast<ptrdiff_t>(span.end),
                      [](uint8_t c) { return c != 0; })) {
        continue;
      }
      const bool before = span.start > 0 && word_char_at(span.start - 1);
      const bool after = span.end < n && word_char_at(span.end);
      if (before == IsWordChar(text[span.start]) ||
          after == IsWordChar(text[span.end - 1])) {
        continue;
      }
      taken.push_back(span);
      pass_end = span.end;
    }
    // The entry's own occurrences do not change its boundary tests: a
    // replace-all finds all its matches before it replaces any.
    for (const Span& span : taken) {
      owner[span.start] = static_cast<int32_t>(i);
      std::fill(claimed.begin() + static_cast<ptrdiff_t>(span.start),
                claimed.begin() + static_cast<ptrdiff_t>(span.end), 1);
    }
  }
  return owner;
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
  const std::vector<int32_t> owner =
      ClaimOccurrences(text, found, FindCandidates(text, found));
  // Room for the text and the markup around every occurrence, so that the
  // fragment grows once.
  size_t size = text.size();
  std::vector<bool> listed(shown != nullptr ? found.size() : 0);
  for (size_t pos = 0; pos < owner.size(); ++pos) {
    if (owner[pos] < 0) continue;
    const size_t index = static_cast<size_t>(owner[pos]);
    const FoundEntry& entry = found[index];
    size += (entry.guessed ? kGuessOverhead : kMarkupOverhead) +
            entry.transcription.size();
    if (shown != nullptr && !listed[index]) {
      listed[index] = true;
      shown->push_back(index);
    }
  }
  std::u16string fragment;
  fragment.reserve(size);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = pos;
    while (next < text.size() && owner[next] < 0) ++next;
    AppendEscaped(fragment, text.substr(pos, next - pos));
    if (next == text.size()) break;
    const FoundEntry& entry = found[static_cast<size_t>(owner[next])];
    // Transcriptions may hold line breaks too; the rule applies to them.
    AppendMarkup(fragment, entry.word, entry.transcription, entry.guessed,
                 /*rules=*/true);
    pos = next + entry.word.size();
  }
  return fragment;
}

}  // namespace orvane
