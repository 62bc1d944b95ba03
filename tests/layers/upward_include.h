// SPDX-License-Identifier: GPL-3.0-or-later

// A header of the dictionary layer that includes one of the annotation layer,
// above it: the include check must refuse it.
#pragma once

#include <string>

#include "annotation/page.h"
#include "common/error.h"
