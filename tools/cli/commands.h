#pragma once

#include "cli/cli_support.h"

namespace orvane::cli {

// Each command takes its arguments and returns the exit status. Failures
// are thrown as orvane::Error (printed to stderr, status 1) or UsageError.

// lookup WORD...: one line per word, its transcription or nothing.
int LookupCommand(const Args& args);

}  // namespace orvane::cli
