#include "common/program_state.h"

#include "dictionary/json_value.h"

namespace orvane {

std::unique_ptr<JsonValue> Dictionary;
bool DictionaryModified = false;

}  // namespace orvane
