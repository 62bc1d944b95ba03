// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <cstdlib>

namespace orvane::fuzz {

// Stops the run when a property that a fuzz target checks does not hold, so
// that libFuzzer keeps the input as a crash and a replay of it fails.
inline void Check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property failed: %s\n", property);
  std::abort();
}

}  // namespace orvane::fuzz
