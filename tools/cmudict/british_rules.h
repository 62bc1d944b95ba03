// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "cmudict/pronunciation_rules.h"
#include "cmudict/sources.h"

namespace orvane::cmudict {

// The rules that turn a word's pronunciation, after ApplyCommonRules, into
// British English as Gimson's notation and the learner's dictionaries print
// it. PhonesToIpa(..., Accent::kBritish) then writes it: the phone model does
// the symbols, the length marks and the non-rhotic r. These rules choose the
// phones that the American pronunciation does not tell apart, mostly from
// the spelling. docs/transcription-rules.md lists them with examples.

// The word lists of data/ for what no rule can tell.
struct BritishLists {
  // data/british-forms.txt: whole British pronunciations (in the British
  // phones: AA ɒ, PALM ɑː, AO ɔː), such as "schedule" SH EH1 D Y UW0 L. A
  // listed form carries over to the word's regular inflections
  // ("schedules", "scheduled").
  std::map<std::string, ListedPronunciation, std::less<>> forms;
  // data/british-bath.txt: the words whose a before f, s, θ, n or m is the
  // long ɑː ("bath", "dance", "can't", "after", "ask"). It carries over to
  // their inflections and derivatives ("dancing", "asked"), to compounds
  // ("afternoon", "classroom") and, for an entry that begins with "-", to
  // the words that end in it ("-graph": "photograph", "paragraph").
  std::set<std::string, std::less<>> bath;
};

// Applies the British rules to `pronunciation`, in order:
// 1. a listed form (BritishLists::forms), which ends the work;
// 2. ɜːr before a vowel is ʌr where the spelling has "urr", "orr" or "our"
//    ("hurry" ˈhʌri, "worry", "courage"; not "furry" from "fur"), ɪr for
//    "irr" ("squirrel");
// 3. the yod after t, d, n, θ, and after s and z inside a word before a
//    stressed vowel, where the spelling has u, ew, eu, ue or ui ("tune"
//    tjuːn, "new" njuː, "student", "assume"; not "do", "too", "suit");
// 4. the reductions: -ary, -ery, -ory with a secondary stress are əri, and
//    ri after t, n, d that follow an unstressed vowel ("secretary"
//    ˈsekrətri, "necessary" ˈnesəsəri, "strawberry" ˈstrɔːbəri); -mony is
//    məni ("ceremony"); -ative after the main stress is ətɪv
//    ("qualitative"); the unstressed -ize- of -ization is aɪ
//    ("organization" ˌɔːɡənaɪˈzeɪʃən); an unstressed final -ile is aɪl
//    ("fertile" ˈfɜːtaɪl, "missile", "mobile");
// 5. the vowels the spelling tells: ɑ spelled with a is ɑː (PALM: "father",
//    "calm", "car", "drama") except after w and qu, where it is ɒ ("want",
//    "watch", "quality"); ɔ spelled o is ɒ (CLOTH: "dog" dɒɡ, "long",
//    "off", "coffee"; "cough"), and so is ɔ spelled a after w or qu, but
//    not before l unless ll and a vowel follow ("wanted", "wash", "wallet";
//    not "walk", "wall"), and ɔ before r and a vowel spelled o
//    or after w ("sorry", "horrible", "orange", "majority", "warrant"),
//    except in -ory, -orial, -orian, -orious ("story", "memorial") and in
//    words made from one that ends in its ɔː ("boring" from "bore"); ʌ
//    spelled a after w is ɒ ("what" wɒt, "was"); ɪr before a vowel spelled
//    e is ɪər ("hero" ˈhɪərəʊ, "serious"; not "spirit"), ɛr before a vowel
//    spelled a, ai, ay, ea or ei is eər where a SQUARE word has it ("Mary",
//    "parent", "area", "various", "caring") and ær where the a is short
//    ("marry" ˈmæri, "character" ˈkærəktə, "charity"), but er or eər in
//    adverbs in -arily ("necessarily" ˌnesəˈserəli, "warily" ˈweərəli);
// 6. the BATH vowel: a stressed æ spelled a in a word of
//    BritishLists::bath is ɑː ("bath" bɑːθ, "dance", "after", "example");
// 7. the weak vowels: a final stressed iː + ə spelled "ea" is ɪə ("idea"
//    aɪˈdɪə), and ə spelled i before a final d, t or k is ɪ ("stupid"
//    ˈstjuːpɪd, "limit", "rabbit"), as is the ə of -age ("village") and of
//    -es and -ed ("houses" ˈhaʊzɪz, "needed" ˈniːdɪd); aɪ before r and a
//    vowel is aɪə where the spelling or the stem has it ("diary" ˈdaɪəri,
//    "firing" ˈfaɪərɪŋ; not "pirate" ˈpaɪrət); and the unstressed ə of weak
//    endings spelled i or e is ɪ ("service" ˈsɜːvɪs, "honest", "imagine",
//    "america"; KitVowelOfEndings in the .cc file says where not).
void ApplyBritishRules(WordPronunciation& pronunciation,
                       const RuleContext& context, const BritishLists& lists);

}  // namespace orvane::cmudict
