// A rectangle sized to its text, kept between a smallest and a largest size.

#include "interface/advanced_content_size_fitter.h"

#include <gtest/gtest.h>

#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "platform/view/text_metrics.h"
#include "platform/view/ui.h"
#include "support/engine_fixture.h"

using Rodizirezar::Core::AdvancedContentSizeFitter;

namespace {

// A label with its rectangle, text and fitter on one object, bounded to 30 x 10 up to 100 x 30. A
// test sets the text, runs a frame and reads the size from the rectangle.
class AdvancedContentSizeFitterTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    OpenScene("Hub", [this](platform::Scene& scene) {
      auto* label = scene.CreateObject("Label");
      rect = label->AddComponent<platform::UIRect>();
      text = label->AddComponent<platform::UIText>();
      // Half of 20 makes a character 10 wide: "ab" measures 20 and is raised to 30, 14 letters
      // measure 140 and are cut to 100, and four lines of 20 are cut from 80 to 30.
      text->fontSize = 20.0f;
      fitter = label->AddComponent<AdvancedContentSizeFitter>();
      fitter->m_minSize = {30, 10};
      fitter->m_maxSize = {100, 30};
    });
  }
  platform::UIRect* rect = nullptr;
  platform::UIText* text = nullptr;
  AdvancedContentSizeFitter* fitter = nullptr;
};

TEST_F(AdvancedContentSizeFitterTest, TheTextsSizeIsClampedOnEachAxis) {
  // No font loaded: each character is half the font size wide.
  struct Case {
    const char* text;
    glm::vec2 size;
  } cases[] = {{"ab", {30, 20}},
               {"abcdef", {60, 20}},
               {"abcdefghijklmn", {100, 20}},
               {"a\nb\nc\nd", {30, 30}}};
  for (const Case& c : cases) {
    text->SetText(c.text);
    // The size is compared after a frame, in which the fitter gets to act on the new text.
    Step();
    EXPECT_EQ(rect->size, c.size) << c.text;
  }
}

}  // namespace

namespace {

TEST(AdvancedContentSizeFitterDataTest, ASmallestSizeAboveTheLargestIsRefusedOnItsField) {
  platform::TypeRegistry registry;
  platform::LoadContext ctx(registry, nullptr, "scenes/Hub.json");
  // The width breaks the rule, 300 against 250, while the height of 10 fits under 250, so the
  // error has to name the width.
  const nlohmann::json json = {{"m_minSize", {300, 10}}, {"m_maxSize", {250, 250}}};
  platform::JsonFieldReader reader(json, ctx, {"scenes/Hub.json", "/Label", ""});
  AdvancedContentSizeFitter fitter;
  try {
    platform::ReadFields(fitter, reader);
    FAIL() << "accepted";
  } catch (const platform::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("m_minSize"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("the width 300 is above m_maxSize's 250"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
