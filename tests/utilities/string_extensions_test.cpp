// Text helpers: readable and safe forms of identifiers.

#include "utilities/string_extensions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Rodizirezar::Assistance::StringExtensions;

TEST(StringExtensionsTest, DisplayValuesSplitCamelCaseIntoWords) {
  struct Case {
    // A space goes in before a capital that doesn't already follow one, so "Max Speed" is
    // unchanged, while an acronym comes apart letter by letter.
    const char *in, *out;
  } cases[] = {{"maxSpeedValue", "max Speed Value"}, {"Max Speed", "Max Speed"}, {"", ""},
               {"HUD", "H U D"}};
  for (const Case& c : cases) EXPECT_EQ(StringExtensions::ToDisplayValue(c.in), c.out) << c.in;

  EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FireSkinTag", "SkinTag"), "[SkinTag] Fire");
  EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FireSkin", "SkinTag"), "[SkinTag] Fire Skin");
  // The third argument sets how many characters are cut from the end. 99 exceeds the seven in
  // "FireTag" and leaves only the tag with its trailing space; -2 cuts nothing, so even the
  // matching "Tag" stays.
  EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FireTag", "Tag", 99), "[Tag] ");
  EXPECT_EQ(StringExtensions::ToTaggedDisplayValue("FireTag", "Tag", -2), "[Tag] Fire Tag");
}

TEST(StringExtensionsTest, ReplaceJoinsTheNonEmptyPieces) {
  // The split gives "a", "", "b" and ""; the empty pieces are dropped, so no doubled or trailing
  // dash appears.
  EXPECT_EQ(StringExtensions::Replace("a//b/", std::vector<char>{'/'}, "-"), "a-b");
  EXPECT_EQ(StringExtensions::Replace("one, two;three", std::vector<std::string>{", ", ";"}, "+"),
            "one+two+three");
  // An empty separator matches nowhere and leaves the text whole.
  EXPECT_EQ(StringExtensions::Replace("abc", std::vector<std::string>{""}, "-"), "abc");
  EXPECT_EQ(StringExtensions::ToValidClassName("My Class (1)"), "MyClass1");
  EXPECT_EQ(StringExtensions::ToValidFileName("a/b:c?.txt"), "abc.txt");
  EXPECT_EQ(StringExtensions::ToValidFileName(""), "");
}

TEST(StringExtensionsTest, TitleCasing) {
  EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified("hello  wORLD"), "Hello  WORLD");
  EXPECT_EQ(StringExtensions::ToTitleCaseUnmodified(" x"), " X");
  // Unlike the unmodified form, this lowers the rest of each word, but a word all in capitals is
  // kept.
  EXPECT_EQ(StringExtensions::ToTitleCase("hello  wORLD NASA"), "Hello  World NASA");
  // Letters outside ASCII are kept as they are.
  EXPECT_EQ(StringExtensions::ToTitleCase("\xC3\xA9t\xC3\xA9 chaud"), "\xC3\xA9t\xC3\xA9 Chaud");
}

TEST(StringExtensionsTest, ColourTagsClampEachChannel) {
  // Half of 255 is 127.5, which rounds up to 128, hex 80.
  EXPECT_EQ(StringExtensions::SetColor("hi", glm::vec4(1, 0.5f, 0, 1)), "<color=FF8000FF>hi</color>");
  // 2 is clamped to FF, and both -1 and NaN become 00.
  EXPECT_EQ(StringExtensions::SetColor("hi", glm::vec4(2, -1, NAN, 1)), "<color=FF0000FF>hi</color>");
  EXPECT_EQ(StringExtensions::SetColor("hi", "red"), "<color=red>hi</color>");
}

}  // namespace
