// SPDX-License-Identifier: GPL-3.0-or-later

#include "oracle/sequential_oracle.h"

#include <regex>

namespace orvane::testing {
namespace {

// A character of the working text, or (when negative) the placeholder of
// FoundList entry -1 - value.
using Token = long;

bool IsPlaceholder(Token token) { return token < 0; }

// Placeholders count as word characters, so a later word lying right against an earlier
// replacement has no boundary on that side and is not matched there; apostrophe and hyphen are not
// word characters here.
bool TokenIsWordChar(Token token) {
  if (IsPlaceholder(token)) return true;
  const auto c = static_cast<char16_t>(token);
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         (c >= u'a' && c <= u'z') || c == u'_';
}

// A boundary is where exactly one side is a word character, and the ends of the text count as
// non-word: in "cat", position 0 is a boundary and position 1 is not.
bool BoundaryAt(const std::vector<Token>& tokens, size_t pos) {
  const bool before = pos > 0 && TokenIsWordChar(tokens[pos - 1]);
  const bool after = pos < tokens.size() && TokenIsWordChar(tokens[pos]);
  return before != after;
}

// Admits the same set as the regex class [A-Za-z0-9'-], so a word such as "'s" can match inside
// "it's": 't' before it is a word character and "'" is not.
bool IsUsableWord(std::u16string_view word) {
  if (word.empty()) return false;
  for (const char16_t c : word) {
    const bool ok = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                    (c >= u'a' && c <= u'z') || c == u'\'' || c == u'-';
    if (!ok) return false;
  }
  return true;
}

bool WordAt(const std::vector<Token>& tokens, size_t pos,
            std::u16string_view word) {
  // Checking the length first keeps the comparison inside the tokens. The comparison is exact, so
  // case matters.
  if (pos + word.size() > tokens.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (tokens[pos + k] != static_cast<Token>(word[k])) return false;
  }
  return true;
}

// One replace-all of "\b" word "\b": the matches are found in `tokens` as
// they stand, left to right, and only then replaced.
std::vector<Token> ReplaceWholeWord(const std::vector<Token>& tokens,
                                    std::u16string_view word,
                                    Token placeholder) {
  // Boundaries are tested against the input tokens, never against `out`, so the replacements of
  // this pass do not change which later places match.
  std::vector<Token> out;
  size_t pos = 0;
  while (pos < tokens.size()) {
    if (BoundaryAt(tokens, pos) && WordAt(tokens, pos, word) &&
        BoundaryAt(tokens, pos + word.size())) {
      out.push_back(placeholder);
      // Jumping past the whole word keeps matches from overlapping.
      pos += word.size();
    } else {
      out.push_back(tokens[pos]);
      ++pos;
    }
  }
  return out;
}

// Only &, < and > are escaped; quotes stay as they are.
void AppendEscaped(std::u16string& out, char16_t c) {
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

// A run of one or more CR LF pairs becomes a single "<hr>": "a\r\n\r\nb" gives "a<hr>b". A lone CR
// or LF stays.
std::u16string RulesForLineBreaks(const std::u16string& text) {
  std::u16string out;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text.compare(pos, 2, u"\r\n") == 0) {
      while (text.compare(pos, 2, u"\r\n") == 0) pos += 2;
      out += u"<hr>";
    } else {
      out += text[pos++];
    }
  }
  return out;
}

}  // namespace

std::vector<WordMatch> RegexWordMatches(std::u16string_view text) {
  // std::regex has no UTF-16 traits; every code unit outside ASCII is
  // neither a word character nor in the set, like "~".
  std::string narrow;
  narrow.reserve(text.size());
  for (const char16_t c : text) {
    // Mapping each code unit to exactly one byte keeps regex positions and lengths valid as UTF-16
    // indices into `text`.
    narrow += c < 0x80 ? static_cast<char>(c) : '~';
  }
  static const std::regex kPattern(R"(\b[A-Za-z0-9'-]+\b)",
                                   std::regex::ECMAScript);
  std::vector<WordMatch> matches;
  for (auto it = std::sregex_iterator(narrow.begin(), narrow.end(), kPattern);
       it != std::sregex_iterator(); ++it) {
    matches.push_back({static_cast<size_t>(it->position()),
                       static_cast<size_t>(it->length())});
  }
  return matches;
}

std::u16string SequentialRubyMarkup(std::u16string_view text,
                                    const FoundList& found) {
  std::vector<Token> tokens(text.begin(), text.end());
  for (size_t i = 0; i < found.size(); ++i) {
    if (!IsUsableWord(found[i].word)) continue;
    tokens =
        ReplaceWholeWord(tokens, found[i].word, -1 - static_cast<Token>(i));
  }
  std::u16string rendered;
  for (const Token token : tokens) {
    if (!IsPlaceholder(token)) {
      AppendEscaped(rendered, static_cast<char16_t>(token));
      continue;
    }
    const FoundEntry& entry = found[static_cast<size_t>(-1 - token)];
    // The word needs no escaping, since IsUsableWord admits only [A-Za-z0-9'-]. The transcription
    // is escaped.
    rendered += u"<ruby><rb>" + entry.word + u"</rb><rp>(</rp><rt>";
    for (const char16_t c : entry.transcription) AppendEscaped(rendered, c);
    rendered += u"</rt><rp>)</rp></ruby>";
  }
  return RulesForLineBreaks(rendered);
}

}  // namespace orvane::testing
