/*
 * Defines the dictionary state kept for the whole run; RequireDictionary returns the loaded tree,
 * or throws Error while Dictionary is null.
 */
#include "common/program_state.h"

#include "common/error.h"
#include "dictionary/json_value.h"

namespace orvane {

std::unique_ptr<JsonValue> Dictionary;
bool DictionaryModified = false;

JsonValue& RequireDictionary() {
  if (!Dictionary) throw Error(kNoDictionaryMessage);
  return *Dictionary;
}

}  // namespace orvane
