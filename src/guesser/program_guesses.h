// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvane {

class Guesser;

// The guesser of the running program: for the program's Dictionary, in its
// accent (DetectAccent), reading spelling with eSpeak NG when the build has
// it. Made on first use and made anew when Dictionary has been replaced
// since; null while no Dictionary is loaded. Owned by the program; valid
// until the next ForgetGuesses or the next call after Dictionary changed.
Guesser* ProgramGuesser();

// Drops the program's guesser with its kept guesses. Called after the
// Dictionary's entries change (single-entry editing, a merge), so that no
// guess made from the old entries stays.
void ForgetGuesses();

}  // namespace orvane
