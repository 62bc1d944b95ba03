#include "cmudict/arpabet_to_ipa.h"

#include <algorithm>

#include "common/error.h"

namespace orvane::cmudict {
namespace {

struct PhoneInfo {
  std::string_view symbol;
  bool vowel;
  std::u16string_view ipa;                 // American: stressed (1 or 2), and
                                           // consonants
  std::u16string_view unstressed_ipa;      // American: stress 0
  std::u16string_view british;             // British: stressed, and consonants
  std::u16string_view british_unstressed;  // British: stress 0
};

// The 39 phones of the dictionary and PALM. In American English only AH and
// ER change their quality with stress: the reduced vowels ə and ɚ against
// the full ʌ and ɝ. British English also writes the unstressed i of
// "happy" without its length, and u before a vowel ("situation").
constexpr PhoneInfo kPhones[] = {
    {"AA", true, u"ɑ", u"ɑ", u"ɒ", u"ɒ"},
    {"AE", true, u"æ", u"æ", u"æ", u"æ"},
    {"AH", true, u"ʌ", u"ə", u"ʌ", u"ə"},
    {"AO", true, u"ɔ", u"ɔ", u"ɔː", u"ɔː"},
    {"AW", true, u"aʊ", u"aʊ", u"aʊ", u"aʊ"},
    {"AY", true, u"aɪ", u"aɪ", u"aɪ", u"aɪ"},
    {"EH", true, u"ɛ", u"ɛ", u"e", u"e"},
    {"ER", true, u"ɝ", u"ɚ", u"ɜː", u"ə"},
    {"EY", true, u"eɪ", u"eɪ", u"eɪ", u"eɪ"},
    {"IH", true, u"ɪ", u"ɪ", u"ɪ", u"ɪ"},
    {"IY", true, u"i", u"i", u"iː", u"i"},
    {"OW", true, u"oʊ", u"oʊ", u"əʊ", u"əʊ"},
    {"OY", true, u"ɔɪ", u"ɔɪ", u"ɔɪ", u"ɔɪ"},
    {"PALM", true, u"ɑ", u"ɑ", u"ɑː", u"ɑː"},
    {"UH", true, u"ʊ", u"ʊ", u"ʊ", u"ʊ"},
    {"UW", true, u"u", u"u", u"uː", u"uː"},
    {"B", false, u"b", u"b", u"b", u"b"},
    {"CH", false, u"tʃ", u"tʃ", u"tʃ", u"tʃ"},
    {"D", false, u"d", u"d", u"d", u"d"},
    {"DH", false, u"ð", u"ð", u"ð", u"ð"},
    {"F", false, u"f", u"f", u"f", u"f"},
    {"G", false, u"ɡ", u"ɡ", u"ɡ", u"ɡ"},
    {"HH", false, u"h", u"h", u"h", u"h"},
    {"JH", false, u"dʒ", u"dʒ", u"dʒ", u"dʒ"},
    {"K", false, u"k", u"k", u"k", u"k"},
    {"L", false, u"l", u"l", u"l", u"l"},
    {"M", false, u"m", u"m", u"m", u"m"},
    {"N", false, u"n", u"n", u"n", u"n"},
    {"NG", false, u"ŋ", u"ŋ", u"ŋ", u"ŋ"},
    {"P", false, u"p", u"p", u"p", u"p"},
    {"R", false, u"r", u"r", u"r", u"r"},
    {"S", false, u"s", u"s", u"s", u"s"},
    {"SH", false, u"ʃ", u"ʃ", u"ʃ", u"ʃ"},
    {"T", false, u"t", u"t", u"t", u"t"},
    {"TH", false, u"θ", u"θ", u"θ", u"θ"},
    {"V", false, u"v", u"v", u"v", u"v"},
    {"W", false, u"w", u"w", u"w", u"w"},
    {"Y", false, u"j", u"j", u"j", u"j"},
    {"Z", false, u"z", u"z", u"z", u"z"},
    {"ZH", false, u"ʒ", u"ʒ", u"ʒ", u"ʒ"},
};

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

const PhoneInfo& Info(const Phone& phone) {
  for (const PhoneInfo& info : kPhones) {
    if (info.symbol == phone.symbol) return info;
  }
  throw Error("Unknown ARPAbet phone \"" + std::string(phone.symbol) + "\"");
}

// Takes a vowel of u quality after the yod of a cluster.
bool TakesYod(const Phone& vowel) {
  return vowel.symbol == "UW" || vowel.symbol == "UH" || vowel.symbol == "ER" ||
         (vowel.symbol == "AH" && vowel.stress == 0);
}

bool InTable(std::span<const std::string_view> table, std::string_view key) {
  return std::find(table.begin(), table.end(), key) != table.end();
}

// The stress of each phone after the two adjustments: the last of several
// primaries stays primary, the last secondary of a word without a primary
// becomes primary.
std::vector<int> EffectiveStress(std::span<const Phone> phones) {
  std::vector<int> stress;
  std::vector<size_t> primaries;
  size_t last_secondary = phones.size();
  for (size_t i = 0; i < phones.size(); ++i) {
    stress.push_back(phones[i].stress);
    if (phones[i].stress == 1) primaries.push_back(i);
    if (phones[i].stress == 2) last_secondary = i;
  }
  if (primaries.size() > 1) {
    for (size_t j = 0; j + 1 < primaries.size(); ++j) stress[primaries[j]] = 2;
  } else if (primaries.empty() && last_secondary < phones.size()) {
    stress[last_secondary] = 1;
  }
  return stress;
}

// Where the syllable of the vowel at `vowel` begins, when the consonants
// before it run from `from` (the phone after the previous vowel).
size_t OnsetStart(std::span<const Phone> phones, size_t from, size_t vowel,
                  std::span<const size_t> boundaries, Accent accent) {
  for (size_t boundary : boundaries) {
    if (boundary >= from && boundary <= vowel) {
      from = boundary;
      break;
    }
  }
  for (size_t start = from; start < vowel; ++start) {
    if (IsLegalOnset(phones.subspan(start, vowel - start), phones[vowel],
                     accent)) {
      return start;
    }
  }
  return vowel;
}

bool IsVowelAt(std::span<const Phone> phones, size_t i) {
  return i < phones.size() && phones[i].is_vowel();
}

// The British form of the vowel at `i`, which an R follows that is not
// written because no vowel follows it: the vowel lengthened or centred.
std::u16string_view BritishBeforeSilentR(const Phone& vowel) {
  const std::string_view s = vowel.symbol;
  if (s == "IY" || s == "IH") return u"ɪə";
  if (s == "EY" || s == "EH") return u"eə";
  if (s == "UH" || s == "UW") return u"ʊə";
  if (s == "AA" || s == "PALM" || s == "AE") return u"ɑː";
  if (s == "AO" || s == "OW") return u"ɔː";
  if (s == "AY") return u"aɪə";
  if (s == "AW") return u"aʊə";
  if (s == "OY") return u"ɔɪə";
  return vowel.stress == 0 ? u"ə" : u"ɜː";  // AH, ER
}

// The British form of the vowel at `i` before an R that a vowel follows.
std::u16string_view BritishBeforeSoundedR(const Phone& vowel,
                                          const PhoneInfo& info) {
  const std::string_view s = vowel.symbol;
  if (s == "IY") return u"ɪə";
  if (s == "EY") return u"eə";
  if (s == "UH" || s == "UW") return u"ʊə";
  if (s == "AE") return u"æ";
  return vowel.stress == 0 ? info.british_unstressed : info.british;
}

// Appends the British form of phone `i`. A vowel + R at the end of a
// compound's part keeps the form it has there, and the R links to the next
// part's vowel: "wherever" weərˈevə, "hereafter" hɪərˈɑːftə.
void AppendBritish(std::span<const Phone> phones, size_t i,
                   std::span<const size_t> boundaries, std::u16string& ipa) {
  const Phone& phone = phones[i];
  const PhoneInfo& info = Info(phone);
  if (!phone.is_vowel()) {
    // R is written only before a vowel.
    if (phone.symbol != "R" || IsVowelAt(phones, i + 1)) ipa += info.british;
    return;
  }
  if (i + 1 < phones.size() && phones[i + 1].symbol == "R") {
    const bool linking = std::find(boundaries.begin(), boundaries.end(),
                                   i + 2) != boundaries.end();
    ipa += IsVowelAt(phones, i + 2) && !linking
               ? BritishBeforeSoundedR(phone, info)
               : BritishBeforeSilentR(phone);
    return;
  }
  // Unstressed u before a vowel is short: "situation" ˌsɪtʃuˈeɪʃən, but
  // "avenue" ˈævənjuː.
  if (phone.symbol == "UW" && phone.stress == 0 && IsVowelAt(phones, i + 1)) {
    ipa += u'u';
    return;
  }
  ipa += phone.stress == 0 ? info.british_unstressed : info.british;
  // ER holds its r, written before a vowel: "furry" ˈfɜːri.
  if (phone.symbol == "ER" && IsVowelAt(phones, i + 1)) ipa += u'r';
}

}  // namespace

void NormalizeStress(std::span<Phone> phones) {
  const std::vector<int> stress = EffectiveStress(phones);
  for (size_t i = 0; i < phones.size(); ++i) phones[i].stress = stress[i];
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
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Phone& x, const Phone& y) {
                      return x.symbol == y.symbol && x.stress == y.stress;
                    });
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
    const PhoneInfo& info = Info(phone);
    if (info.vowel != phone.is_vowel() || phone.stress > 2) {
      throw Error("Wrong stress on ARPAbet phone \"" + std::string(token) +
                  "\"");
    }
    phone.symbol = info.symbol;  // the table's copy outlives the input
    phones.push_back(phone);
  }
  if (phones.empty()) throw Error("Empty pronunciation");
  return phones;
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

std::u16string PhonesToIpa(std::span<const Phone> phones, Accent accent,
                           std::span<const size_t> boundaries) {
  const std::vector<int> stress = EffectiveStress(phones);
  const auto vowels =
      std::count_if(phones.begin(), phones.end(),
                    [](const Phone& p) { return p.is_vowel(); });

  // marks[i]: the stress mark that goes before phone i, if any.
  std::vector<char16_t> marks(phones.size(), 0);
  if (vowels >= 2) {
    bool first_vowel = true;
    size_t from = 0;
    for (size_t i = 0; i < phones.size(); ++i) {
      if (!phones[i].is_vowel()) continue;
      if (stress[i] > 0) {
        const size_t start =
            first_vowel ? 0 : OnsetStart(phones, from, i, boundaries, accent);
        marks[start] = stress[i] == 1 ? u'\u02C8' : u'\u02CC';
      }
      first_vowel = false;
      from = i + 1;
    }
  }

  std::u16string ipa;
  for (size_t i = 0; i < phones.size(); ++i) {
    if (marks[i] != 0) ipa += marks[i];
    if (accent == Accent::kBritish) {
      AppendBritish(phones, i, boundaries, ipa);
    } else {
      const PhoneInfo& info = Info(phones[i]);
      ipa += phones[i].stress == 0 ? info.unstressed_ipa : info.ipa;
    }
  }
  return ipa;
}

std::u16string ArpabetToIpa(std::string_view pronunciation, Accent accent) {
  return PhonesToIpa(ParsePhones(pronunciation), accent);
}

}  // namespace orvane::cmudict
