// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace orvane {

// Removes the temporary files that writes of the program's files in the
// working directory ("Dict.dat", "Err.txt", "Json.txt", "Tmp.txt" and its
// recovery copy "Tmp.recovery.txt") left behind when a kill or a crash cut
// them short (RemoveStaleStagedFiles: older than kStaleStagedFileAge and not
// in use by a running write). Run at start by the window and by every
// command that writes. Returns how many it removed; never throws.
size_t RemoveStaleTempFiles();

}  // namespace orvane
