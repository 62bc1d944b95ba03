// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/compound_boundaries.h"

#include <algorithm>

namespace orvane::cmudict {
namespace {

// True when `part` holds a vowel that is primary in it and stressed at the
// same place in `whole`, which holds `part` from phone `offset` on.
bool KeepsItsStress(std::span<const Phone> part, std::span<const Phone> whole,
                    size_t offset) {
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i].stress == 1 && whole[offset + i].stress > 0) return true;
  }
  return false;
}

// True when `phones` from `offset` on begin with the symbols of `part`,
// where ɑ and ɔ count as one: the dictionary mixes them in compounds
// ("sweetwater" with the ɑ of "water" ˈwɔtɚ).
bool SameSymbols(std::span<const Phone> part, std::span<const Phone> phones,
                 size_t offset) {
  if (offset + part.size() > phones.size()) return false;
  return std::equal(part.begin(), part.end(), phones.begin() + offset,
                    [](const Phone& a, const Phone& b) {
                      const auto lot = [](const Phone& x) {
                        return x.symbol == "AA" || x.symbol == "AO";
                      };
                      return a.symbol == b.symbol || (lot(a) && lot(b));
                    });
}

// True when `head` followed by `tail` is `phones` split at a seam.
bool IsSeam(std::span<const Phone> head, std::span<const Phone> tail,
            std::span<const Phone> phones) {
  return head.size() + tail.size() == phones.size() &&
         SameSymbols(head, phones, 0) &&
         SameSymbols(tail, phones, head.size()) &&
         KeepsItsStress(head, phones, 0) &&
         KeepsItsStress(tail, phones, head.size());
}

// The two-letter words that make compounds.
// Not "in": in "inform", "insane", "infuse" it is the Latin prefix.
constexpr std::string_view kShortParts[] = {"up", "on", "by", "go", "do",
                                            "no", "ox", "it", "my", "so",
                                            "he", "we", "me"};

// Suffixes that are words of their own as well.
constexpr std::string_view kSuffixWords[] = {
    "ate", "ates", "able", "ible", "age", "ages", "ant",  "ants", "ism", "isms",
    "ist", "ists", "ion",  "ions", "ess", "est",  "ish",  "ive",  "ous", "ure",
    "ize", "ise",  "ee",   "ees",  "eer", "ette", "ity",  "ic",   "al",  "ally",
    "ly",  "er",   "ers",  "or",   "ors", "ing",  "ings", "ed",   "es"};

bool Contains(std::span<const std::string_view> list, std::string_view word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// True when `part` may be a part of a compound at all.
bool IsPartWord(std::string_view part, const WordFrequencies* frequencies) {
  if (part.size() == 2 && !Contains(kShortParts, part)) return false;
  if (frequencies == nullptr) return true;
  const auto it = frequencies->find(part);
  return it != frequencies->end() && it->second >= kMinPartFrequency;
}

}  // namespace

std::vector<CompoundPart> FindCompoundParts(
    std::string_view word, std::span<const Phone> phones,
    const PronunciationLookup& lookup, const WordFrequencies* frequencies) {
  std::vector<CompoundPart> parts;
  for (size_t cut = kMinPartLetters; cut + kMinPartLetters <= word.size();
       ++cut) {
    const std::string_view first = word.substr(0, cut);
    std::string_view second = word.substr(cut);
    const bool hyphen = second.front() == '-';
    if (hyphen) second.remove_prefix(1);
    if (first.back() == '-' || second.size() < kMinPartLetters) continue;
    if (!IsPartWord(first, frequencies) || !IsPartWord(second, frequencies)) {
      continue;
    }

    const Pronunciations* first_parts = lookup(first);
    const Pronunciations* second_parts = lookup(second);
    if (first_parts == nullptr || second_parts == nullptr) continue;
    for (const std::vector<Phone>& head : *first_parts) {
      for (const std::vector<Phone>& tail : *second_parts) {
        if (IsSeam(head, tail, phones) && (hyphen || !tail.front().is_vowel() ||
                                           !Contains(kSuffixWords, second))) {
          parts.push_back({head.size(), &head, &tail});
        }
      }
    }
  }
  return parts;
}

std::vector<size_t> FindCompoundBoundaries(std::string_view word,
                                           std::span<const Phone> phones,
                                           const PronunciationLookup& lookup,
                                           const WordFrequencies* frequencies) {
  std::vector<size_t> boundaries;
  for (const CompoundPart& part :
       FindCompoundParts(word, phones, lookup, frequencies)) {
    boundaries.push_back(part.seam);
  }
  std::sort(boundaries.begin(), boundaries.end());
  boundaries.erase(std::unique(boundaries.begin(), boundaries.end()),
                   boundaries.end());
  return boundaries;
}

void TakePartsVowels(std::string_view word, std::vector<Phone>& phones,
                     const PronunciationLookup& lookup,
                     const WordFrequencies* frequencies) {
  const std::vector<CompoundPart> parts =
      FindCompoundParts(word, phones, lookup, frequencies);
  // A part some reading of which the word already has exactly stays as it
  // is ("software" with either reading of "soft").
  const auto exact = [&](const std::vector<Phone>& reading, size_t offset) {
    return std::equal(
        reading.begin(), reading.end(),
        phones.begin() + static_cast<std::ptrdiff_t>(offset),
        [](const Phone& a, const Phone& b) { return a.symbol == b.symbol; });
  };
  std::vector<std::pair<size_t, const std::vector<Phone>*>> changes;
  for (const CompoundPart& part : parts) {
    for (const auto& [offset, reading] :
         {std::pair{size_t{0}, part.head}, std::pair{part.seam, part.tail}}) {
      const bool done = std::any_of(
          parts.begin(), parts.end(), [&](const CompoundPart& other) {
            const std::vector<Phone>* r = offset == 0 ? other.head : other.tail;
            const size_t o = offset == 0 ? 0 : other.seam;
            return o == offset && r->size() == reading->size() && exact(*r, o);
          });
      if (!done) changes.emplace_back(offset, reading);
    }
  }
  for (const auto& [offset, reading] : changes) {
    for (size_t i = 0; i < reading->size(); ++i) {
      if ((*reading)[i].symbol == "AO") phones[offset + i].symbol = "AO";
    }
  }
}

}  // namespace orvane::cmudict
