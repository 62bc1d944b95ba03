// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "dictionary/json_value.h"

namespace orvane {

// Entry keys and the two path operations through which every read and write
// of a dictionary entry goes.
//
// A key is read as a dotted path of member names. The reserved code units
// are U+0000, U+0008, U+0009, U+000A, U+000C, U+000D, the space and
// " ( ) , . : [ ] { }; a name is the longest run of other code units (it may
// be empty). A name followed by "." leads into the member of that name; a
// name followed by the end of the key or by any other reserved code unit but
// "[" and "(" is the final name, and the rest of the key is ignored.

// The key of a prepared word (non-empty): "_01.c" for a word of one code
// unit c; "_NN.c.word" for a word of n >= 2 code units, NN being n with at
// least two digits and c its first code unit. The word is used as given.
std::u16string BuildEntryKey(std::u16string_view word);

// The name of the length group for words of `length` code units: "_" and the
// length with at least two digits ("_01", "_09", "_10", "_100").
std::u16string LengthGroupName(size_t length);

// The word without the code units up to U+0020 at both ends.
std::u16string_view TrimControl(std::u16string_view text);

// Prepares a word for BuildEntryKey: a word of more than one code unit gets
// the ASCII capitals A-Z lowered; a one-unit word keeps its case.
std::u16string PrepareEntryWord(std::u16string_view word);

// The text stored at `key` in `tree`, or the empty text when nothing is
// stored there. A value other than a string gives its compact JSON text.
// Changes nothing. A tree whose root is not an object holds nothing.
std::u16string PathGet(const JsonValue& tree, std::u16string_view key);

// The text PathGet gives for a stored value: a string's own text, the compact
// JSON text of any other value, the empty text for no value.
std::u16string StoredText(const JsonValue* value);

// What PathPut did with a text.
enum class PutOutcome {
  kStored,
  // Nothing stored, nothing changed: the key continues with "[" or "(" (the
  // array and call forms, which the dictionary does not use) ...
  kArrayOrCallForm,
  // ... the walk met a member that is not an object, or the root is none ...
  kNotAnObject,
  // ... or the path would nest deeper than kMaxTreeDepth.
  kTooDeep,
};

// Stores `text` as a string at `key`, creating the objects the path needs and
// replacing a value stored under the final name (which keeps its place in
// the member order). Stores nothing, and changes nothing, when the walk meets
// an existing member that is not an object, when the key continues with "["
// or "(", when the path would nest deeper than kMaxTreeDepth, or when the
// root is not an object; the outcome says which. Never throws.
PutOutcome PathPut(JsonValue& tree, std::u16string_view key,
                   std::u16string_view text);

}  // namespace orvane
