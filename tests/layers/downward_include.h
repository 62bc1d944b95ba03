// SPDX-License-Identifier: GPL-3.0-or-later

// A header of the annotation layer that includes only layers below it and
// system headers: the include check must accept it.
#pragma once

#include <string>

#include "common/error.h"
#include "dictionary/json_value.h"
#include "state/program_state.h"
