// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_session.h"

#include <utility>

#include "common/error.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_value.h"
#include "dictionary/json_writer.h"
#include "state/program_state.h"

namespace orvane {
namespace {

std::string CompactText(const JsonValue& value) {
  std::string text;
  AppendCompactJson(value, text);
  return text;
}

bool SameLeaf(const JsonValue& a, const JsonValue& b) {
  if (a.kind() != b.kind()) return false;
  if (a.is_string()) return a.string() == b.string();
  return CompactText(a) == CompactText(b);
}

// A copy of a value that is not an object (in the dictionary: a string).
JsonValue CopyOfLeaf(const JsonValue& value) {
  if (value.is_string()) return JsonValue::String(value.string());
  std::optional<JsonValue> copy = ParseJson(CompactText(value));
  return copy ? std::move(*copy) : JsonValue();
}

// An object of the tree the changes go into, made only when a change needs
// it, so that objects without changes are neither made nor replaced there.
class Destination final {
 public:
  explicit Destination(JsonValue& root) : value_(&root) {}
  Destination(Destination& parent, std::u16string_view name)
      : parent_(&parent), name_(name) {}

  // The object, made on first use (replacing a value that is no object).
  // Valid until another member is made in its parent.
  JsonObject& Get() {
    if (value_ == nullptr) {
      JsonObject& parent = parent_->Get();
      value_ = parent.Find(name_);
      if (value_ == nullptr || !value_->is_object()) {
        value_ = &parent.Slot(name_);
        *value_ = JsonValue::Object();
      }
    }
    return value_->object();
  }

 private:
  Destination* parent_ = nullptr;
  std::u16string_view name_;
  JsonValue* value_ = nullptr;
};

// Copies into `into` every value of the object `mine` that `base` does not
// hold at the same place: the changes that turned `base` into `mine`.
// Objects are walked member by member, so only changed values are copied.
void ReapplyChanges(const JsonValue& mine, const JsonValue* base,
                    Destination& into) {
  for (const JsonMember& member : mine.object()) {
    const JsonValue& value = member.value();
    const JsonValue* before = base != nullptr && base->is_object()
                                  ? base->object().Find(member.name())
                                  : nullptr;
    if (value.is_object()) {
      Destination child(into, member.name());
      ReapplyChanges(value, before, child);
    } else if (before == nullptr || !SameLeaf(value, *before)) {
      into.Get().Slot(member.name()) = CopyOfLeaf(value);
    }
  }
}

}  // namespace

// Holds the session's lock for one step; steps inside it share it.
class DictionarySession::Hold final {
 public:
  explicit Hold(DictionarySession& session) : session_(session) {
    if (session_.hold_depth_++ == 0) session_.lock_.emplace(session_.path_);
  }
  ~Hold() {
    if (--session_.hold_depth_ == 0) session_.lock_.reset();
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  DictionarySession& session_;
};

DictionarySession::DictionarySession(std::filesystem::path path)
    : path_(std::move(path)) {}

void DictionarySession::Load() {
  const Hold hold(*this);
  if (!FileExists(path_)) {
    const std::filesystem::path directory = path_.parent_path();
    throw Error(MissingDictionaryMessage(directory.empty() ? "." : directory));
  }
  platform::FileStamp stamp;
  std::string bytes = ReadFileBytes(path_, &stamp);
  Dictionary = ParseStartupDictionary(bytes, path_);
  stamp_ = stamp;
  bytes_ = std::move(bytes);
}

void DictionarySession::Save() {
  const Hold hold(*this);
  JsonValue& dictionary = RequireDictionary();
  CatchUp();
  SaveDictionaryFile(dictionary, path_);
  Remember(/*content=*/true);
}

ImportOutcome DictionarySession::CreateData(AnnotationView& view,
                                            PendingEvents& events,
                                            const LocalClock& clock) {
  const Hold hold(*this);
  if (Dictionary) CatchUp();
  const ImportOutcome outcome = orvane::CreateData(view, events, clock);
  // The file now holds the rebuilt dictionary, not Dictionary: the own
  // changes still count from the file remembered before.
  if (outcome.imported) Remember(/*content=*/false);
  return outcome;
}

ImportOutcome DictionarySession::AppData(AnnotationView& view,
                                         PendingEvents& events,
                                         const LocalClock& clock) {
  const Hold hold(*this);
  if (Dictionary) CatchUp();
  const ImportOutcome outcome = orvane::AppData(view, events, clock);
  if (outcome.imported && !outcome.unchanged) Remember(/*content=*/true);
  return outcome;
}

void DictionarySession::CatchUp() {
  platform::FileStamp now;
  // A file that is gone has nothing to take in; the write makes it again.
  if (platform::StampFile(path_, now) || now == stamp_) return;
  std::string bytes = ReadFileBytes(path_, &now);
  std::unique_ptr<JsonValue> theirs = ParseStartupDictionary(bytes, path_);
  const std::unique_ptr<JsonValue> base = ParseDictionaryFile(bytes_, path_);
  Destination root(*theirs);
  ReapplyChanges(RequireDictionary(), base.get(), root);
  *Dictionary = std::move(*theirs);
  stamp_ = now;
  bytes_ = std::move(bytes);
}

void DictionarySession::Remember(bool content) {
  platform::FileStamp stamp;
  if (content) {
    bytes_ = ReadFileBytes(path_, &stamp);
  } else if (platform::StampFile(path_, stamp)) {
    return;
  }
  stamp_ = stamp;
}

}  // namespace orvane
