// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/phone_rendering.h"

#include <algorithm>
#include <vector>

#include "common/error.h"

namespace orvane {
namespace {

struct PhoneSound {
  std::string_view symbol;
  std::u16string_view ipa;                 // American: stressed (1 or 2), and
                                           // consonants
  std::u16string_view unstressed_ipa;      // American: stress 0
  std::u16string_view british;             // British: stressed, and consonants
  std::u16string_view british_unstressed;  // British: stress 0
};

// The sounds of the phones. In American English only AH and ER change their
// quality with stress: the reduced vowels ə and ɚ against the full ʌ and ɝ.
// British English also writes the unstressed i of "happy" without its
// length, and u before a vowel ("situation").
constexpr PhoneSound kSounds[] = {
    {"AA", u"ɑ", u"ɑ", u"ɒ", u"ɒ"},     {"AE", u"æ", u"æ", u"æ", u"æ"},
    {"AH", u"ʌ", u"ə", u"ʌ", u"ə"},     {"AO", u"ɔ", u"ɔ", u"ɔː", u"ɔː"},
    {"AW", u"aʊ", u"aʊ", u"aʊ", u"aʊ"}, {"AY", u"aɪ", u"aɪ", u"aɪ", u"aɪ"},
    {"EH", u"ɛ", u"ɛ", u"e", u"e"},     {"ER", u"ɝ", u"ɚ", u"ɜː", u"ə"},
    {"EY", u"eɪ", u"eɪ", u"eɪ", u"eɪ"}, {"IH", u"ɪ", u"ɪ", u"ɪ", u"ɪ"},
    {"IY", u"i", u"i", u"iː", u"i"},    {"OW", u"oʊ", u"oʊ", u"əʊ", u"əʊ"},
    {"OY", u"ɔɪ", u"ɔɪ", u"ɔɪ", u"ɔɪ"}, {"PALM", u"ɑ", u"ɑ", u"ɑː", u"ɑː"},
    {"UH", u"ʊ", u"ʊ", u"ʊ", u"ʊ"},     {"UW", u"u", u"u", u"uː", u"uː"},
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

const PhoneSound& Sound(const Phone& phone) {
  for (const PhoneSound& sound : kSounds) {
    if (sound.symbol == phone.symbol) return sound;
  }
  throw Error("Unknown ARPAbet phone \"" + std::string(phone.symbol) + "\"");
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
                                          const PhoneSound& sound) {
  const std::string_view s = vowel.symbol;
  if (s == "IY") return u"ɪə";
  if (s == "EY") return u"eə";
  if (s == "UH" || s == "UW") return u"ʊə";
  if (s == "AE") return u"æ";
  return vowel.stress == 0 ? sound.british_unstressed : sound.british;
}

// Appends the British form of phone `i`. A vowel + R at the end of a
// compound's part keeps the form it has there, and the R links to the next
// part's vowel: "wherever" weərˈevə, "hereafter" hɪərˈɑːftə.
void AppendBritish(std::span<const Phone> phones, size_t i,
                   std::span<const size_t> boundaries, std::u16string& ipa) {
  const Phone& phone = phones[i];
  const PhoneSound& sound = Sound(phone);
  if (!phone.is_vowel()) {
    // R is written only before a vowel.
    if (phone.symbol != "R" || IsVowelAt(phones, i + 1)) ipa += sound.british;
    return;
  }
  if (i + 1 < phones.size() && phones[i + 1].symbol == "R") {
    const bool linking = std::find(boundaries.begin(), boundaries.end(),
                                   i + 2) != boundaries.end();
    ipa += IsVowelAt(phones, i + 2) && !linking
               ? BritishBeforeSoundedR(phone, sound)
               : BritishBeforeSilentR(phone);
    return;
  }
  // Unstressed u before a vowel is short: "situation" ˌsɪtʃuˈeɪʃən, but
  // "avenue" ˈævənjuː.
  if (phone.symbol == "UW" && phone.stress == 0 && IsVowelAt(phones, i + 1)) {
    ipa += u'u';
    return;
  }
  ipa += phone.stress == 0 ? sound.british_unstressed : sound.british;
  // ER holds its r, written before a vowel: "furry" ˈfɜːri.
  if (phone.symbol == "ER" && IsVowelAt(phones, i + 1)) ipa += u'r';
}

}  // namespace

std::u16string PhonesToIpa(std::span<const Phone> phones, Accent accent,
                           std::span<const size_t> boundaries) {
  const size_t main = MainStress(phones);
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
      if (phones[i].stress > 0) {
        const size_t start =
            first_vowel ? 0 : OnsetStart(phones, from, i, boundaries, accent);
        // British dictionaries print no secondary stress after the main
        // one; the vowel keeps its quality all the same.
        const bool shown = i < main || accent != Accent::kBritish;
        marks[start] = i == main ? u'\u02C8' : shown ? u'\u02CC' : 0;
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
      const PhoneSound& sound = Sound(phones[i]);
      ipa += phones[i].stress == 0 ? sound.unstressed_ipa : sound.ipa;
    }
  }
  return ipa;
}

std::u16string ArpabetToIpa(std::string_view pronunciation, Accent accent) {
  return PhonesToIpa(ParsePhones(pronunciation), accent);
}

}  // namespace orvane
