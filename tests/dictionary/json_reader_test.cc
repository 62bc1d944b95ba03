// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/json_reader.h"

#include <gtest/gtest.h>

#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"

namespace orvane {
namespace {

using namespace std::string_view_literals;

// Each text, parsed and written compactly again ("" for no value).
TEST(ParseJsonTest, AcceptsStandardJsonAndWritesItBackInMemberOrder) {
  struct Case {
    std::string_view text;
    std::string written;
  };
  const Case cases[] = {
      {"{}", "{}"},
      {" \t\r\n{ } ", "{}"},
      {R"({"a":"x","_01":{"b":"y"}})", R"({"_01":{"b":"y"},"a":"x"})"},
      {R"({"a":1,"a":2})", R"({"a":2})"},  // the later one stays
      {R"([1,-0,2.5,1e2,-3E-2,true,false,null,[],{}])",
       "[1,0,2.5,100,-0.03,true,false,null,[],{}]"},
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", "9.22337203685478e+18"},
      // Zero is written without a sign, so that it reads back the same.
      {"[-0.0,-0e5,0.0]", "[0,0,0]"},
      // The largest doubles round toward zero, so that they read back.
      {"[1.7976931348623157e308,-1.7976931348623155e308]",
       "[1.79769313486231e+308,-1.79769313486231e+308]"},
      {"[4.9e-324,1.5e-323]", "[4.94065645841247e-324,1.48219693752374e-323]"},
      {R"("\"\\\/\b\f\n\r\t\u00e6\u02C8")",
       R"("\"\\\/\b\f\n\r\t\u00e6\u02c8")"},
      {"\"\xE6\xFF\"", R"("\u00e6\u00ff")"},  // bytes are Latin-1
      {R"("\ud83d\ude00")", R"("\ud83d\ude00")"},
      {R"({"a":"x"} trailing garbage {)", R"({"a":"x"})"},
      {"\"x\"\0more"sv, R"("x")"},
      // Not complete JSON values.
      {"", ""},
      {"   ", ""},
      {"{", ""},
      {R"({"a":"x")", ""},
      {R"({a:"x"})", ""},
      {R"({'a':"x"})", ""},
      {R"({"a":"x",})", ""},
      {"[1,]", ""},
      {"\"tab\there\"", ""},
      {R"("\x")", ""},
      {R"("\u12G4")", ""},
      {R"("\u12)", ""},
      {"01", "0"},  // the first value is 0; the rest is ignored
      {"-", ""},
      {"1.", ""},
      {"1e", ""},
      {"1e999", ""},
      {"tru", ""},
      {"nul", ""},
      {"/* c */ {}", ""},
      // UTF-16 text is not JSON to this reader.
      {"\xFF\xFE{\0}\0"sv, ""},
  };
  for (const Case& c : cases) {
    std::optional<JsonValue> value = ParseJson(c.text);
    EXPECT_EQ(value ? CompactJson(*value) : "", c.written) << c.text;
    // What is written reads back as the same text.
    if (!value) continue;
    std::optional<JsonValue> again = ParseJson(c.written);
    EXPECT_EQ(again ? CompactJson(*again) : "", c.written) << c.text;
  }
}

TEST(ParseJsonTest, DeepNestingIsRefusedNotOverflowed) {
  const auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
  };
  EXPECT_TRUE(ParseJson(nested(kMaxTreeDepth)).has_value());
  EXPECT_FALSE(ParseJson(nested(kMaxTreeDepth + 1)).has_value());
  EXPECT_FALSE(ParseJson(std::string(1000000, '[')).has_value());
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  EXPECT_FALSE(ParseJson(objects).has_value());
}

// A text repeated until it makes at least `size` bytes, between `head` and
// `tail`.
std::string Repeated(std::string_view head, std::string_view body,
                     std::string_view tail, size_t size) {
  std::string text(head);
  text += body;
  while (text.size() < size) text += body;
  text += tail;
  return text;
}

// A dictionary's tree, even one of short words in small groups, stays
// within three times its text, while a text of the same size whose tree would
// take eight times or more is given up and reported as over budget; ParseJson
// alone still reads it. A text that is not JSON is no value, within budget or
// not.
TEST(ParseJsonWithinTest, TheBudgetTellsADictionaryFromATreeThatDwarfsItsText) {
  JsonValue dictionary = JsonValue::Object();
  for (int i = 0; i < 5000; ++i) {
    std::u16string word(1, static_cast<char16_t>(u'a' + i % 26));
    for (int k = i / 26; k > 0; k /= 26) word.push_back(u'a' + k % 26);
    PathPut(dictionary, BuildEntryKey(word), u"\u02c8w\u025c\u02d0d" + word);
  }
  const std::string text = CompactJson(dictionary);
  const JsonParseResult read = ParseJsonWithin(text, 3 * text.size());
  ASSERT_TRUE(read.value.has_value());
  EXPECT_EQ(CompactJson(*read.value), text);
  EXPECT_FALSE(read.over_budget);

  const size_t size = text.size();
  const std::string dwarfing[] = {
      Repeated("[", "0,", "0]", size),
      Repeated("[", "[],", "[]]", size),
      Repeated(R"({"_01":{)", R"("a":"x",)", R"("a":"x"}})", size),
      Repeated(R"({"_01":{"a":{)", R"("b":{},)", R"("b":{}}}})", size),
  };
  for (const std::string& shape : dwarfing) {
    SCOPED_TRACE(shape.substr(0, 16));
    EXPECT_TRUE(ParseJson(shape).has_value());
    const JsonParseResult given_up = ParseJsonWithin(shape, 3 * size);
    EXPECT_FALSE(given_up.value.has_value());
    EXPECT_TRUE(given_up.over_budget);
  }

  const JsonParseResult malformed =
      ParseJsonWithin(text.substr(0, size - 1), 3 * size);
  EXPECT_FALSE(malformed.value.has_value());
  EXPECT_FALSE(malformed.over_budget);
}

}  // namespace
}  // namespace orvane
