// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace orvane::testing {

// Runs orvane-cli with `args` in the working directory.
inline ProgramResult Cli(const std::vector<std::string>& args,
                         std::string_view input = {}) {
  return RunProgram(ORVANE_CLI_PATH, args, input);
}

}  // namespace orvane::testing
