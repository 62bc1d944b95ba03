// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The operating system as the core uses it: files and directories, locks
// between processes, the local time, and the locale's character set and word
// order. This is the only place that calls the system directly:
// platform_posix.cc implements it for Linux and other POSIX systems (with
// platform_icu.cc for the word order), platform_windows.cc for Windows. Each
// call names the Win32 functions it maps to there.
//
// Calls that can fail return a std::error_code: empty on success, else the
// system's own code (errno values in std::generic_category() here,
// GetLastError() values in std::system_category() on Windows), so that error
// texts show the system's own description. The few conditions that callers
// act on compare equal to the portable std::errc value each call names.
namespace orvane::platform {

// One version of one file: which file it is (a rename over its name gives
// another), its size and the time it was last changed.
// Win32: GetFileInformationByHandle (volume serial number, file index, size,
// last write time).
struct FileStamp {
  uint64_t device = 0;
  uint64_t file = 0;
  uint64_t size = 0;
  int64_t modified_ns = 0;  // nanoseconds since 1970-01-01 00:00 UTC

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path`, symbolic links followed. Fails with
// std::errc::no_such_file_or_directory when nothing is there.
std::error_code StampFile(const std::filesystem::path& path, FileStamp& stamp);

// Reads the whole file at `path` into `bytes` (replacing their content);
// with `stamp`, also the stamp of the very file that was read. Fails with
// std::errc::is_a_directory for a directory. Win32: CreateFileW, ReadFile.
std::error_code ReadWholeFile(const std::filesystem::path& path,
                              std::string& bytes, FileStamp* stamp = nullptr);

// What a new file takes over from the file it replaces: its access
// permissions (the POSIX mode; the file attributes on Windows).
struct FilePermissions {
  uint32_t bits = 0;
};

// Whether the file at `target` may be replaced by a new one. Fails with
// std::errc::is_a_directory for a directory, and with the system's reason
// when the file is read-only: no write permission for anyone (even for the
// superuser, as the user marked it so), none for this process, a read-only
// file system, an immutable file. On success `keep` receives the permissions
// of the file there, or nothing when there is no file.
// Win32: GetFileAttributesW (FILE_ATTRIBUTE_READONLY, _DIRECTORY).
std::error_code CheckReplaceable(const std::filesystem::path& target,
                                 std::optional<FilePermissions>& keep);

// A new file being written from its start, as staged content is. Closed by
// Close or the destructor; the file itself stays.
class NewFile final {
 public:
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Creates a file named `prefix` and six ASCII letters and digits in
  // `directory` ("." when empty), never opening one that exists. It gets
  // `permissions`, or without them the usual permissions of a new file.
  // While it is open the file is marked in use, so that RemoveIfUnused
  // leaves it alone. On failure no file is left. Requires that this object
  // holds no open file.
  // Win32: CreateFileW with CREATE_NEW and without FILE_SHARE_DELETE.
  std::error_code Create(const std::filesystem::path& directory,
                         std::string_view prefix,
                         const std::optional<FilePermissions>& permissions);

  // Appends `bytes`. Win32: WriteFile.
  std::error_code Write(std::string_view bytes);
  // Flushes what was written to the disk. Win32: FlushFileBuffers.
  std::error_code Sync();
  // Closes the file; reports a failure of the last write-back.
  std::error_code Close();

  bool is_open() const { return handle_ != kNoHandle; }
  // The created file's name: `directory` / `prefix` and six characters.
  const std::filesystem::path& path() const { return path_; }

 private:
  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;  // a descriptor; a HANDLE on Windows
  std::filesystem::path path_;
};

// Renames the file `from` to `to` in one step, replacing a file at `to`: a
// reader sees the old file or the new one, never neither. Both lie on one
// file system. Win32: MoveFileExW with MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH (or ReplaceFileW).
std::error_code ReplaceFile(const std::filesystem::path& from,
                            const std::filesystem::path& to);

// Renames the file `from` to `to` only when nothing is at `to`: fails with
// std::errc::file_exists when the name is taken, and
// std::errc::no_such_file_or_directory when `from` does not exist. Uses
// RenameByLink where the file system has no such rename.
// Win32: MoveFileExW with MOVEFILE_WRITE_THROUGH alone.
std::error_code RenameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to);

// The same rename made of LinkFile and RemoveFile, for file systems without
// a no-replace rename; files only, not directories.
std::error_code RenameByLink(const std::filesystem::path& from,
                             const std::filesystem::path& to);

// Gives the file `existing` the further name `link` (a hard link), never
// replacing anything: fails with std::errc::file_exists when `link` is taken,
// and with std::errc::operation_not_supported when no link can be made
// there (no hard links on that file system, too many links, or the system
// forbids this one), for which a caller can copy instead.
// Win32: CreateHardLinkW.
std::error_code LinkFile(const std::filesystem::path& existing,
                         const std::filesystem::path& link);

// Removes the name `path` of a file. Win32: DeleteFileW.
std::error_code RemoveFile(const std::filesystem::path& path);

// Makes the names just created, renamed or removed in `directory` survive a
// crash of the system. Succeeds where the file system has no such flush.
// Win32: nothing to do, MOVEFILE_WRITE_THROUGH has flushed the rename.
std::error_code SyncDirectory(const std::filesystem::path& directory);

// Removes the file at `path` unless a process holds it in use (an open
// NewFile, or a FileLock's file). Returns whether it was removed.
// Win32: CreateFileW with share mode 0 and FILE_FLAG_DELETE_ON_CLOSE.
bool RemoveIfUnused(const std::filesystem::path& path);

// An exclusive lock between processes, named by a lock file. Advisory: it
// binds only the programs that take it. One process must not take the same
// lock twice (the second Lock would wait for ever). Released by Unlock or the
// destructor, and by the system when the process ends.
class FileLock final {
 public:
  FileLock() = default;
  ~FileLock() { Unlock(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits until this process holds the lock, making the file `lock_file`
  // for it. The file is removed again when the lock is released, so none is
  // left while nobody holds the lock (one left by a killed process is taken
  // over). Fails, not holding the lock, when the file cannot be made or
  // opened, or the system refuses the lock. Requires that this object holds
  // no lock. Win32: CreateFileW with FILE_FLAG_DELETE_ON_CLOSE, LockFileEx
  // with LOCKFILE_EXCLUSIVE_LOCK.
  std::error_code Lock(const std::filesystem::path& lock_file);
  void Unlock();

  bool held() const { return handle_ != kNoHandle; }

 private:
  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;
  std::filesystem::path path_;
};

// The local date and time of `time`. Win32: localtime_s.
std::tm LocalTime(std::time_t time);

// The character set of the user's locale, by a name that the conversions
// below accept: the LC_CTYPE locale's codeset, where the plain C and POSIX
// locales count as "UTF-8" (on Windows "CP" and the ANSI code page, GetACP).
std::string LocaleCharset();

// Whether the conversions below know `charset` (an iconv name such as
// "ISO-8859-1" or "CP1252"; on Windows "CP" and a code page number).
bool CharsetKnown(const std::string& charset);

// Decodes bytes of `charset`: a byte that does not start a valid character
// becomes U+FFFD, counted in `*replaced` when it is given. Requires
// CharsetKnown(charset).
// Win32: MultiByteToWideChar with MB_ERR_INVALID_CHARS.
std::u16string DecodeCharset(const std::string& charset, std::string_view bytes,
                             size_t* replaced = nullptr);

// Encodes text in `charset`: a character it lacks, and a lone surrogate,
// becomes "?". Requires CharsetKnown(charset).
// Win32: WideCharToMultiByte with WC_NO_BEST_FIT_CHARS.
std::string EncodeCharset(const std::string& charset, std::u16string_view text);

// Whether the process runs with the superuser's rights (effective user id
// 0; false on Windows).
bool RunsAsSuperuser();

// The folder of the running program's executable file, symbolic links
// resolved; empty when the system cannot tell.
// Win32: GetModuleFileNameW.
std::filesystem::path ExecutableFolder();

// Makes standard input and output carry bytes unchanged, for programs that
// read and write files' bytes through them. Nothing to do on POSIX.
// Win32: _setmode with _O_BINARY (no CR LF translation).
void UseBinaryStandardStreams();

// The locale whose word order lists of words follow: on POSIX the collation
// locale from LC_ALL, LC_COLLATE or LANG (the first one set), without its
// character set and modifier, and "root" for C, POSIX or none; on Windows
// the user's default locale (GetUserDefaultLocaleName), such as "en-US".
std::string UserCollationLocale();

// The word order of one locale with letter case ignored. Words it finds
// equal differ in letter case only: between words the locale's order finds
// equal, their case-folded code units decide. Compare may be called from
// several threads at once.
// POSIX: an ICU collator at secondary strength (accents count, case does
// not), then the words' simple case folding.
// Win32: CompareStringEx with NORM_IGNORECASE, then CompareStringOrdinal
// with case ignored.
class WordCollator final {
 public:
  // The order of `locale`: an ICU locale name such as "sv_SE" on POSIX, a
  // locale name such as "sv-SE" on Windows ("_" read as "-"); "root" is the
  // root order (Windows's invariant locale). A locale the system does not
  // know gets the root order. Throws Error when the system can make no
  // order at all (ICU without its data).
  explicit WordCollator(const std::string& locale);
  ~WordCollator();
  WordCollator(const WordCollator&) = delete;
  WordCollator& operator=(const WordCollator&) = delete;

  // <0 when `a` comes before `b`, 0 when they differ in letter case only
  // (or not at all), >0 when `a` comes after `b`.
  int Compare(std::u16string_view a, std::u16string_view b) const;

 private:
  struct System;  // the system's collator for the locale
  std::unique_ptr<const System> system_;
};

}  // namespace orvane::platform
