// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace orvane::guess_check {

// The comparison of a guess with the dictionary's entry for the held-out
// word: stress ignored, and the differences that a learner's dictionary
// treats as one merged: unstressed ɪ and ʌ as ə, unstressed ɔ as ɑ, and ɚ, ɝ
// and ər as ɚ. A vowel is stressed when a stress mark stands before its
// syllable, or when it is the only vowel of the word.
std::u16string ComparableForm(std::u16string_view transcription);

}  // namespace orvane::guess_check
