// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "annotation/annotation_view.h"
#include "common/file_io.h"
#include "common/platform.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/dictionary_backup.h"
#include "maintenance/pending_events.h"
#include "maintenance/word_list_import.h"

namespace orvane {

// The window's hold on the dictionary file for a whole run: Dictionary stays
// in memory while other processes (orvane-cli, another window) may change
// "Dict.dat", and every write of the session keeps what they stored.
//
// Each step holds the file's FileUpdateLock. The session remembers the
// stamp (identity, size, modification time) and the bytes of the file as it
// last loaded or wrote it. Before each write it compares that stamp with the
// file on disk. When the file changed meanwhile, the session loads it again,
// re-applies its own changes to it (every value of Dictionary that differs
// from the remembered file, which is what single-entry editing and merges
// added or modified), makes the result the content of Dictionary, and only
// then writes. So nothing another process stored is lost, and where both
// changed one entry the session's value wins. When the file did not change,
// each step does exactly what the command alone does.
//
// Single-entry editing (AddOrModifyEntry) needs no call: the session finds
// its changes by comparison. Everything runs on one thread; a step may run
// inside another (during the one dispatch of pending events of an import)
// without waiting for its own lock.
class DictionarySession final {
 public:
  explicit DictionarySession(std::filesystem::path path = kDictionaryFileName);
  DictionarySession(const DictionarySession&) = delete;
  DictionarySession& operator=(const DictionarySession&) = delete;

  // Start-up: loads Dictionary from the file and remembers it. Throws Error
  // MissingDictionaryMessage() when the file does not exist, and the errors
  // of LoadStartupDictionary; Dictionary is left as it was then.
  void Load();

  // The save at close: writes Dictionary to the file whole, with no backup,
  // after taking in what other processes changed. Throws Error
  // kNoDictionaryMessage when no Dictionary is loaded; the errors of loading
  // a changed file (then Dictionary and the file stay as they were); and
  // those of SaveDictionaryFile (then Dictionary already holds the other
  // processes' entries, and a later Save tries again).
  void Save();

  // The commands CreateData and AppData (see there), after taking in what
  // other processes changed. CreateData leaves Dictionary as it is, so a
  // later Save writes the dictionary of this run, as without the session.
  // Throw as the commands do, and as Save for a changed file.
  ImportOutcome CreateData(AnnotationView& view, PendingEvents& events,
                           const LocalClock& clock = SystemLocalTime);
  ImportOutcome AppData(AnnotationView& view, PendingEvents& events,
                        const LocalClock& clock = SystemLocalTime);

 private:
  class Hold;

  // Takes the file's changes since it was remembered into Dictionary,
  // keeping the session's own. Requires the lock.
  void CatchUp();
  // Remembers the file as it is now; with `content`, also its bytes, which
  // must then be what Dictionary holds.
  void Remember(bool content);

  std::filesystem::path path_;
  platform::FileStamp stamp_;
  std::string bytes_;  // the file that Dictionary's own changes start from
  std::optional<FileUpdateLock> lock_;
  int hold_depth_ = 0;
};

}  // namespace orvane
