#include "annotation/ruby_markup.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "annotation/word_extraction.h"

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

// The ruby markup of a word and its transcription.
void AppendMarkup(std::u16string& out, std::u16string_view word,
                  std::u16string_view transcription, bool rules) {
  out += u"<ruby><rb>";
  out += word;
  out += u"</rb><rp>(</rp><rt>";
  AppendEscaped(out, transcription, rules);
  out += u"</rt><rp>)</rp></ruby>";
}

bool IsUsableWord(std::u16string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
    return IsWordPatternChar(c);
  });
}

// The first entry of every usable word. A later entry with the same word
// could never claim anything: its occurrences are claimed or blocked
// already.
std::unordered_map<std::u16string_view, uint32_t> IndexWords(
    const FoundList& found, size_t& longest) {
  std::unordered_map<std::u16string_view, uint32_t> index;
  index.reserve(found.size());
  longest = 0;
  for (size_t i = 0; i < found.size(); ++i) {
    const std::u16string_view word = found[i].word;
    if (!IsUsableWord(word)) continue;
    if (index.try_emplace(word, static_cast<uint32_t>(i)).second) {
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
  auto is_boundary = [text](size_t pos) {
    const bool before = pos > 0 && IsWordChar(text[pos - 1]);
    const bool after = pos < text.size() && IsWordChar(text[pos]);
    return before != after;
  };
  std::vector<size_t> boundaries;
  size_t run_start = 0;
  while (!index.empty() && run_start < text.size()) {
    if (!IsWordPatternChar(text[run_start])) {
      ++run_start;
      continue;
    }
    size_t run_end = run_start;
    while (run_end < text.size() && IsWordPatternChar(text[run_end])) {
      ++run_end;
    }
    boundaries.clear();
    for (size_t pos = run_start; pos <= run_end; ++pos) {
      if (is_boundary(pos)) boundaries.push_back(pos);
    }
    for (size_t a = 0; a < boundaries.size(); ++a) {
      for (size_t b = a + 1;
           b < boundaries.size() && boundaries[b] - boundaries[a] <= longest;
           ++b) {
        const size_t start = boundaries[a];
        const size_t end = boundaries[b];
        const auto it = index.find(text.substr(start, end - start));
        if (it != index.end()) hits.push_back({it->second, {start, end}});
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
  std::vector<bool> claimed(n, false);
  auto word_char_at = [&](size_t pos) {
    return claimed[pos] || IsWordChar(text[pos]);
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
                      [](bool c) { return c; })) {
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
                claimed.begin() + static_cast<ptrdiff_t>(span.end), true);
    }
  }
  return owner;
}

}  // namespace

std::u16string RubyMarkup(std::u16string_view word,
                          std::u16string_view transcription) {
  std::u16string markup;
  AppendMarkup(markup, word, transcription, /*rules=*/false);
  return markup;
}

std::u16string BuildRubyMarkup(std::u16string_view text,
                               const FoundList& found) {
  const std::vector<int32_t> owner =
      ClaimOccurrences(text, found, FindCandidates(text, found));
  std::vector<std::u16string> markups(found.size());  // made on first use
  std::u16string fragment;
  fragment.reserve(text.size() * 2);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = pos;
    while (next < text.size() && owner[next] < 0) ++next;
    AppendEscaped(fragment, text.substr(pos, next - pos));
    if (next == text.size()) break;
    const auto i = static_cast<size_t>(owner[next]);
    if (markups[i].empty()) {
      // Transcriptions may hold line breaks too; the rule applies to them.
      AppendMarkup(markups[i], found[i].word, found[i].transcription,
                   /*rules=*/true);
    }
    fragment += markups[i];
    pos = next + found[i].word.size();
  }
  return fragment;
}

}  // namespace orvane
