#include "cmudict/word_list.h"

#include <algorithm>
#include <functional>
#include <map>

#include "cmudict/arpabet_to_ipa.h"
#include "cmudict/compound_boundaries.h"
#include "common/code_page.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/utf.h"

namespace orvane::cmudict {
namespace {

using PhoneTable = std::map<std::string, Pronunciations, std::less<>>;

PhoneTable ParseAll(const CmuDictionary& dictionary) {
  PhoneTable table;
  for (const auto& [word, pronunciations] : dictionary) {
    Pronunciations& parsed = table[word];
    for (const std::string& pronunciation : pronunciations) {
      try {
        parsed.push_back(ParsePhones(pronunciation));
      } catch (const Error& error) {
        throw Error("\"" + word + "\": " + error.what());
      }
    }
  }
  return table;
}

bool IsStressed(const std::vector<Phone>& phones) {
  return std::any_of(phones.begin(), phones.end(),
                     [](const Phone& phone) { return phone.stress > 0; });
}

// The capital letters with the names of their lower-case letters.
void AddCapitalLetters(const PhoneTable& table,
                       std::vector<WordListEntry>& entries) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto it = table.find(std::string_view(&letter, 1));
    if (it == table.end()) continue;
    const auto name =
        std::find_if(it->second.begin(), it->second.end(), IsStressed);
    if (name == it->second.end()) continue;
    const char capital = static_cast<char>(letter - 'a' + 'A');
    entries.push_back({std::string(1, capital), PhonesToIpa(*name)});
  }
}

}  // namespace

std::vector<WordListEntry> BuildWordList(const CmuDictionary& dictionary) {
  const PhoneTable table = ParseAll(dictionary);
  const PronunciationLookup lookup =
      [&table](std::string_view word) -> const Pronunciations* {
    const auto it = table.find(word);
    return it == table.end() ? nullptr : &it->second;
  };

  std::vector<WordListEntry> entries;
  entries.reserve(table.size() + 26);
  for (const auto& [word, pronunciations] : table) {
    if (pronunciations.empty()) continue;
    const std::vector<Phone>& phones = pronunciations.front();
    const std::vector<size_t> seams =
        FindCompoundBoundaries(word, phones, lookup);
    entries.push_back({word, PhonesToIpa(phones, seams)});
  }
  AddCapitalLetters(table, entries);
  std::sort(entries.begin(), entries.end(),
            [](const WordListEntry& a, const WordListEntry& b) {
              return a.word < b.word;
            });
  return entries;
}

std::string EncodeWordList(std::span<const WordListEntry> entries) {
  std::vector<std::u16string> lines;
  lines.reserve(entries.size());
  for (const WordListEntry& entry : entries) {
    lines.push_back(ToUtf16(entry.word) + u"=" + entry.transcription);
  }
  static const CodePage kUtf8("UTF-8");
  return "\xEF\xBB\xBF" + EncodeTextLines(lines, kUtf8);
}

}  // namespace orvane::cmudict
