// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/json_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// Lists member names in the object's iteration order, the order the tests compare against.
std::vector<std::u16string> Names(const JsonObject& object) {
  std::vector<std::u16string> names;
  for (const JsonMember& member : object) names.emplace_back(member.name());
  return names;
}

TEST(MemberHashTest, KnownValues) {
  EXPECT_EQ(MemberHash(u""), 0u);
  EXPECT_EQ(MemberHash(u"a"), 0x9E370062u);
  EXPECT_EQ(MemberHash(u"A"), 0x9E370042u);
  EXPECT_EQ(MemberHash(u"_01"), 0xED3D7943u);
  EXPECT_EQ(MemberHash(u"hello"), 0x7C5A5099u);
  EXPECT_EQ(MemberHash(u"bA"), 0x57EE3225u);
  EXPECT_EQ(MemberHash(u"a\u00c2"), 0x57EE3225u);
}

// Members are listed by descending hash, equal hashes by name, whatever
// order they were stored in.
TEST(JsonObjectTest, MembersKeepTheHashOrderWhateverTheInsertionOrder) {
  // Each case is built three ways: Slot in insertion order, Slot in reverse, and Append followed
  // by RestoreOrder. All three must list the same sorted order, so Slot places each new member in
  // order while Append is only expected to be ordered after RestoreOrder.
  struct Case {
    std::vector<std::u16string> inserted;
    std::vector<std::u16string> listed;
  };
  const Case cases[] = {
      {{u"bA", u"a\u00c2"}, {u"a\u00c2", u"bA"}},
      {{u"_01", u"_10", u"_09", u"_99", u"_100", u"_101"},
       {u"_99", u"_10", u"_09", u"_01", u"_101", u"_100"}},
      {{u"A", u"0", u"a", u"Z", u"z"}, {u"z", u"a", u"Z", u"A", u"0"}},
      {{u"hear", u"heat", u"help", u"hero", u"he", u"hello", u"her"},
       {u"her", u"hello", u"he", u"hero", u"help", u"heat", u"hear"}},
  };
  for (const Case& c : cases) {
    JsonObject forward;
    JsonObject backward;
    JsonObject appended;
    for (const std::u16string& name : c.inserted) {
      forward.Slot(name) = JsonValue::String(u"x");
      appended.Append(name, JsonValue::String(u"x"));
    }
    for (auto it = c.inserted.rbegin(); it != c.inserted.rend(); ++it) {
      backward.Slot(*it) = JsonValue::String(u"x");
    }
    appended.RestoreOrder();
    EXPECT_EQ(Names(forward), c.listed);
    EXPECT_EQ(Names(backward), c.listed);
    EXPECT_EQ(Names(appended), c.listed);
  }
}

// Storing again through Slot keeps the member where it was. Find returns nullptr for a name that
// is absent.
TEST(JsonObjectTest, StoringAgainReplacesTheValueInPlace) {
  JsonObject object;
  object.Slot(u"cat") = JsonValue::String(u"one");
  object.Slot(u"dog") = JsonValue::String(u"d");
  const std::vector<std::u16string> before = Names(object);
  object.Slot(u"cat") = JsonValue::String(u"two");
  EXPECT_EQ(Names(object), before);
  EXPECT_EQ(object.Find(u"cat")->string(), u"two");
  EXPECT_EQ(object.Find(u"cow"), nullptr);
}

// RestoreOrder collapses duplicate names to the last one appended: three "a" members leave
// "third", and the object has two members.
TEST(JsonObjectTest, RestoreOrderKeepsTheLastOfEqualNames) {
  JsonObject object;
  object.Append(u"a", JsonValue::String(u"first"));
  object.Append(u"b", JsonValue::Integer(1));
  object.Append(u"a", JsonValue::String(u"second"));
  object.Append(u"a", JsonValue::String(u"third"));
  object.RestoreOrder();
  ASSERT_EQ(object.size(), 2u);
  EXPECT_EQ(object.Find(u"a")->string(), u"third");
}

// Moving out of a JsonValue leaves the source as kNull. Moving a string into an object's slot and
// then moving the object keeps the nested string reachable.
TEST(JsonValueTest, MovesCarryTheValueAndLeaveNull) {
  JsonValue text = JsonValue::String(u"ˈæpəl");
  JsonValue moved = std::move(text);
  EXPECT_EQ(moved.string(), u"ˈæpəl");
  EXPECT_EQ(text.kind(),
            JsonValue::Kind::kNull);  // NOLINT(bugprone-use-after-move)
  JsonValue object = JsonValue::Object();
  object.object().Slot(u"k") = std::move(moved);
  moved = std::move(object);
  EXPECT_EQ(moved.object().Find(u"k")->string(), u"ˈæpəl");
  EXPECT_EQ(JsonValue::String(u"").string(), u"");
}

// Texts up to a few code units live inside the value or the member, longer
// ones in an array of their own; lengths on both sides of each limit must
// survive storing, moving and reordering.
TEST(JsonValueTest, TextsOfEveryLengthSurviveMovesAndReordering) {
  // Builds 21 texts of lengths 0 to 20 from ascending letters. The last unit of each non-empty
  // text is 'ə', so every length also holds a non-ASCII unit.
  std::vector<std::u16string> texts;
  for (size_t length = 0; length <= 20; ++length) {
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
      text.push_back(static_cast<char16_t>(u'a' + i));
    }
    if (length > 0) text.back() = u'ə';
    texts.push_back(text);
  }

  JsonObject object;
  // Every name gets the text of another length, so that names and values
  // cross their limits independently.
  for (size_t i = 0; i < texts.size(); ++i) {
    // Name i gets the text at the mirrored index, and the move must leave the source null.
    JsonValue value = JsonValue::String(texts[texts.size() - 1 - i]);
    JsonValue moved = std::move(value);
    EXPECT_EQ(value.kind(), JsonValue::Kind::kNull);  // NOLINT
    object.Slot(texts[i]) = std::move(moved);
  }
  // Each name is appended twice, "old" first, so RestoreOrder must keep the second value for every
  // length.
  JsonObject appended;
  for (size_t i = 0; i < texts.size(); ++i) {
    appended.Append(texts[i], JsonValue::String(u"old"));
    appended.Append(texts[i], JsonValue::String(texts[texts.size() - 1 - i]));
  }
  appended.RestoreOrder();

  // Both objects must hold 21 members, each name mapping to its mirrored text.
  for (const JsonObject* o : {&object, &appended}) {
    ASSERT_EQ(o->size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      const JsonValue* value = o->Find(texts[i]);
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(value->string(), texts[texts.size() - 1 - i]) << i;
    }
  }

  // Replacing a value by one of another length, both ways.
  for (size_t i = 0; i < texts.size(); ++i) {
    // Each slot is switched to a string of another length and then to an integer, so one slot's
    // storage must change kind in place.
    object.Slot(texts[i]) = JsonValue::String(texts[i]);
    EXPECT_EQ(object.Find(texts[i])->string(), texts[i]);
    object.Slot(texts[i]) = JsonValue::Integer(static_cast<int64_t>(i));
    EXPECT_EQ(object.Find(texts[i])->integer(), static_cast<int64_t>(i));
  }
}

}  // namespace
}  // namespace orvane
