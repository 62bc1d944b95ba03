#include <algorithm>

#include "guesser/phone.h"

namespace orvane {
namespace {

struct PhoneSound {
  std::string_view symbol;
  std::u16string_view american;  // stressed, and consonants
  std::u16string_view american_unstressed;
  std::u16string_view british;
  std::u16string_view british_unstressed;
};

constexpr PhoneSound kSounds[] = {
    {"AA", u"ɑ", u"ɑ", u"ɒ", u"ɒ"},     {"PALM", u"ɑ", u"ɑ", u"ɑː", u"ɑː"},
    {"AE", u"æ", u"æ", u"æ", u"æ"},     {"AH", u"ʌ", u"ə", u"ʌ", u"ə"},
    {"AO", u"ɔ", u"ɔ", u"ɔː", u"ɔː"},   {"AW", u"aʊ", u"aʊ", u"aʊ", u"aʊ"},
    {"AY", u"aɪ", u"aɪ", u"aɪ", u"aɪ"}, {"EH", u"ɛ", u"ɛ", u"e", u"e"},
    {"ER", u"ɝ", u"ɚ", u"ɜː", u"ə"},    {"EY", u"eɪ", u"eɪ", u"eɪ", u"eɪ"},
    {"IH", u"ɪ", u"ɪ", u"ɪ", u"ɪ"},     {"IY", u"i", u"i", u"iː", u"i"},
    {"OW", u"oʊ", u"oʊ", u"əʊ", u"əʊ"}, {"OY", u"ɔɪ", u"ɔɪ", u"ɔɪ", u"ɔɪ"},
    {"UH", u"ʊ", u"ʊ", u"ʊ", u"ʊ"},     {"UW", u"u", u"u", u"uː", u"u"},
    {"B", u"b", u"b", u"b", u"b"},      {"CH", u"tʃ", u"tʃ", u"tʃ", u"tʃ"},
    {"D", u"d", u"d", u"d", u"d"},      {"DH", u"ð", u"ð", u"ð", u"ð"},
    {"F", u"f", u"f", u"f", u"f"},      {"G", u"ɡ", u"ɡ", u"ɡ", u"ɡ"},
    {"HH", u"h", u"h", u"h", u"h"},     {"JH", u"dʒ", u"dʒ", u"dʒ", u"dʒ"},
    {"K", u"k", u"k", u"k", u"k"},      {"L", u"l", u"l", u"l", u"l"},
    {"M", u"m", u"m", u"m", u"m"},      {"N", u"n", u"n", u"n", u"n"},
    {"NG", u"ŋ", u"ŋ", u"ŋ", u"ŋ"},     {"P", u"p", u"p", u"p", u"p"},
    {"R", u"r", u"r", u"r", u"r"},      {"S", u"s", u"s", u"s", u"s"},
    {"SH", u"ʃ", u"ʃ", u"ʃ", u"ʃ"},     {"T", u"t", u"t", u"t", u"t"},
    {"TH", u"θ", u"θ", u"θ", u"θ"},     {"V", u"v", u"v", u"v", u"v"},
    {"W", u"w", u"w", u"w", u"w"},      {"Y", u"j", u"j", u"j", u"j"},
    {"Z", u"z", u"z", u"z", u"z"},      {"ZH", u"ʒ", u"ʒ", u"ʒ", u"ʒ"},
};

const PhoneSound* Sound(std::string_view symbol) {
  for (const PhoneSound& sound : kSounds) {
    if (sound.symbol == symbol) return &sound;
  }
  return nullptr;
}

// Consonant clusters that begin English syllables (every single consonant
// but NG does too).
constexpr std::string_view kClusters[] = {
    "P R",   "B R",   "T R",   "D R",   "K R",   "G R",  "F R", "TH R", "SH R",
    "P L",   "B L",   "K L",   "G L",   "F L",   "S L",  "T W", "D W",  "K W",
    "G W",   "S W",   "TH W",  "S P",   "S T",   "S K",  "S M", "S N",  "S P R",
    "S T R", "S K R", "S P L", "S K L", "S K W", "P Y",  "B Y", "F Y",  "V Y",
    "M Y",   "K Y",   "G Y",   "HH Y",  "S P Y", "S K Y"};

bool IsOnset(std::span<const Phone> consonants) {
  if (consonants.size() == 1) return consonants[0].symbol != "NG";
  std::string key;
  for (const Phone& phone : consonants) {
    if (!key.empty()) key += ' ';
    key += phone.symbol;
  }
  return std::find(std::begin(kClusters), std::end(kClusters), key) !=
         std::end(kClusters);
}

// British English writes R only before a vowel; before anything else the
// vowel in front of it takes its place.
std::u16string_view BritishBeforeR(const Phone& vowel) {
  const std::string_view s = vowel.symbol;
  if (s == "IH" || s == "IY") return u"ɪə";
  if (s == "EH" || s == "EY") return u"eə";
  if (s == "UH" || s == "UW") return u"ʊə";
  if (s == "AA" || s == "PALM") return u"ɑː";
  if (s == "AO" || s == "OW") return u"ɔː";
  if (s == "ER") return vowel.stress > 0 ? u"ɜː" : u"ə";
  if (s == "AY") return u"aɪə";
  if (s == "AW") return u"aʊə";
  return u"ə";
}

}  // namespace

std::u16string RenderPhones(std::span<const Phone> phones, Accent accent) {
  std::vector<int> stress(phones.size(), kConsonant);
  size_t last_primary = phones.size();
  for (size_t i = 0; i < phones.size(); ++i) {
    stress[i] = phones[i].stress;
    if (stress[i] == 1) last_primary = i;
  }
  size_t vowels = 0;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (!phones[i].is_vowel()) continue;
    ++vowels;
    if (stress[i] == 1 && i != last_primary) stress[i] = 2;
  }
  std::vector<char16_t> marks(phones.size(), 0);
  if (vowels >= 2) {
    size_t from = 0;
    bool first = true;
    for (size_t i = 0; i < phones.size(); ++i) {
      if (!phones[i].is_vowel()) continue;
      if (stress[i] > 0) {
        size_t start = i;
        if (first) {
          start = 0;
        } else {
          for (size_t s = from; s < i; ++s) {
            if (IsOnset(phones.subspan(s, i - s))) {
              start = s;
              break;
            }
          }
        }
        marks[start] = stress[i] == 1 ? u'\u02C8' : u'\u02CC';
      }
      first = false;
      from = i + 1;
    }
  }
  const bool british = accent == Accent::kBritish;
  std::u16string ipa;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (marks[i] != 0) ipa += marks[i];
    const Phone& phone = phones[i];
    const PhoneSound* sound = Sound(phone.symbol);
    if (sound == nullptr) continue;
    const bool unstressed = phone.stress == 0;
    if (british) {
      const bool r_follows =
          i + 1 < phones.size() && phones[i + 1].symbol == "R";
      const bool vowel_after_r =
          i + 2 < phones.size() && phones[i + 2].is_vowel();
      if (phone.is_vowel() && r_follows && !vowel_after_r) {
        ipa += BritishBeforeR(Phone{phone.symbol, stress[i]});
        continue;
      }
      if (phone.is_vowel() && r_follows) {
        // Before an R that a vowel follows, the long vowels and the
        // diphthongs of near, square and cure keep their centring glide.
        const std::string_view v = phone.symbol;
        if (v == "IY" || v == "EY" || v == "UW" || v == "UH") {
          ipa += BritishBeforeR(phone);
          continue;
        }
      }
      if (phone.symbol == "R" &&
          (i + 1 >= phones.size() || !phones[i + 1].is_vowel())) {
        continue;
      }
      ipa += unstressed ? sound->british_unstressed : sound->british;
    } else {
      ipa += unstressed ? sound->american_unstressed : sound->american;
    }
  }
  return ipa;
}

}  // namespace orvane
