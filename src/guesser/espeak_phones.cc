// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/espeak_phones.h"

#include <algorithm>
#include <string>

namespace orvane {
namespace {

// One eSpeak symbol and the phones it stands for, separated by spaces; a
// vowel's phones begin with the vowel, which takes the stress.
struct Symbol {
  std::u16string_view ipa;
  std::string_view american;
  std::string_view british;
};

// Longer symbols first where one begins another.
constexpr Symbol kSymbols[] = {
    {u"aɪə", "AY AH", "AY AH"},
    {u"aʊə", "AW AH", "AW AH"},
    {u"aɪ", "AY", "AY"},
    {u"aʊ", "AW", "AW"},
    {u"eɪ", "EY", "EY"},
    {u"oʊ", "OW", "OW"},
    {u"əʊ", "OW", "OW"},
    {u"ɔɪ", "OY", "OY"},
    {u"ɪə", "IH AH", "IH AH"},
    {u"eə", "EH R", "EY R"},
    {u"ɛə", "EH R", "EY R"},
    {u"ʊə", "UH R", "UH R"},
    {u"iː", "IY", "IY"},
    {u"uː", "UW", "UW"},
    {u"ɑː", "AA", "PALM"},
    {u"ɔː", "AO", "AO"},
    {u"oː", "AO", "AO"},
    {u"ɜː", "ER", "ER"},
    {u"əː", "ER", "ER"},
    {u"i", "IY", "IY"},
    {u"ɪ", "IH", "IH"},
    {u"ᵻ", "IH", "IH"},
    {u"ɨ", "IH", "IH"},
    {u"e", "EH", "EH"},
    {u"ɛ", "EH", "EH"},
    {u"æ", "AE", "AE"},
    {u"a", "AE", "AE"},
    {u"ɑ", "AA", "AA"},
    {u"ɒ", "AA", "AA"},
    {u"ɔ", "AO", "AO"},
    {u"o", "OW", "OW"},
    {u"ʊ", "UH", "UH"},
    {u"u", "UW", "UW"},
    {u"ʌ", "AH", "AH"},
    {u"ɐ", "AH", "AH"},
    {u"ə", "AH", "AH"},
    {u"ɜ", "ER", "ER"},
    {u"ɚ", "ER", "ER"},
    {u"ʔn̩", "T AH N", "T AH N"},
    {u"n̩", "AH N", "AH N"},
    {u"l̩", "AH L", "AH L"},
    {u"m̩", "AH M", "AH M"},
    {u"tʃ", "CH", "CH"},
    {u"dʒ", "JH", "JH"},
    {u"ɹ", "R", "R"},
    {u"r", "R", "R"},
    {u"ɾ", "T", "T"},
    {u"ʔ", "T", "T"},
    {u"p", "P", "P"},
    {u"b", "B", "B"},
    {u"t", "T", "T"},
    {u"d", "D", "D"},
    {u"k", "K", "K"},
    {u"ɡ", "G", "G"},
    {u"g", "G", "G"},
    {u"x", "K", "K"},
    {u"f", "F", "F"},
    {u"v", "V", "V"},
    {u"θ", "TH", "TH"},
    {u"ð", "DH", "DH"},
    {u"s", "S", "S"},
    {u"z", "Z", "Z"},
    {u"ʃ", "SH", "SH"},
    {u"ʒ", "ZH", "ZH"},
    {u"h", "HH", "HH"},
    {u"ç", "HH", "HH"},
    {u"m", "M", "M"},
    {u"n", "N", "N"},
    {u"ŋ", "NG", "NG"},
    {u"l", "L", "L"},
    {u"ɫ", "L", "L"},
    {u"ɬ", "L", "L"},
    {u"w", "W", "W"},
    {u"ʍ", "W", "W"},
    {u"j", "Y", "Y"},
};

// eSpeak NG's symbols read one by one, stress on the vowels.
std::vector<Phone> MapSymbols(std::u16string_view ipa, Accent accent) {
  std::vector<Phone> phones;
  int pending = 0;  // the stress of the next vowel
  size_t pos = 0;
  while (pos < ipa.size()) {
    const char16_t c = ipa[pos];
    if (c == u'\u02C8' || c == u'\u02CC') {
      pending = c == u'\u02C8' ? 1 : 2;
      ++pos;
      continue;
    }
    if (c == u'(') {  // a language tag such as "(fr)"
      const size_t close = ipa.find(u')', pos);
      pos = close == std::u16string_view::npos ? ipa.size() : close + 1;
      continue;
    }
    if (ipa.substr(pos).starts_with(u"iə")) {
      // The vowel of "near" before an R, and in British English wherever
      // it is stressed (beard bˈiəd); two vowels otherwise (various
      // vˈɛɹiəs, museum).
      pos += 2;
      const bool near = ipa.substr(pos).starts_with(u"ɹ") ||
                        (accent == Accent::kBritish && pending > 0);
      // British English keeps "near" (IY R, ɪə) apart from "mirror" (IH R).
      const bool british = accent == Accent::kBritish;
      phones.push_back({PhoneSymbol(near && !british ? "IH" : "IY"), pending});
      phones.push_back(near ? Phone{PhoneSymbol("R"), kConsonant}
                            : Phone{PhoneSymbol("AH"), 0});
      pending = 0;
      continue;
    }
    const Symbol* match = nullptr;
    for (const Symbol& symbol : kSymbols) {
      if (ipa.substr(pos).starts_with(symbol.ipa)) {
        match = &symbol;
        break;
      }
    }
    if (match == nullptr) {  // a space, a length mark or a symbol unknown
      ++pos;
      continue;
    }
    pos += match->ipa.size();
    const std::string_view list =
        accent == Accent::kBritish ? match->british : match->american;
    bool first = true;
    for (size_t start = 0; start < list.size();) {
      size_t end = list.find(' ', start);
      if (end == std::string_view::npos) end = list.size();
      const std::string_view symbol =
          PhoneSymbol(list.substr(start, end - start));
      start = end + 1;
      Phone phone{symbol, kConsonant};
      if (IsVowelSymbol(symbol)) {
        phone.stress = first && match->ipa != u"ə" ? pending : 0;
        if (first) pending = 0;
      }
      first = false;
      phones.push_back(phone);
    }
  }
  // An R after ER or after another R adds nothing (hurry, during).
  std::vector<Phone> cleaned;
  for (const Phone& phone : phones) {
    if (phone.symbol == "R" && !cleaned.empty() &&
        (cleaned.back().symbol == "R" ||
         (accent == Accent::kAmerican && cleaned.back().symbol == "ER"))) {
      continue;
    }
    cleaned.push_back(phone);
  }
  return cleaned;
}

// An unstressed i before another vowel is the tense i of "various",
// "idiot"; so is British English's at the end of "happy".
void TenseI(std::vector<Phone>& phones, Accent accent) {
  for (size_t i = 0; i < phones.size(); ++i) {
    Phone& phone = phones[i];
    if (phone.symbol != "IH" || phone.stress != 0) continue;
    const bool before_vowel = i + 1 < phones.size() && phones[i + 1].is_vowel();
    const bool british_final =
        accent == Accent::kBritish && i + 1 == phones.size();
    if (before_vowel || british_final) phone.symbol = PhoneSymbol("IY");
  }
}

// ɚ between a diphthong and a vowel is the r that begins the next
// syllable: hiring ˈhaɪrɪŋ.
void SyllableRAfterDiphthong(std::vector<Phone>& phones) {
  for (size_t i = 1; i + 1 < phones.size(); ++i) {
    const std::string_view before = phones[i - 1].symbol;
    Phone& phone = phones[i];
    if (phone.symbol == "ER" && phone.stress == 0 && phones[i + 1].is_vowel() &&
        (before == "AY" || before == "AW")) {
      phone = {PhoneSymbol("R"), kConsonant};
    }
  }
}

// A weak first syllable keeps its n before k and ɡ, where eSpeak NG
// assimilates it: encryption ɛnˈkrɪpʃən, uncouth.
void WeakFirstSyllableN(std::vector<Phone>& phones) {
  const auto vowel = std::find_if(phones.begin(), phones.end(),
                                  [](const Phone& p) { return p.is_vowel(); });
  if (vowel == phones.end() || vowel->stress != 0) return;
  const size_t first = static_cast<size_t>(vowel - phones.begin());
  if (first + 2 < phones.size() && phones[first + 1].symbol == "NG" &&
      (phones[first + 2].symbol == "K" || phones[first + 2].symbol == "G")) {
    phones[first + 1].symbol = PhoneSymbol("N");
  }
}

// A word stressed on its third syllable or later has a secondary stress
// on its first (expectation ˌɛkspɛkˈteɪʃən, disconnection, consultation),
// which eSpeak NG often leaves out. A reduced first vowel (ə, ɚ) and the i
// of re- (reenact) stay weak.
void PretonicSecondaryStress(std::vector<Phone>& phones) {
  const size_t main = MainStress(phones);
  if (main == kNoPhone) return;
  std::vector<size_t> before;
  for (size_t i = 0; i < main; ++i) {
    if (!phones[i].is_vowel()) continue;
    if (phones[i].stress != 0) return;
    before.push_back(i);
  }
  if (before.size() < 2) return;
  Phone& first = phones[before.front()];
  if (first.symbol != "AH" && first.symbol != "ER" && first.symbol != "IY") {
    first.stress = 2;
  }
}

// eSpeak NG stresses the ɪ of a last syllable after the main stress in the
// endings -ist, -ive, -in, -is, -ic, -ite, -ige (activist, alternative,
// adrenaline, rhetoric, opposite, sacrilege); dictionaries leave it weak.
// Parts of compounds keep theirs (relationship, fingerprints).
void WeakFinalSuffixI(std::vector<Phone>& phones) {
  static constexpr std::string_view kSuffixCodas[] = {
      "S T", "S T S", "V", "V Z", "N", "N Z", "S", "K", "T", "Z", "JH"};
  const size_t main = MainStress(phones);
  size_t last = phones.size();
  while (last > 0 && !phones[last - 1].is_vowel()) --last;
  if (last == 0 || main == kNoPhone || last - 1 <= main) return;
  Phone& vowel = phones[last - 1];
  if (vowel.symbol != "IH" || vowel.stress != 2) return;
  std::string coda;
  for (size_t i = last; i < phones.size(); ++i) {
    if (!coda.empty()) coda += ' ';
    coda += phones[i].symbol;
  }
  if (std::find(std::begin(kSuffixCodas), std::end(kSuffixCodas), coda) !=
      std::end(kSuffixCodas)) {
    vowel.stress = 0;
  }
}

// American English mostly says the a of "marry" and "character" as the e
// of "merry", and the dictionary writes it so (ˈmɛri, ˈkɛrɪktɚ); eSpeak NG
// writes æ. British English keeps æ.
void AmericanMarry(std::vector<Phone>& phones) {
  for (size_t i = 0; i + 2 < phones.size(); ++i) {
    if (phones[i].symbol == "AE" && phones[i + 1].symbol == "R" &&
        phones[i + 2].is_vowel()) {
      phones[i].symbol = PhoneSymbol("EH");
    }
  }
}

// eSpeak NG reads a weak vowel at the start of a word in full where
// dictionaries reduce it: the e of except, embody, enjoy, esteem (ɪ; but
// not before r, aerobic) and the o of ob- (obtain, observe: ə).
void WeakInitialVowel(std::vector<Phone>& phones) {
  if (phones.size() < 2 || phones[0].stress != 0 || phones[1].is_vowel()) {
    return;
  }
  const std::string_view vowel = phones[0].symbol;
  const std::string_view next = phones[1].symbol;
  if (vowel == "EH" && next != "R") {
    phones[0].symbol = PhoneSymbol("IH");
  } else if (vowel == "AA" && next == "B" && phones.size() > 2 &&
             !phones[2].is_vowel()) {
    phones[0].symbol = PhoneSymbol("AH");
  }
}

// eSpeak NG leaves some words of one syllable unstressed ("he" hi); the
// dictionary writes their vowel as stressed, long in British English. A
// reduced vowel (ə, ɚ) stays weak.
void StressTheOnlyVowel(std::vector<Phone>& phones) {
  size_t vowel = kNoPhone;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (!phones[i].is_vowel()) continue;
    if (vowel != kNoPhone) return;
    vowel = i;
  }
  if (vowel == kNoPhone || phones[vowel].stress != 0) return;
  const std::string_view s = phones[vowel].symbol;
  if (s != "AH" && s != "ER" && s != "IH" && s != "UH")
    phones[vowel].stress = 1;
}

// eSpeak NG writes the u of a syllable between two others after j, tʃ or
// dʒ in full (ˈæmpjuˌteɪt, ˈsɝkjʊlɚ); dictionaries write it reduced:
// amputate ˈæmpjəˌteɪt, circular, congratulate, argument.
void ReduceMedialU(std::vector<Phone>& phones) {
  bool vowel_before = false;
  for (size_t i = 1; i + 1 < phones.size(); ++i) {
    vowel_before = vowel_before || phones[i - 1].is_vowel();
    Phone& phone = phones[i];
    const std::string_view before = phones[i - 1].symbol;
    if ((phone.symbol == "UW" || phone.symbol == "UH") && phone.stress == 0 &&
        vowel_before && (before == "Y" || before == "CH" || before == "JH") &&
        !phones[i + 1].is_vowel() && VowelAfter(phones, i) != kNoPhone) {
      phone.symbol = PhoneSymbol("AH");
    }
  }
}

// The -ies and -ied of words in -y keep the tense i of the y (abilities
// əˈbɪlətiz, carried); eSpeak NG writes ɪ in British English.
void TenseIOfY(std::vector<Phone>& phones, std::string_view spelling) {
  if (!spelling.ends_with("ies") && !spelling.ends_with("ied")) return;
  const size_t n = phones.size();
  if (n >= 2 && phones[n - 2].symbol == "IH" && phones[n - 2].stress == 0 &&
      (phones[n - 1].symbol == "Z" || phones[n - 1].symbol == "D")) {
    phones[n - 2].symbol = PhoneSymbol("IY");
  }
}

// British eSpeak NG reads the vowel of "cure" and "sure" as that of
// "more" (ʃɔː, kjɔːd); learner's dictionaries write ʊə where the spelling
// has u + r (sure ʃʊə, cured kjʊəd, during, secure), not in "your" or
// "shore".
void BritishCure(std::vector<Phone>& phones, std::string_view spelling) {
  const size_t ur = spelling.find("ur");
  if (ur == std::string_view::npos || (ur > 0 && spelling[ur - 1] == 'o')) {
    return;
  }
  for (size_t i = 1; i < phones.size(); ++i) {
    const std::string_view before = phones[i - 1].symbol;
    if (phones[i].symbol != "AO" ||
        (before != "Y" && before != "SH" && before != "ZH")) {
      continue;
    }
    phones[i].symbol = PhoneSymbol("UH");
    if (i + 1 == phones.size() || phones[i + 1].symbol != "R") {
      phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    Phone{PhoneSymbol("R"), kConsonant});
    }
  }
}

// British English runs the -ary, -ory and -ery of a word together after
// t, n or d that follow a weak vowel, as the British list does (secretary
// ˈsekrətri, military, dictionary ˈdɪkʃənri; but history ˈhɪstəri).
void BritishWeakAry(std::vector<Phone>& phones, std::string_view spelling) {
  const bool plural = spelling.ends_with("ies");
  const std::string_view stem =
      spelling.substr(0, spelling.size() - (plural ? 3 : 1));
  if (!(spelling.ends_with("y") || plural) ||
      !(stem.ends_with("ar") || stem.ends_with("or") || stem.ends_with("er"))) {
    return;
  }
  size_t end = phones.size();
  if (plural && end > 0 && phones[end - 1].symbol == "Z") --end;
  if (end < 5) return;
  const Phone* p = &phones[end - 5];
  const std::string_view c = p[1].symbol;
  if (p[0].is_vowel() && p[0].stress == 0 &&
      (c == "T" || c == "N" || c == "D") && p[2].symbol == "AH" &&
      p[2].stress == 0 && p[3].symbol == "R" && p[4].symbol == "IY" &&
      p[4].stress == 0) {
    phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(end - 3));
  }
}

}  // namespace

std::vector<Phone> EspeakIpaToPhones(std::u16string_view ipa, Accent accent,
                                     std::string_view spelling,
                                     bool context_rules) {
  std::vector<Phone> phones = MapSymbols(ipa, accent);
  if (!context_rules) return phones;
  TenseI(phones, accent);
  SyllableRAfterDiphthong(phones);
  WeakFirstSyllableN(phones);
  PretonicSecondaryStress(phones);
  WeakFinalSuffixI(phones);
  WeakInitialVowel(phones);
  StressTheOnlyVowel(phones);
  ReduceMedialU(phones);
  TenseIOfY(phones, spelling);
  if (accent == Accent::kBritish) {
    BritishCure(phones, spelling);
    BritishWeakAry(phones, spelling);
  }
  if (accent == Accent::kAmerican) AmericanMarry(phones);
  return phones;
}

}  // namespace orvane
