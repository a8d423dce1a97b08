// Skin setters: which modules an object gets, how they follow the skins manager, and what each
// writes into its target.

#include "skins/skin_setter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/view/render_settings.h"
#include "skins/skin_color_setter_fog_behaviour.h"
#include "skins/skin_setter_group.h"
#include "skins_fixture.h"

namespace {

using namespace skins_test;
using namespace Rodizirezar::Core;

// Puts skin setters on cameras, lights, texts, sprites and other targets, changes the skin through
// the manager, and reads the result back from the targets. A setter picks its modules from the
// components of its object, and each module writes the skin values named by its tags into its
// target. A module either jumps at a change or follows the blend step by step. The remaining tests
// cover what can hold a setter back or steer it: unset tags, an inactive setter, a level above it,
// a group, and the fog's own follower.
class SkinSetterTest : public SkinsFixture {
 protected:
  template <class T>
  T* Add(platform::Scene& scene, const std::string& name, platform::SceneObject* parent = nullptr) {
    platform::SceneObject* object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
    return object->AddComponent<T>();
  }
  // The setter is added after the target component, because the modules it gets depend on what is
  // already on the object.
  static SkinSetter* SetterOn(platform::Component& c) {
    return c.Object().AddComponent<SkinSetter>();
  }
};

TEST_F(SkinSetterTest, ModulesAreChosenFromTheObjectsComponents) {
  std::map<std::string, SkinSetter*> setters;
  platform::Material gradientMaterial;
  // The shader is what earns a sprite the gradient module beside its ordinary one, so the material
  // is prepared before the setter is added.
  gradientMaterial.shader = SkinSetterModuleSpriteGradient::kShader;
  OpenHub([&](platform::Scene& scene) {
    setters["camera"] = SetterOn(*Add<platform::Camera>(scene, "Camera"));
    setters["text"] = SetterOn(*Add<platform::UIText>(scene, "Text"));
    setters["box"] = SetterOn(*Add<platform::Renderer>(scene, "Box"));
    auto* sprite = Add<platform::SpriteRenderer>(scene, "Sprite");
    sprite->sharedMaterial = &gradientMaterial;
    setters["sprite"] = SetterOn(*sprite);
    setters["trail"] = SetterOn(*Add<platform::TrailRenderer>(scene, "Trail"));
    setters["sparks"] = SetterOn(*Add<platform::ParticleSystem>(scene, "Sparks"));
    setters["bare"] = scene.CreateObject("Bare")->AddComponent<SkinSetter>();
  });
  auto kinds = [](const SkinSetter& setter) {
    std::vector<std::string> out;
    // The casts do not exclude each other, so a module matching two of them would be listed twice.
    // The names come out in the order in which the setter holds its modules, and the comparisons
    // below depend on it.
    for (auto* m : setter.Modules()) {
      if (dynamic_cast<SkinSetterModuleCamera*>(m)) out.push_back("camera");
      if (dynamic_cast<SkinSetterModuleParticleSystem*>(m)) out.push_back("particles");
      if (dynamic_cast<SkinSetterModuleGraphic*>(m)) out.push_back("graphic");
      if (dynamic_cast<SkinSetterModuleUIText*>(m)) out.push_back("text");
      if (dynamic_cast<SkinSetterModuleRenderer*>(m)) out.push_back("renderer");
      if (dynamic_cast<SkinSetterModuleSpriteGradient*>(m)) out.push_back("gradient");
      if (dynamic_cast<SkinSetterModuleSpriteRenderer*>(m)) out.push_back("sprite");
      if (dynamic_cast<SkinSetterModuleTrailRenderer*>(m)) out.push_back("trail");
      if (dynamic_cast<SkinSetterModuleMaterial*>(m)) out.push_back("material");
    }
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(kinds(*setters["camera"]), V{"camera"});
  EXPECT_EQ(kinds(*setters["text"]), (V{"graphic", "text"}));
  EXPECT_EQ(kinds(*setters["box"]), V{"renderer"});
  EXPECT_EQ(kinds(*setters["sprite"]), (V{"gradient", "sprite"}));
  EXPECT_EQ(kinds(*setters["trail"]), V{"trail"});
  EXPECT_EQ(kinds(*setters["sparks"]), V{"particles"});
  // With no component to go by, the setter falls back to the material module, which has to be
  // given its target by hand.
  EXPECT_EQ(kinds(*setters["bare"]), V{"material"});

  // Generic access: the module in use, or the setter's own one put in use once.
  SkinSetter& camera = *setters["camera"];
  EXPECT_NE(camera.GetModule<SkinSetterModuleCamera>(), nullptr);
  // The camera's object has no light, so this module is in use only because it was added. Asking
  // for it again returns the same one, and the second removal finds nothing left to remove.
  auto& light = camera.AddModule<SkinSetterModuleLight>();
  EXPECT_EQ(&camera.GetModuleSafe<SkinSetterModuleLight>(), &light);
  EXPECT_TRUE(camera.RemoveModule<SkinSetterModuleLight>());
  EXPECT_FALSE(camera.RemoveModule<SkinSetterModuleLight>());
}

TEST_F(SkinSetterTest, NormalModulesJumpAtAChangeAndLerpModulesFollowEveryBlendStep) {
  platform::Camera* camera = nullptr;
  platform::Light* light = nullptr;
  // After the manager: a blend follower hears no blend at the first activation, only the
  // active skin it finds when it starts.
  OpenHub({}, [&](platform::Scene& scene) {
    camera = Add<platform::Camera>(scene, "Camera");
    SetterOn(*camera)->GetModuleSafe<SkinSetterModuleCamera>().SetBackgroundColorType(kBackground);
    light = Add<platform::Light>(scene, "Light");
    auto& module = SetterOn(*light)->GetModuleSafe<SkinSetterModuleLight>();
    module.SetColorType(kBackground);
    // Only the light follows the blend; the camera's module keeps its default and jumps.
    module.skinChangeType = SkinChangeType::Lerp;
  });
  Step();
  EXPECT_EQ(camera->backgroundColor, kRed);
  EXPECT_EQ(light->color, kRed);

  // No step is taken before the next checks, so they see what the change itself wrote: the camera
  // is already green while the light still shows the start of the blend.
  manager->ChangeSkin(1);
  EXPECT_EQ(camera->backgroundColor, kGreen);
  EXPECT_EQ(light->color, kRed);  // the blend's first step
  // Thirty frames are half of the blend, so green stands near 0.5, and the tolerance of 0.02 is
  // slightly more than one frame's share of 1/60. The 31 frames that follow carry it past the end,
  // where the colour must be exact.
  Step(30);
  EXPECT_NEAR(light->color.g, 0.5f, 0.02f);
  Step(31);
  EXPECT_EQ(light->color, kGreen);
}

TEST_F(SkinSetterTest, UnderALevelObjectTheLevelsSkinShowsWhateverIsActive) {
  platform::Camera* camera = nullptr;
  OpenHub([&](platform::Scene& scene) {
    platform::SceneObject* piece = scene.CreateObject("Piece");
    piece->AddComponent<LevelInfo>()->SetLevel(6);  // three skins: skin 2
    // The camera is a child of the object with the level, so its setter has to look up the
    // hierarchy to find it.
    camera = Add<platform::Camera>(scene, "Camera", piece);
    SetterOn(*camera)->GetModuleSafe<SkinSetterModuleCamera>().SetBackgroundColorType(kBackground);
  });
  Step();
  EXPECT_EQ(camera->backgroundColor, kBlue);
  manager->ChangeSkin(1);
  EXPECT_EQ(camera->backgroundColor, kBlue);

  manager->EditSkins().clear();  // no skin for any level: the target is left alone
  // Announces the current skin again with no blend time, so the setters refresh at once and meet
  // the empty list. The camera keeps its last colour.
  manager->ChangeSkin(manager->ActiveSkin(), 0.0f);
  EXPECT_EQ(camera->backgroundColor, kBlue);
}

TEST_F(SkinSetterTest, UnsetTagsAndInactiveSettersLeaveTheirTargetsAlone) {
  platform::UIImage* image = nullptr;
  platform::Material shared;
  shared.SetColor("_EmissionColor", kGreen);
  SkinSetter* imageSetter = nullptr;
  platform::Renderer* renderer = nullptr;
  OpenHub([&](platform::Scene& scene) {
    image = Add<platform::UIImage>(scene, "Image");
    image->color = glm::vec4(0.3f);
    imageSetter = SetterOn(*image);  // its graphic module's tag stays NotSet
    auto& material = scene.CreateObject("Bare")->AddComponent<SkinSetter>()
                         ->GetModuleSafe<SkinSetterModuleMaterial>();
    // The setter and the renderer below work on this one material, so the checks can tell a write
    // to the shared material from a write to the renderer's own values.
    material.SetTarget(&shared);
    material.SetBaseColorType(kGround);  // emission left unset
    renderer = Add<platform::Renderer>(scene, "Box");
    renderer->sharedMaterial = &shared;
    SetterOn(*renderer)->GetModuleSafe<SkinSetterModuleRenderer>().SetEmissionColorType(kBackground);
  });
  Step();
  EXPECT_EQ(image->color, glm::vec4(0.3f));
  ASSERT_NE(shared.FindColor("_BaseColor"), nullptr);
  EXPECT_EQ(*shared.FindColor("_BaseColor"), kWhite);
  EXPECT_EQ(*shared.FindColor("_EmissionColor"), kGreen);  // not blanked by the unset tag
  // The renderer's own copy hides the shared emission for this renderer alone.
  EXPECT_EQ(*renderer->FindColor("_EmissionColor"), kRed);
  // The renderer's own base tag is unset, so this white is read through from the shared material.
  EXPECT_EQ(*renderer->FindColor("_BaseColor"), kWhite);

  imageSetter->SetIsActive(false);
  // Setting a tag normally writes the colour at once, but here the setter is inactive and the
  // image must stay as it was.
  imageSetter->GetModuleSafe<SkinSetterModuleGraphic>().SetColorType(kBackground);
  EXPECT_EQ(image->color, glm::vec4(0.3f));
  imageSetter->SetIsActive(true);
  // The same tag is set again once the setter is active, and the colour arrives without a step.
  imageSetter->GetModuleSafe<SkinSetterModuleGraphic>().SetColorType(kBackground);
  EXPECT_EQ(image->color, kRed);
}

TEST_F(SkinSetterTest, SpritesTextOutlinesAndTrailsTakeTheirValues) {
  platform::Material gradientMaterial;
  gradientMaterial.shader = SkinSetterModuleSpriteGradient::kShader;
  platform::SpriteRenderer* sprite = nullptr;
  platform::UIText* text = nullptr;
  platform::TrailRenderer* trail = nullptr;
  platform::ParticleSystem* sparks = nullptr;
  // Each channel ends differently in 8 bits: 2 is cut to 255, NaN and -1 become 0, and 0.5 gives
  // 127.5, which rounds to 128.
  skinAssets[0].SetColor(kBackground, {2.0f, NAN, -1.0f, 0.5f});  // out of range for 8 bits
  OpenHub({}, [&](platform::Scene& scene) {
    sprite = Add<platform::SpriteRenderer>(scene, "Sprite");
    sprite->sharedMaterial = &gradientMaterial;
    auto* setter = SetterOn(*sprite);
    auto& picture = setter->GetModuleSafe<SkinSetterModuleSpriteRenderer>();
    picture.SetSpriteType(kLogo);
    // The picture follows the blend while the gradient module on the same sprite jumps, so one
    // change of skin shows both kinds of behaviour side by side.
    picture.skinChangeType = SkinChangeType::Lerp;
    setter->GetModuleSafe<SkinSetterModuleSpriteGradient>().SetGradientType(kSky);
    text = Add<platform::UIText>(scene, "Text");
    SetterOn(*text)->GetModuleSafe<SkinSetterModuleUIText>().SetOutlineColorType(kBackground);
    trail = Add<platform::TrailRenderer>(scene, "Trail");
    SetterOn(*trail)->GetModuleSafe<SkinSetterModuleTrailRenderer>().SetGradientType(kSky);
    sparks = Add<platform::ParticleSystem>(scene, "Sparks");
    auto& particles = SetterOn(*sparks)->GetModuleSafe<SkinSetterModuleParticleSystem>();
    particles.SetStartColorType(kGround);
    particles.SetGradientColorOverLifetimeType(kSky);
  });
  Step();
  EXPECT_EQ(sprite->sprite, "logo");
  // The sky is white at its end, time 1, and that end goes to the bottom colour.
  EXPECT_EQ(*sprite->FindColor("_BottomColor"), kWhite);
  EXPECT_EQ(text->outlineColor, glm::u8vec4(255, 0, 0, 128));
  EXPECT_EQ(trail->colorGradient.Evaluate(1.0f), kWhite);
  // A plain start colour is stored as a list with a single entry.
  EXPECT_EQ(sparks->colors, std::vector<glm::vec4>{kWhite});
  EXPECT_EQ(sparks->colorOverLifetime.Evaluate(0.0f), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(sparks->colorBySpeed, platform::Gradient::Default());  // its tag is unset

  // Checked on the first blend step: the follower has already received the blended skin and lost
  // its picture, while the gradient holds the new skin's final colour.
  manager->ChangeSkin(1);  // a blended skin has no pictures
  EXPECT_EQ(sprite->sprite, "");
  EXPECT_EQ(*sprite->FindColor("_TopColor"), kGreen);
}

TEST_F(SkinSetterTest, AGraphicGroupTogglesBetweenItsTwoTags) {
  SkinSetterGroupGraphic* group = nullptr;
  platform::UIImage *first = nullptr, *second = nullptr;
  OpenHub([&](platform::Scene& scene) {
    platform::SceneObject* panel = scene.CreateObject("Panel");
    first = Add<platform::UIImage>(scene, "First", panel);
    SetterOn(*first)->GetModuleSafe<SkinSetterModuleGraphic>().SetColorType(kGround);
    second = Add<platform::UIImage>(scene, "Second", panel);
    SetterOn(*second)->GetModuleSafe<SkinSetterModuleGraphic>().SetColorType(kBackground);
    // The group sits on the parent and gathers the setters of both children.
    group = panel->AddComponent<SkinSetterGroupGraphic>();
    group->skinColorTypeOne = kBackground;
    group->skinColorTypeTwo = kGround;
  });
  Step();
  ASSERT_EQ(group->TargetsSkinSetters().size(), 2u);
  // Every target is judged by its own tag and not by a state of the group, so two children showing
  // different tags swap them and do not end up alike.
  group->Toggle();
  EXPECT_EQ(first->color, kRed);     // showed the second tag: now the first
  EXPECT_EQ(second->color, kWhite);  // showed another: now the second
}

TEST_F(SkinSetterTest, TheFogTakesItsColourFromTheSkinsGradient) {
  SkinColorSetterFogBehaviour* fog = nullptr;
  OpenHub({}, [&](platform::Scene& scene) {
    fog = scene.CreateObject("Fog")->AddComponent<SkinColorSetterFogBehaviour>();
    fog->FogCT = kSky;
    // The height runs against the gradient's time: 0.75 reads the sky at 1 - 0.75 = 0.25.
    fog->fogColorGradientRelativeHeight = 0.75f;
    fog->followSkinsManager = true;
  });
  const auto& settings = engine->System<platform::RenderSettings>();
  // Fog is switched on as soon as the scene opens, before the first step.
  EXPECT_TRUE(settings.fog);
  Step();
  // The sky goes from red (time 0) to white (time 1): at 0.25 a quarter of the way.
  EXPECT_EQ(settings.fogColor, glm::vec4(1.0f, 0.25f, 0.25f, 1.0f));
  // A null skin has no gradient to read, so the last fog colour stays.
  fog->ChangeSkin(nullptr);
  EXPECT_EQ(settings.fogColor, glm::vec4(1.0f, 0.25f, 0.25f, 1.0f));
}

}  // namespace
