#pragma once

#include <filesystem>
#include <optional>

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
// nothing when the log is off or no word was collected. Throws Error when
// the file cannot be read or written; MissingWords then keeps its words.
void SaveMissingWords();

}  // namespace orvane
