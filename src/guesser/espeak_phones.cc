#include "guesser/espeak_phones.h"

#include <algorithm>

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

}  // namespace

std::vector<Phone> EspeakIpaToPhones(std::u16string_view ipa, Accent accent,
                                     bool context_rules) {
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
  if (!context_rules) return cleaned;
  for (size_t i = 0; i < cleaned.size(); ++i) {
    Phone& phone = cleaned[i];
    if (phone.symbol != "IH" || phone.stress != 0) continue;
    // An unstressed i before another vowel is the tense i of "various",
    // "idiot"; so is British English's at the end of "happy".
    const bool before_vowel =
        i + 1 < cleaned.size() && cleaned[i + 1].is_vowel();
    const bool british_final =
        accent == Accent::kBritish && i + 1 == cleaned.size();
    if (before_vowel || british_final) phone.symbol = PhoneSymbol("IY");
  }
  for (size_t i = 1; i + 1 < cleaned.size(); ++i) {
    const Phone& before = cleaned[i - 1];
    Phone& phone = cleaned[i];
    // ɚ between a diphthong and a vowel is the r that begins the next
    // syllable: hiring ˈhaɪrɪŋ.
    if (phone.symbol == "ER" && phone.stress == 0 &&
        cleaned[i + 1].is_vowel() &&
        (before.symbol == "AY" || before.symbol == "AW")) {
      phone = {PhoneSymbol("R"), kConsonant};
    }
  }
  // A weak first syllable keeps its n before k and ɡ, where eSpeak NG
  // assimilates it: encryption ɛnˈkrɪpʃən, uncouth.
  for (size_t i = 0; i + 1 < cleaned.size(); ++i) {
    if (cleaned[i].is_vowel()) {
      if (cleaned[i].stress != 0) break;
      if (cleaned[i + 1].symbol == "NG" && i + 2 < cleaned.size() &&
          (cleaned[i + 2].symbol == "K" || cleaned[i + 2].symbol == "G")) {
        cleaned[i + 1].symbol = PhoneSymbol("N");
      }
      break;
    }
  }
  // eSpeak NG reads a weak ex- (except, exhibit) with the vowel of "bed";
  // dictionaries write ɪ.
  if (cleaned.size() >= 3 && cleaned[0].symbol == "EH" &&
      cleaned[0].stress == 0 &&
      ((cleaned[1].symbol == "K" && cleaned[2].symbol == "S") ||
       (cleaned[1].symbol == "G" && cleaned[2].symbol == "Z"))) {
    cleaned[0].symbol = PhoneSymbol("IH");
  }
  return cleaned;
}

}  // namespace orvane
