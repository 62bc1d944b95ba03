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

void AppendEscaped(std::u16string& out, std::u16string_view text) {
  for (const char16_t c : text) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case u'<':
        out += u"&lt;";
        break;
      case u'>':
        out += u"&gt;";
        break;
      default:
        out += c;
    }
  }
}

// Every maximal run of CR LF pairs becomes "<hr>".
std::u16string RulesForLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    if (text.substr(pos, 2) == u"\r\n") {
      while (text.substr(pos, 2) == u"\r\n") pos += 2;
      out += u"<hr>";
    } else {
      out += text[pos++];
    }
  }
  return out;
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

// The places where a found word stands with original word boundaries on
// both sides, per entry, each list left to right. A word of the set can
// only stand inside one run of set characters, with its ends at the run's
// boundaries, so the runs and their boundaries give every candidate.
std::vector<std::vector<Span>> FindCandidates(std::u16string_view text,
                                              const FoundList& found) {
  size_t longest = 0;
  const auto index = IndexWords(found, longest);
  std::vector<std::vector<Span>> candidates(found.size());
  if (index.empty()) return candidates;
  auto is_boundary = [text](size_t pos) {
    const bool before = pos > 0 && IsWordChar(text[pos - 1]);
    const bool after = pos < text.size() && IsWordChar(text[pos]);
    return before != after;
  };
  std::vector<size_t> boundaries;
  size_t run_start = 0;
  while (run_start < text.size()) {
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
        if (it != index.end()) candidates[it->second].push_back({start, end});
      }
    }
    run_start = run_end;
  }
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
std::vector<int64_t> ClaimOccurrences(
    std::u16string_view text, const FoundList& found,
    const std::vector<std::vector<Span>>& candidates) {
  const size_t n = text.size();
  std::vector<int64_t> owner(n, -1);
  std::vector<bool> claimed(n, false);
  auto word_char_at = [&](size_t pos) {
    return claimed[pos] || IsWordChar(text[pos]);
  };
  std::vector<Span> taken;
  for (size_t i = 0; i < found.size(); ++i) {
    taken.clear();
    size_t pass_end = 0;
    for (const Span& span : candidates[i]) {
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
      owner[span.start] = static_cast<int64_t>(i);
      std::fill(claimed.begin() + static_cast<ptrdiff_t>(span.start),
                claimed.begin() + static_cast<ptrdiff_t>(span.end), true);
    }
  }
  return owner;
}

}  // namespace

std::u16string RubyMarkup(std::u16string_view word,
                          std::u16string_view transcription) {
  std::u16string markup = u"<ruby><rb>";
  markup += word;
  markup += u"</rb><rp>(</rp><rt>";
  AppendEscaped(markup, transcription);
  markup += u"</rt><rp>)</rp></ruby>";
  return markup;
}

std::u16string BuildRubyMarkup(std::u16string_view text,
                               const FoundList& found) {
  const std::vector<int64_t> owner =
      ClaimOccurrences(text, found, FindCandidates(text, found));
  std::vector<std::u16string> markups(found.size());
  std::u16string fragment;
  fragment.reserve(text.size() + text.size() / 2);
  size_t pos = 0;
  while (pos < text.size()) {
    if (owner[pos] < 0) {
      AppendEscaped(fragment, text.substr(pos, 1));
      ++pos;
      continue;
    }
    const FoundEntry& entry = found[static_cast<size_t>(owner[pos])];
    std::u16string& markup = markups[static_cast<size_t>(owner[pos])];
    if (markup.empty()) markup = RubyMarkup(entry.word, entry.transcription);
    fragment += markup;
    pos += entry.word.size();
  }
  // Transcriptions may hold line breaks too; the rule applies to all.
  return RulesForLineBreaks(fragment);
}

}  // namespace orvane
