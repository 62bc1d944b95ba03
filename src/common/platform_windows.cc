// SPDX-License-Identifier: GPL-3.0-or-later

// The platform layer for Windows, on the Win32 API. File names are passed
// to the system as UTF-16 (the wide-character functions), so that any name
// the file system holds can be used.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which these need.
#include <fcntl.h>
#include <io.h>
// windows.h names ReplaceFileW so; this file defines platform::ReplaceFile.
#undef ReplaceFile

#include <cstdio>
#include <random>
#include <vector>

#include "common/platform.h"
#include "common/utf.h"

namespace orvane::platform {
namespace {

std::error_code ErrorOf(DWORD error) {
  return {static_cast<int>(error), std::system_category()};
}

std::error_code LastError() { return ErrorOf(GetLastError()); }

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

const wchar_t* WideOf(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

int LengthOf(size_t size) { return static_cast<int>(size); }

// The attributes a new file takes over from the file it replaces: how the
// user marked it, not what the system keeps about its state.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
    FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Opens an existing file or directory for reading its information only;
// every other access stays possible for everyone.
HANDLE OpenForInformation(const std::filesystem::path& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                     nullptr);
}

// Nanoseconds since 1970 of a FILETIME (100-nanosecond steps since 1601).
int64_t NanosecondsOf(FILETIME time) {
  constexpr int64_t kFrom1601To1970 = 116444736000000000;
  const int64_t ticks =
      (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return (ticks - kFrom1601To1970) * 100;
}

std::error_code StampHandle(HANDLE file, FileStamp& stamp) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return LastError();
  stamp.device = info.dwVolumeSerialNumber;
  stamp.file =
      (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.size =
      (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.modified_ns = NanosecondsOf(info.ftLastWriteTime);
  return {};
}

// Six characters for a new file's name, different in every call and in
// every process.
std::string UniqueSuffix() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kAlphabet[pick(generator)];
  return suffix;
}

// A path from a name in UTF-8, the encoding the core keeps names in.
std::filesystem::path PathOfUtf8(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// The code page a charset name stands for, or 0. Besides "CP" and a number
// this knows the names of the common code pages that POSIX systems use, so
// that a name means the same on both.
UINT CodePageOf(const std::string& charset) {
  std::string name;
  for (const char c : charset) {
    name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  static constexpr struct {
    const char* name;
    UINT code_page;
  } kNames[] = {
      {"UTF-8", CP_UTF8},        {"UTF8", CP_UTF8},   {"GBK", 936},
      {"GB2312", 936},           {"GB18030", 54936},  {"BIG5", 950},
      {"SHIFT_JIS", 932},        {"SJIS", 932},       {"EUC-KR", 949},
      {"KOI8-R", 20866},         {"US-ASCII", 20127}, {"ASCII", 20127},
      {"ANSI_X3.4-1968", 20127}, {"EUC-JP", 20932},
  };
  for (const auto& known : kNames) {
    if (name == known.name) return known.code_page;
  }
  UINT base = 0;
  std::string_view number;
  for (const auto& [prefix, offset] :
       {std::pair<std::string_view, UINT>{"CP", 0},
        {"WINDOWS-", 0},
        {"ISO-8859-", 28590},
        {"ISO8859-", 28590}}) {
    if (name.starts_with(prefix)) {
      number = std::string_view(name).substr(prefix.size());
      base = offset;
      break;
    }
  }
  if (number.empty() || number.size() > 5) return 0;
  UINT value = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<UINT>(c - '0');
  }
  return base + value;
}

UINT KnownCodePage(const std::string& charset) {
  const UINT code_page = CodePageOf(charset);
  return code_page != 0 && IsValidCodePage(code_page) ? code_page : 0;
}

// Decodes `bytes` whole; false when they hold an invalid sequence.
bool DecodeStrictly(UINT code_page, std::string_view bytes,
                    std::u16string& out) {
  out.clear();
  if (bytes.empty()) return true;
  const int size =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                          LengthOf(bytes.size()), nullptr, 0);
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                      LengthOf(bytes.size()),
                      reinterpret_cast<wchar_t*>(out.data()), size);
  return true;
}

// Encodes `text` with the code page's substitute character for what it
// lacks; `substituted` tells whether it had to.
std::string EncodeSubstituting(UINT code_page, std::u16string_view text,
                               bool& substituted) {
  substituted = false;
  if (text.empty()) return {};
  // Code pages such as ISO-2022 take no flags.
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  BOOL used_default = FALSE;
  int size =
      WideCharToMultiByte(code_page, flags, WideOf(text), LengthOf(text.size()),
                          nullptr, 0, nullptr, &used_default);
  if (size <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
    flags = 0;
    size = WideCharToMultiByte(code_page, flags, WideOf(text),
                               LengthOf(text.size()), nullptr, 0, nullptr,
                               &used_default);
  }
  if (size <= 0) {
    substituted = true;
    return {};
  }
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(code_page, flags, WideOf(text), LengthOf(text.size()),
                      out.data(), size, nullptr, &used_default);
  substituted = used_default != FALSE;
  return out;
}

}  // namespace

std::error_code StampFile(const std::filesystem::path& path, FileStamp& stamp) {
  const HANDLE file = OpenForInformation(path);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  const std::error_code error = StampHandle(file, stamp);
  CloseHandle(file);
  return error;
}

std::error_code ReadWholeFile(const std::filesystem::path& path,
                              std::string& bytes, FileStamp* stamp) {
  bytes.clear();
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  // Others may read the file meanwhile but not write it; a writer may still
  // rename a new file over its name.
  const HANDLE file = CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  FileStamp read_stamp;
  if (!StampHandle(file, read_stamp)) {
    if (stamp != nullptr) *stamp = read_stamp;
    bytes.reserve(static_cast<size_t>(read_stamp.size));
  }
  std::vector<char> chunk(1 << 16);
  while (true) {
    DWORD n = 0;
    if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &n,
                  nullptr)) {
      const std::error_code error = LastError();
      CloseHandle(file);
      return error;
    }
    if (n == 0) break;
    bytes.append(chunk.data(), n);
  }
  CloseHandle(file);
  return {};
}

std::error_code CheckReplaceable(const std::filesystem::path& target,
                                 std::optional<FilePermissions>& keep) {
  keep.reset();
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  if (attributes & FILE_ATTRIBUTE_READONLY) return ErrorOf(ERROR_ACCESS_DENIED);
  keep = FilePermissions{attributes & kKeptAttributes};
  return {};
}

NewFile::~NewFile() { Close(); }

std::error_code NewFile::Create(
    const std::filesystem::path& directory, std::string_view prefix,
    const std::optional<FilePermissions>& permissions) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (permissions && (permissions->bits & kKeptAttributes) != 0) {
    attributes = permissions->bits & kKeptAttributes;
  }
  // Opened without FILE_SHARE_DELETE: RemoveIfUnused cannot take the file
  // while it is open (others may still read it, and change its times).
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    path_ = folder / PathOfUtf8(std::string(prefix) + UniqueSuffix());
    file = CreateFileW(path_.c_str(), GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                       attributes, nullptr);
    if (file != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
        attempt == 100) {
      path_.clear();
      return ErrorOf(error);
    }
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  return {};
}

std::error_code NewFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD size =
        static_cast<DWORD>(std::min<size_t>(bytes.size(), size_t{1} << 30));
    DWORD written = 0;
    if (!WriteFile(HandleOf(handle_), bytes.data(), size, &written, nullptr)) {
      return LastError();
    }
    bytes.remove_prefix(written);
  }
  return {};
}

std::error_code NewFile::Sync() {
  return FlushFileBuffers(HandleOf(handle_)) ? std::error_code() : LastError();
}

std::error_code NewFile::Close() {
  if (!is_open()) return {};
  const HANDLE file = HandleOf(handle_);
  handle_ = kNoHandle;
  return CloseHandle(file) ? std::error_code() : LastError();
}

std::error_code ReplaceFile(const std::filesystem::path& from,
                            const std::filesystem::path& to) {
  // One rename, written through to the disk before it returns. ReplaceFileW
  // would keep more of the old file (its security descriptor) but cannot
  // write through, and may fail half-way with the old file renamed.
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? std::error_code()
             : LastError();
}

std::error_code RenameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the rename never replaces a file.
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)
             ? std::error_code()
             : LastError();
}

std::error_code RenameByLink(const std::filesystem::path& from,
                             const std::filesystem::path& to) {
  if (!CreateHardLinkW(to.c_str(), from.c_str(), nullptr)) return LastError();
  if (!DeleteFileW(from.c_str())) {
    const std::error_code error = LastError();
    DeleteFileW(to.c_str());
    return error;
  }
  return {};
}

std::error_code LinkFile(const std::filesystem::path& existing,
                         const std::filesystem::path& link_name) {
  if (CreateHardLinkW(link_name.c_str(), existing.c_str(), nullptr)) return {};
  switch (const DWORD error = GetLastError()) {
    // No hard links on this file system (FAT answers
    // ERROR_INVALID_FUNCTION), too many links to the file, or another
    // volume.
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_TOO_MANY_LINKS:
    case ERROR_NOT_SAME_DEVICE:
      return std::make_error_code(std::errc::operation_not_supported);
    default:
      return ErrorOf(error);
  }
}

std::error_code RemoveFile(const std::filesystem::path& path) {
  return DeleteFileW(path.c_str()) ? std::error_code() : LastError();
}

std::error_code SyncDirectory(const std::filesystem::path&) {
  // MOVEFILE_WRITE_THROUGH has flushed the rename.
  return {};
}

bool RemoveIfUnused(const std::filesystem::path& path) {
  // Symbolic links and other reparse points are left alone, as POSIX
  // leaves them.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes &
       (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    return false;
  }
  // Sharing nothing, the open fails while any other handle is open; the
  // file goes when this one closes.
  const HANDLE file = CreateFileW(
      path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
      FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

std::error_code FileLock::Lock(const std::filesystem::path& lock_file) {
  constexpr DWORD kShareAll =
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  while (true) {
    HANDLE file =
        CreateFileW(lock_file.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A lock file another user left is still good for a lock.
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
      file = CreateFileW(lock_file.c_str(), GENERIC_READ, kShareAll, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (file == INVALID_HANDLE_VALUE) {
      // The holder before is removing the file this very moment
      // (RemoveIfUnused in Unlock): try again with a new one.
      if (GetLastError() == ERROR_SHARING_VIOLATION) {
        Sleep(1);
        continue;
      }
      return LastError();
    }
    // Waits for the lock on the first byte, held by at most one handle.
    OVERLAPPED whole{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) {
      const std::error_code error = LastError();
      CloseHandle(file);
      return error;
    }
    // Nobody removes a file that another process holds open, so the file
    // locked is still the one of that name.
    handle_ = reinterpret_cast<intptr_t>(file);
    path_ = lock_file;
    return {};
  }
}

void FileLock::Unlock() {
  if (!held()) return;
  const HANDLE file = HandleOf(handle_);
  handle_ = kNoHandle;
  OVERLAPPED whole{};
  UnlockFileEx(file, 0, 1, 0, &whole);
  CloseHandle(file);
  // Removed unless another process has it open, waiting for the lock; that
  // one removes it when it lets go in turn.
  RemoveIfUnused(path_);
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_s(&local, &time);
  return local;
}

std::string LocaleCharset() {
  const UINT code_page = GetACP();
  if (code_page == CP_UTF8) return "UTF-8";
  return "CP" + std::to_string(code_page);
}

bool CharsetKnown(const std::string& charset) {
  return KnownCodePage(charset) != 0;
}

std::u16string DecodeCharset(const std::string& charset,
                             std::string_view bytes) {
  const UINT code_page = KnownCodePage(charset);
  std::u16string text;
  if (DecodeStrictly(code_page, bytes, text)) return text;
  // Character by character: the shortest valid sequence at each place, or
  // U+FFFD for one byte that starts none.
  CPINFO info;
  const size_t longest =
      GetCPInfo(code_page, &info) ? std::max<UINT>(info.MaxCharSize, 1) : 4;
  std::u16string out, one;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t length = 1;
    for (; length <= longest && at + length <= bytes.size(); ++length) {
      if (DecodeStrictly(code_page, bytes.substr(at, length), one)) break;
    }
    if (length <= longest && at + length <= bytes.size()) {
      out += one;
      at += length;
    } else {
      out += u'\uFFFD';
      ++at;
    }
  }
  return out;
}

std::string EncodeCharset(const std::string& charset,
                          std::u16string_view text) {
  const UINT code_page = KnownCodePage(charset);
  bool substituted = false;
  std::string bytes = EncodeSubstituting(code_page, text, substituted);
  if (!substituted) return bytes;
  // Character by character, so that a character the code page lacks gives
  // one substitute, also when it takes two code units, and a lone surrogate
  // gives one too.
  CPINFO info;
  const char substitute = GetCPInfo(code_page, &info)
                              ? static_cast<char>(info.DefaultChar[0])
                              : '?';
  bytes.clear();
  size_t at = 0;
  while (at < text.size()) {
    const bool pair = at + 1 < text.size() && IS_HIGH_SURROGATE(text[at]) &&
                      IS_LOW_SURROGATE(text[at + 1]);
    const size_t length = pair ? 2 : 1;
    const std::string one =
        EncodeSubstituting(code_page, text.substr(at, length), substituted);
    if (substituted || one.empty()) {
      bytes += substitute;
    } else {
      bytes += one;
    }
    at += length;
  }
  return bytes;
}

bool RunsAsSuperuser() { return false; }

std::filesystem::path ExecutableFolder() {
  std::vector<wchar_t> name(MAX_PATH);
  while (true) {
    const DWORD size = GetModuleFileNameW(nullptr, name.data(),
                                          static_cast<DWORD>(name.size()));
    if (size == 0) return {};
    if (size < name.size()) {
      return std::filesystem::path(std::wstring(name.data(), size))
          .parent_path();
    }
    name.resize(name.size() * 2);
  }
}

void UseBinaryStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) {
    _setmode(_fileno(stream), _O_BINARY);
  }
}

std::string UserCollationLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  const int size = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
  if (size <= 1) return "root";
  return ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(name),
                                    static_cast<size_t>(size - 1)));
}

struct WordCollator::System {
  std::wstring locale;  // empty for the invariant locale
};

WordCollator::WordCollator(const std::string& locale) {
  std::wstring name;
  if (locale != "root") {
    for (const char16_t c : ToUtf16(locale)) {
      name += c == u'_' ? L'-' : static_cast<wchar_t>(c);
    }
    if (!IsValidLocaleName(name.c_str())) name.clear();
  }
  system_ = std::make_unique<const System>(System{std::move(name)});
}

WordCollator::~WordCollator() = default;

int WordCollator::Compare(std::u16string_view a, std::u16string_view b) const {
  if (a.empty() || b.empty()) {
    return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
  }
  const int order = CompareStringEx(system_->locale.c_str(), NORM_IGNORECASE,
                                    WideOf(a), LengthOf(a.size()), WideOf(b),
                                    LengthOf(b.size()), nullptr, nullptr, 0);
  if (order != 0 && order != CSTR_EQUAL) return order - CSTR_EQUAL;
  // Words the locale finds equal: only case may make them one word.
  const int folded = CompareStringOrdinal(WideOf(a), LengthOf(a.size()),
                                          WideOf(b), LengthOf(b.size()), TRUE);
  if (folded != 0) return folded - CSTR_EQUAL;
  return a.compare(b);
}

}  // namespace orvane::platform
