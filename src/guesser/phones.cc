// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/phones.h"

#include <algorithm>

#include "common/error.h"

namespace orvane {
namespace {

struct PhoneKind {
  std::string_view symbol;
  bool vowel;
};

constexpr PhoneKind kPhones[] = {
    {"AA", true}, {"AE", true}, {"AH", true},  {"AO", true},   {"AW", true},
    {"AY", true}, {"EH", true}, {"ER", true},  {"EY", true},   {"IH", true},
    {"IY", true}, {"OW", true}, {"OY", true},  {"PALM", true}, {"UH", true},
    {"UW", true}, {"B", false}, {"CH", false}, {"D", false},   {"DH", false},
    {"F", false}, {"G", false}, {"HH", false}, {"JH", false},  {"K", false},
    {"L", false}, {"M", false}, {"N", false},  {"NG", false},  {"P", false},
    {"R", false}, {"S", false}, {"SH", false}, {"T", false},   {"TH", false},
    {"V", false}, {"W", false}, {"Y", false},  {"Z", false},   {"ZH", false},
};

const PhoneKind* Find(std::string_view symbol) {
  for (const PhoneKind& phone : kPhones) {
    if (phone.symbol == symbol) return &phone;
  }
  return nullptr;
}

// The clusters of two and three consonants that begin syllables of English
// words, in ARPAbet (IPA in the comments). Every single consonant but NG (ŋ)
// is an onset as well.
//
// Left out on purpose, because they begin only loanwords and would otherwise
// pull a consonant across a seam that English words have there: tl and dl
// (no English onsets at all), sf (only Greek "sphere", but trans-fer),
// vr and vl ("vroom", "Vladimir"), ʃm ʃn ʃl ʃw ("schmooze", "schnapps",
// "schlep", "schwa", but fish-monger), pw and bw ("pueblo", "bwana").
constexpr std::string_view kClusterOnsets[] = {
    // Stop or voiceless fricative + r: pr br tr dr kr gr fr θr ʃr.
    "P R", "B R", "T R", "D R", "K R", "G R", "F R", "TH R", "SH R",
    // Stop or voiceless fricative + l: pl bl kl gl fl sl.
    "P L", "B L", "K L", "G L", "F L", "S L",
    // Consonant + w: tw dw kw gw sw θw.
    "T W", "D W", "K W", "G W", "S W", "TH W",
    // s + voiceless stop or nasal: sp st sk sm sn.
    "S P", "S T", "S K", "S M", "S N",
    // s + stop + liquid or w: spr str skr spl skl skw.
    "S P R", "S T R", "S K R", "S P L", "S K L", "S K W"};

// The clusters with j, the yod of "pure", "cute", "huge", "spew". General
// American keeps it only after labials, velars and h (not in "tune", "dew",
// "new", "lure", "suit"), and only before the vowel u and its weakened
// forms: "computer" kəmˈpjutɚ, "cure" kjʊr, "regular" ˈrɛɡjəlɚ. Before any
// other vowel j begins a new part of a word, as in back-yard.
constexpr std::string_view kYodOnsets[] = {
    "P Y", "B Y", "F Y", "V Y", "M Y", "K Y", "G Y", "HH Y", "S P Y", "S K Y"};

// British English keeps the yod after the alveolars and θ as well: "tune"
// tjuːn, "duty", "new", "student" ˈstjuːdənt, "assume" əˈsjuːm,
// "enthusiasm" ɪnˈθjuːziæzəm.
constexpr std::string_view kBritishYodOnsets[] = {
    "T Y", "D Y", "N Y", "S Y", "Z Y", "L Y", "TH Y", "S T Y"};

// Takes a vowel of u quality after the yod of a cluster.
bool TakesYod(const Phone& vowel) {
  return vowel.symbol == "UW" || vowel.symbol == "UH" || vowel.symbol == "ER" ||
         (vowel.symbol == "AH" && vowel.stress == 0);
}

bool InTable(std::span<const std::string_view> table, std::string_view key) {
  return std::find(table.begin(), table.end(), key) != table.end();
}

}  // namespace

std::string_view PhoneSymbol(std::string_view symbol) {
  const PhoneKind* phone = Find(symbol);
  return phone == nullptr ? std::string_view() : phone->symbol;
}

bool IsVowelSymbol(std::string_view symbol) {
  const PhoneKind* phone = Find(symbol);
  return phone != nullptr && phone->vowel;
}

std::vector<Phone> ParsePhones(std::string_view pronunciation) {
  std::vector<Phone> phones;
  size_t pos = 0;
  while (pos < pronunciation.size()) {
    if (pronunciation[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t end = pronunciation.find(' ', pos);
    if (end == std::string_view::npos) end = pronunciation.size();
    std::string_view token = pronunciation.substr(pos, end - pos);
    pos = end;

    Phone phone{token, kConsonant};
    const char last = token.back();
    if (last >= '0' && last <= '9') {
      phone.symbol = token.substr(0, token.size() - 1);
      phone.stress = last - '0';
    }
    const PhoneKind* kind = Find(phone.symbol);
    if (kind == nullptr) {
      throw Error("Unknown ARPAbet phone \"" + std::string(phone.symbol) +
                  "\"");
    }
    if (kind->vowel != phone.is_vowel() || phone.stress > 2) {
      throw Error("Wrong stress on ARPAbet phone \"" + std::string(token) +
                  "\"");
    }
    phone.symbol = kind->symbol;  // the table's copy outlives the input
    phones.push_back(phone);
  }
  if (phones.empty()) throw Error("Empty pronunciation");
  return phones;
}

size_t MainStress(std::span<const Phone> phones) {
  size_t last_primary = kNoPhone;
  size_t last_secondary = kNoPhone;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (phones[i].stress == 1) last_primary = i;
    if (phones[i].stress == 2) last_secondary = i;
  }
  return last_primary != kNoPhone ? last_primary : last_secondary;
}

void NormalizeStress(std::span<Phone> phones) {
  const size_t main = MainStress(phones);
  if (main == kNoPhone) return;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (phones[i].stress == 1 && i != main) phones[i].stress = 2;
  }
  phones[main].stress = 1;
}

size_t VowelBefore(std::span<const Phone> phones, size_t i) {
  for (size_t j = std::min(i, phones.size()); j-- > 0;) {
    if (phones[j].is_vowel()) return j;
  }
  return kNoPhone;
}

size_t VowelAfter(std::span<const Phone> phones, size_t i) {
  for (size_t j = i + 1; j < phones.size(); ++j) {
    if (phones[j].is_vowel()) return j;
  }
  return kNoPhone;
}

bool SameSymbols(std::span<const Phone> a, std::span<const Phone> b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const Phone& x, const Phone& y) { return x.symbol == y.symbol; });
}

bool SameSounds(std::span<const Phone> a, std::span<const Phone> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool IsLegalOnset(std::span<const Phone> consonants, const Phone& vowel,
                  Accent accent) {
  if (consonants.size() == 1) return consonants[0].symbol != "NG";
  std::string key;
  for (const Phone& consonant : consonants) {
    if (!key.empty()) key += ' ';
    key += consonant.symbol;
  }
  if (consonants.back().symbol == "Y") {
    return TakesYod(vowel) &&
           (InTable(kYodOnsets, key) ||
            (accent == Accent::kBritish && InTable(kBritishYodOnsets, key)));
  }
  return InTable(kClusterOnsets, key);
}

}  // namespace orvane
