#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// True when `path` names something that exists and is not a directory.
bool FileExists(const std::filesystem::path& path);

// Reads the whole file. Throws Error "Cannot open file ..." when it cannot be
// opened or read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Replaces the whole content of `path` by `bytes`, or creates it. The bytes go
// to a temporary file in the same directory first, which is flushed to disk
// and then renamed over the target, so a failed or interrupted write leaves
// the previous file as it was. A target that exists but is read-only (no
// write permission for anyone, or none for this process) is not replaced.
// Throws Error "Cannot create file ..." naming the target on any failure;
// the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view bytes);

}  // namespace orvane
