// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "annotation/annotation_view.h"
#include "dictionary/json_value.h"
#include "maintenance/pending_events.h"

namespace orvane {

// The readable export of the dictionary, in the working directory.
inline constexpr char kJsonExportFileName[] = "Json.txt";

// The indented JSON text of `value`, one byte per character. Objects put
// each member on a line of its own (CR LF, one space per nesting level,
// name ": " value) and close on a line of their own; an empty object is
// "{}". Arrays open with a line break and list their elements separated by
// "," only, closing right after the last; an empty array is "[]". Other
// kinds are written as in the dictionary file. In names and strings the
// quote, the backslash and the slash get a backslash and NUL becomes
// \u0000; every other character up to U+00FF is its own byte (the text is
// Latin-1), and each code unit above that is \u and four lowercase hex
// digits, so nothing is lost.
std::string ReadableJson(const JsonValue& value);

// The command ToJson: writes Dictionary to "Json.txt" as ReadableJson, with
// no byte-order mark and no line break at the end. Shows BusyStatus, lets
// `events` dispatch the pending events once, writes the file and shows
// DoneStatus. The file is replaced whole or not at all, so a failed export
// never leaves a damaged "Json.txt". Changes nothing in memory.
//
// Throws Error kNoDictionaryMessage, before anything is shown, when no
// Dictionary is loaded, and "Cannot create file ..." (BusyStatus stays in
// the view) when the file cannot be written.
void ExportJson(AnnotationView& view, PendingEvents& events);

}  // namespace orvane
