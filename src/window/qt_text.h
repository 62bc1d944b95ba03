// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// The core speaks UTF-16 as std::u16string, Qt as QString; both hold the
// same code units, so these copy them as they are, lone surrogates included.

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

// A path as the file system names it, and back; through UTF-16, so that
// names outside ASCII survive on every system.
inline std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(ToU16(path));
}

inline QString FromPath(const std::filesystem::path& path) {
  return ToQString(path.u16string());
}

}  // namespace orvane
