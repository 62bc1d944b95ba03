// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/word_families.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvane::cmudict {
namespace {

constexpr std::string_view kInflections[] = {"s", "es", "ed", "d", "ing", "'s"};

// The stems `word` may be an inflection of: "admitting" gives "admitt",
// "admitte", "admit"; "studied" "studi", "studie", "study".
std::vector<std::string> StemCandidates(std::string_view word) {
  std::vector<std::string> stems;
  for (std::string_view ending : kInflections) {
    if (!word.ends_with(ending) || word.size() < ending.size() + 3) continue;
    std::string stem(word.substr(0, word.size() - ending.size()));
    stems.push_back(stem);
    if (ending != "s" && ending != "'s") stems.push_back(stem + "e");
    if (stem.back() == 'i' && (ending == "es" || ending == "ed")) {
      stems.push_back(stem.substr(0, stem.size() - 1) + "y");  // "studies"
    }
    if (stem.size() > 2 && stem.back() == stem[stem.size() - 2]) {
      stems.push_back(stem.substr(0, stem.size() - 1));
    }
  }
  return stems;
}

bool IsWeak(const Phone& p) {
  return p.stress == 0 && (p.symbol == "AH" || p.symbol == "IH");
}

// A short vowel a weak one may stand for in an unstressed syllable.
bool IsShort(const Phone& p) {
  return p.symbol == "AE" || p.symbol == "EH" || p.symbol == "AA" ||
         p.symbol == "AO" || p.symbol == "UH" || IsWeak(p);
}

// True when `member` begins with `stem` up to the differences a family
// should not have: stress, ɑ against ɔ, a full against a weak vowel where
// both are unstressed ("admit" ədˈmɪt, "admitting" ædˈmɪtɪŋ). The other
// phones must be the same.
bool Agrees(std::span<const Phone> stem, std::span<const Phone> member) {
  if (member.size() <= stem.size()) return false;
  for (size_t i = 0; i < stem.size(); ++i) {
    const Phone& a = stem[i];
    const Phone& b = member[i];
    if (a.is_vowel() != b.is_vowel()) return false;
    if (!a.is_vowel()) {
      if (a.symbol != b.symbol) return false;
      continue;
    }
    const bool lot_thought = (a.symbol == "AA" && b.symbol == "AO") ||
                             (a.symbol == "AO" && b.symbol == "AA");
    const bool reduced =
        a.stress == 0 && b.stress == 0 &&
        ((IsWeak(a) && IsShort(b)) || (IsWeak(b) && IsShort(a)));
    if (a.symbol != b.symbol && !lot_thought && !reduced) return false;
  }
  return true;
}

bool SameStemPart(std::span<const Phone> stem, std::span<const Phone> member) {
  return std::equal(stem.begin(), stem.end(), member.begin());
}

int64_t Frequency(const WordFrequencies& frequencies, std::string_view word) {
  const auto it = frequencies.find(word);
  return it == frequencies.end() ? 0 : it->second;
}

}  // namespace

void MakeFamiliesAgree(
    std::map<std::string, WordPronunciation, std::less<>>& words,
    const WordFrequencies& frequencies,
    const std::set<std::string, std::less<>>& fixed) {
  // stem -> its inflections, each counted once.
  std::map<std::string, std::set<std::string>, std::less<>> families;
  for (const auto& [word, w] : words) {
    if (fixed.contains(word)) continue;
    for (const std::string& stem : StemCandidates(word)) {
      const auto it = words.find(stem);
      if (it == words.end() || fixed.contains(stem) || stem.size() < 3 ||
          !Agrees(it->second.phones, w.phones)) {
        continue;
      }
      families[stem].insert(word);
      break;
    }
  }
  for (const auto& [stem, members] : families) {
    const std::vector<Phone> stem_phones = words.find(stem)->second.phones;
    const size_t n = stem_phones.size();
    bool differ = false;
    std::string_view model = stem;
    int64_t best = Frequency(frequencies, stem);
    for (const std::string& member : members) {
      differ |= !SameStemPart(stem_phones, words.find(member)->second.phones);
      const int64_t count = Frequency(frequencies, member);
      if (count > best) {
        best = count;
        model = member;
      }
    }
    if (!differ) continue;
    std::vector<Phone> part(words.find(model)->second.phones.begin(),
                            words.find(model)->second.phones.begin() +
                                static_cast<std::ptrdiff_t>(n));
    // An unstressed vowel that one member has weak is weak in all: the
    // dictionary's full unstressed vowels are careful forms ("documents"
    // ˈdɑkjəmənts, not the ɛ of "document").
    for (size_t i = 0; i < n; ++i) {
      if (!part[i].is_vowel() || part[i].stress != 0 || IsWeak(part[i])) {
        continue;
      }
      if (IsWeak(stem_phones[i])) part[i] = stem_phones[i];
      for (const std::string& member : members) {
        const Phone& phone = words.find(member)->second.phones[i];
        if (IsWeak(phone) && !IsWeak(part[i])) part[i] = phone;
      }
    }
    // ɪ against ə is no difference a learner reads as another vowel, and
    // the British rules tell them apart by the spelling: each member keeps
    // its own there.
    auto apply = [&](WordPronunciation& w) {
      for (size_t i = 0; i < n; ++i) {
        if (!IsWeak(part[i]) || !IsWeak(w.phones[i])) w.phones[i] = part[i];
      }
      NormalizeStress(w.phones);
    };
    apply(words.find(stem)->second);
    for (const std::string& member : members) apply(words.find(member)->second);
  }
}

}  // namespace orvane::cmudict
