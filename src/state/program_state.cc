// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/program_state.h"

#include "common/error.h"
#include "dictionary/json_value.h"
#include "state/missing_word_set.h"

namespace orvane {

std::unique_ptr<JsonValue> Dictionary;
bool DictionaryModified = false;
bool MissingWordLogEnabled = false;
std::unique_ptr<MissingWordSet> MissingWords;

// Commands call this instead of dereferencing Dictionary, so a dictionary that was never loaded
// becomes an Error carrying kNoDictionaryMessage rather than a null dereference.
JsonValue& RequireDictionary() {
  if (!Dictionary) throw Error(kNoDictionaryMessage);
  return *Dictionary;
}

}  // namespace orvane
