// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/readings.h"

#include <algorithm>

#include "common/utf.h"

namespace orvane::cmudict {
namespace {

// The vowel whose stress and quality tell readings apart: the main stress,
// or the only vowel of a word of one.
size_t StressedVowel(std::span<const Phone> phones) {
  const size_t main = MainStress(phones);
  if (main != kNoPhone) return main;
  size_t only = kNoPhone;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (!phones[i].is_vowel()) continue;
    if (only != kNoPhone) return kNoPhone;
    only = i;
  }
  return only;
}

// The least cost of turning `a` into `b` when a phone added or dropped costs
// 1, a phone replaced by another of its kind (vowel or consonant) costs 1,
// and the same phone, whatever its stress, costs nothing.
size_t Distance(std::span<const Phone> a, std::span<const Phone> b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const Phone& x = a[i - 1];
      const Phone& y = b[j - 1];
      size_t replace = diagonal + 2;  // a vowel for a consonant: drop, add
      if (x.symbol == y.symbol) {
        replace = diagonal;
      } else if (x.is_vowel() == y.is_vowel()) {
        replace = diagonal + 1;
      }
      diagonal = row[j];
      row[j] = std::min({replace, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row[b.size()];
}

// True when the vowels `a` and `b` are one vowel of `accent`.
bool SameVowel(std::string_view a, std::string_view b, Accent accent) {
  const auto lot_or_thought = [](std::string_view s) {
    return s == "AA" || s == "AO";
  };
  return a == b || (accent == Accent::kAmerican && lot_or_thought(a) &&
                    lot_or_thought(b));
}

}  // namespace

bool IsWeakReading(std::span<const Phone> phones) {
  const size_t vowel = StressedVowel(phones);
  if (vowel == kNoPhone) {
    return std::any_of(phones.begin(), phones.end(),
                       [](const Phone& phone) { return phone.is_vowel(); });
  }
  const std::string_view s = phones[vowel].symbol;
  return phones[vowel].stress == 0 &&
         (s == "AH" || s == "IH" || s == "UH" || s == "ER");
}

bool AreDistinctReadings(std::span<const Phone> a, std::span<const Phone> b,
                         Accent accent) {
  const size_t x = StressedVowel(a);
  const size_t y = StressedVowel(b);
  if (x == kNoPhone || y == kNoPhone) return x != y;
  if (!SameVowel(a[x].symbol, b[y].symbol, accent)) return true;
  // The best alignment that pairs the two stressed vowels costs more than
  // the best of all: the stress has moved.
  return Distance(a.first(x), b.first(y)) +
             Distance(a.subspan(x + 1), b.subspan(y + 1)) >
         Distance(a, b);
}

size_t TaggedReadingIndex(const Pronunciations& readings,
                          std::span<const Phone> festival) {
  std::vector<Phone> first_stressed(festival.begin(), festival.end());
  bool seen = false;
  for (Phone& phone : first_stressed) {
    if (phone.stress <= 0) continue;
    phone.stress = seen ? 2 : 1;
    seen = true;
  }
  std::vector<size_t> candidates;
  Pronunciations candidate_readings;
  for (size_t i = 0; i < readings.size(); ++i) {
    if (!AreDistinctReadings(first_stressed, readings[i], Accent::kAmerican)) {
      candidates.push_back(i);
      candidate_readings.push_back(readings[i]);
    }
  }
  if (candidates.empty()) return kNoPhone;
  return candidates[BestMatchingReading(candidate_readings, festival)];
}

std::string_view PartOfSpeechName(std::string_view tag) {
  if (tag == "n") return "noun";
  if (tag == "v") return "verb";
  if (tag == "j") return "adj";
  if (tag == "dt") return "determiner";
  return {};
}

std::string WordReading::Label() const {
  std::vector<const TaggedReading*> sorted = tags;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TaggedReading* a, const TaggedReading* b) {
                     return a->count > b->count;
                   });
  std::string label;
  std::vector<std::string_view> named;
  for (const TaggedReading* tag : sorted) {
    const std::string_view name = PartOfSpeechName(tag->tag);
    if (name.empty() ||
        std::find(named.begin(), named.end(), name) != named.end()) {
      continue;
    }
    named.push_back(name);
    if (!label.empty()) label += ", ";
    label += name;
  }
  return label;
}

void KeepReading(std::vector<WordReading>& kept, WordReading reading,
                 Accent accent) {
  for (WordReading& other : kept) {
    if (!AreDistinctReadings(other.pronunciation.phones,
                             reading.pronunciation.phones, accent)) {
      other.tags.insert(other.tags.end(), reading.tags.begin(),
                        reading.tags.end());
      return;
    }
  }
  if (kept.empty() || !IsWeakReading(reading.pronunciation.phones)) {
    kept.push_back(std::move(reading));
  }
}

std::string EncodeReadings(std::string_view header,
                           std::span<const ReadingEntry> entries) {
  std::string bytes(header);
  for (const ReadingEntry& entry : entries) {
    bytes += entry.word;
    bytes += '\t';
    bytes += ToUtf8(entry.transcription);
    bytes += '\t';
    bytes += entry.label;
    bytes += '\n';
  }
  return bytes;
}

}  // namespace orvane::cmudict
