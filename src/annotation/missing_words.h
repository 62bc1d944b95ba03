// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orvane {

// The file name start-up looks for, without regard to case, to switch the
// missing-word log on, and the name the merge creates when none is there.
inline constexpr char kMissingWordLogProbeName[] = "err.txt";
inline constexpr char kMissingWordLogFileName[] = "Err.txt";

// The missing-word log file of `directory`: a file (not a directory) whose
// name equals "err.txt" without regard to ASCII case. When several do,
// "Err.txt" is preferred, then "err.txt", then the first name in byte order.
// Nothing when there is none or the directory cannot be read.
std::optional<std::filesystem::path> FindMissingWordLogFile(
    const std::filesystem::path& directory = ".");

// Switches the missing-word log on when the working directory holds a file
// whose name equals "err.txt" without regard to case, and empties
// MissingWords. Called once at start-up.
void StartMissingWordLog();

// Merges MissingWords into the log file (the one found as above at this
// moment, else a new "Err.txt"): its lines and the words, sorted and
// without case-insensitive repetitions, the first spelling kept. Does
// nothing when the log is off or no word was collected. A log file that
// could not be read without loss (a NUL, bytes its encoding cannot decode)
// is first kept unchanged under a copy's name (KeepIncompleteTextFile);
// the message that says so is returned, to be shown to the user, else an
// empty text. Throws Error when the file cannot be read or written, or the
// copy cannot be made; MissingWords then keeps its words.
std::string SaveMissingWords();

}  // namespace orvane
