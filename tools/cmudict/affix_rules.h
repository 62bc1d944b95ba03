// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cmudict/pronunciation_rules.h"

namespace orvane::cmudict {

// Rules for the vowels of prefixes and suffixes, for both accents, where
// the dictionary follows no policy and learner's dictionaries do. Each
// takes a word after ApplyCommonRules' earlier rules and changes it in
// place; a word the rule does not concern is left as it is.
// docs/transcription-rules.md lists them with their examples.

// The weak prefixes ad- before a consonant and ac- before c: their
// unstressed æ right before the main stress is ə, as learner's
// dictionaries print it and as the dictionary has it in "admit" ədˈmɪt:
// "advise" ədˈvaɪz, "accept" əkˈsɛpt, "admitting". Not act-, anx-, ath-
// ("activity", "anxiety"), which keep æ.
void WeakenAdPrefix(WordPronunciation& pronunciation);

// dis- before a headword that begins with a vowel keeps its s, and the
// stress mark follows it: "dishonest" dɪsˈɑnəst (not dɪˈsɑnəst),
// "disorder", "disable"; with a weak syllable between the prefix and the
// main stress the prefix takes a secondary stress: "disagree" ˌdɪsəˈɡri as
// "disappear". Not where the rest is no word read the same ("discuss",
// "display").
void ApplyDisPrefix(WordPronunciation& pronunciation,
                    const RuleContext& context);

// The unstressed vowels of the endings:
// - -age (and -ages, -aged, -aging) is ɪdʒ, never ədʒ: "message" ˈmɛsɪdʒ,
//   "messages", "manage", "village";
// - the suffixes -ed after t or d and -es after a sibilant have ɪ, where
//   the word without them is a headword: "needed" ˈnidɪd, "places"
//   ˈpleɪsɪz; not "hundred", "wicked";
// - a final -en after a consonant whose vowel the dictionary has as ɪ is
//   ə, a syllabic n as in "seven": "even" ˈivən, "gentlemen".
void SettleSuffixVowels(WordPronunciation& pronunciation,
                        const RuleContext& context);

// An unstressed ə after j right before a vowel is u, as in "evaluate"
// ɪˈvæljuˌeɪt: "evacuate" ɪˈvækjuˌeɪt, "graduation".
void FullUBeforeVowel(WordPronunciation& pronunciation);

// An unstressed ɑ spelled a, not before r, is æ before the main stress
// ("latino" læˈtinoʊ) and ə after it: the full ɑ belongs to stressed
// syllables.
void ReduceUnstressedPalm(WordPronunciation& pronunciation);

// A verb made of over-, under- or out- and a verb headword takes the main
// stress on the verb and a secondary on the particle, as in every
// dictionary: "overcome" ˌoʊvɚˈkʌm as "overcame", "overlook",
// "undermine", "outdo". Nouns and adjectives keep the stress on the
// particle ("overtime", "outlaw"): the word must be used mostly as a verb
// (RuleContext::verbs).
void StressParticleVerb(WordPronunciation& pronunciation,
                        const RuleContext& context);

}  // namespace orvane::cmudict
