/*
 * Checks the library that builds scenes, templates and settings from JSON files and saves objects
 * back to JSON. Each test writes its files into a folder of its own, and the library reads them
 * with the help of a registry that maps type names to types. A type with data names its fields in
 * VisitFields, and that one listing serves both reading and saving. The scene manager then loads
 * the build list that the library made. A failed load or clone leaves no objects behind and gives
 * a message with the file and, where they apply, the object's path and the field.
 */
#include "platform/data/asset_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/installer.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/data/bind_required.h"
#include "platform/standard_systems.h"
#include "support/temp_folder.h"

namespace {

using platform::Component;
using platform::TemplateRef;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Settings live in a file of their own and are referred to by its name. Fast.json gives only the
// speed, so a Tuning read from it has speed 4.5 and keeps the label "default".
struct Tuning : platform::SettingsAsset {
  float speed = 1.0f;
  std::string label = "default";
  template <class V>
  void VisitFields(V& v) {
    v("speed", speed);
    v("label", label);
  }
};

// A record needs no base class, only VisitFields. The initial values hold for each list element on
// its own: in a route whose first entry gives no weight, that entry has weight 1 whatever the next
// one says.
struct Waypoint {
  glm::vec3 at{0.0f};
  int weight = 1;
  template <class V>
  void VisitFields(V& v) {
    v("at", at);
    v("weight", weight);
  }
};

class Target : public Component {
 public:
  // The visitor is a template parameter, so the same listing works for a reader and a writer. The
  // text is the key in the data, and a key that is not listed is refused: "valu" fails as an
  // unknown field of Target.
  template <class V>
  void VisitFields(V& v) {
    v("value", value);
  }
  int value = 0;
};

// Gathers plain values, references and lists in one component. None of its fields is marked
// Required, so data may leave out any of them, and a pointer left out stays null.
class Holder : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("count", count);
    v("ratio", ratio);
    v("flag", flag);
    v("title", title);
    v("offset", offset);
    v("target", target);
    v("targets", targets);
    v("anchor", anchor);
    v("point", point);
    v("tuning", tuning);
    v("spawn", spawn);
    v("route", route);
  }
  int count = 7;
  float ratio = 0.5f;
  bool flag = false;
  std::string title;
  glm::vec3 offset{0.0f};
  // In data a reference is a path, with "#Target" after it to name the component. Without that
  // part the type of the field decides: "/Farm/Plant" gives the Target on Plant, and an object
  // that has none fails the load.
  Target* target = nullptr;
  std::vector<Target*> targets;
  platform::SceneObject* anchor = nullptr;
  platform::Transform* point = nullptr;
  Tuning* tuning = nullptr;
  // Holds a template's name and no object; a clone is made only when such a reference is passed to
  // Instantiate.
  TemplateRef spawn;
  std::vector<Waypoint> route;
};

// A record with a required reference of its own, so that a missing one is reported with its place
// in the list.
struct Step {
  Target* target = nullptr;
  template <class V>
  void VisitFields(V& v) {
    v("target", target, platform::Required);
  }
};

// References that data must set, beside one that may be none.
class Guarded : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    // Required turns a reference that is none into an error, whether the key is left out or set to
    // null. It works for a template name and for settings as well as for a component.
    v("door", door, platform::Required);
    v("spawn", spawn, platform::Required);
    v("tuning", tuning, platform::Required);
    v("steps", steps);
    v("hint", hint);
  }
  Target* door = nullptr;
  TemplateRef spawn;
  Tuning* tuning = nullptr;
  std::vector<Step> steps;
  platform::SceneObject* hint = nullptr;  // none: no hint
};

// Refuses, once the scene has loaded, a target by the name "Forbidden": what it sees is the
// loaded scene, templates named and references resolved.
class NameChecked : public Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("target", target, platform::Required);
  }
  void CheckLoaded() const {
    // Uses target without a null check, relying on the field being Required and resolved by now.
    // The name is the object's: in the case RefusedOnceLoaded the template Crate is used for an
    // object called "Forbidden", and it is that name, not "Crate", which is seen here.
    if (target->Name() == "Forbidden")
      platform::ThrowDataError(platform::FieldOf(*this, "NameChecked.target"),
                               "names " + target->Object().Path());
  }
  Target* target = nullptr;
};

// Injected with a Target, which a scene must bind.
class Served : public Component {
 public:
  // Called by the injection with the bound service. When the scene binds no Target, making the
  // component fails with an error and no null is passed.
  void Construct(Target* service) { target = service; }
  Target* target = nullptr;
};

// Counts its frames; made from data, it ticks like one added in code.
class FrameCounter : public Component {
 public:
  void OnEveryFrame() override { ++frames; }
  int frames = 0;
};

// A data folder written per test, and an engine whose build list is read from it.
class AssetLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the name of the running test, which for a parameterised one includes the
    // case, so tests do not meet in one folder.
    root = test_support::TempPath(std::string("assets-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short never reached TearDown, so its leftovers are cleared before the
    // folders are made.
    std::filesystem::remove_all(root);
    for (const char* folder : {"scenes", "templates", "settings"})
      std::filesystem::create_directories(root / folder);
    // The text is the name that data uses as "type". Registering has to come before a load, since
    // a name the registry does not know fails, as "Nope" does below.
    registry.RegisterComponent<Holder>("Holder");
    registry.RegisterComponent<Target>("Target");
    registry.RegisterComponent<Guarded>("Guarded");
    registry.RegisterComponent<FrameCounter>("FrameCounter");
    registry.RegisterComponent<NameChecked>("NameChecked");
    registry.RegisterComponent<Served>("Served");
    registry.RegisterSettings<Tuning>("Tuning");
    library().Configure(root, &registry);
    // A file is referred to by its name without folder and ending: "Fast", "Gate", "Crate". It
    // matters only once something names it, so Gate, which cannot be loaded, does not disturb the
    // tests that leave it alone.
    Write("settings/Fast.json", R"({"type": "Tuning", "speed": 4.5})");
    // A template whose required reference is left out.
    Write("templates/Gate.json",
          R"({"name": "Gate", "components": [{"type": "Target"}], "children": [{"name": "Post",
      "components": [{"type": "Guarded", "spawn": "Crate", "tuning": "Fast"}]}]})");
    // The path "." means the root of the clone, not the object that holds the reference: Lid has
    // no Target, and its ".#Target" leads to the one on Crate.
    Write("templates/Crate.json",
          R"({"name": "Crate", "components": [{"type": "Target", "value": 3}],
      "children": [{"name": "Lid", "components": [{"type": "Holder", "target": ".#Target", "anchor": "."}]}]})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary, so the file is written out and closed at the end of the statement
    // and can be read right after it.
    std::ofstream(root / file) << text;
  }
  platform::AssetLibrary& library() { return engine.System<platform::AssetLibrary>(); }

  // Loads a scene file at once; returns the error, empty on success.
  std::string Load(const std::string& body, platform::Scene** loaded = nullptr) {
    Write("scenes/Level.json", body);
    Write("scenes/build_list.json", R"(["Level"])");
    // Set anew on every call, so one test can load several bodies in turn under the name "Level".
    engine.Scenes().SetBuildList(library().BuildList());
    const auto scene = engine.Scenes().LoadSceneNow("Level");
    // After a failure the caller's pointer is null and does not keep an older scene.
    if (loaded) *loaded = scene ? scene.Value() : nullptr;
    // Comparing the result with an empty text makes a failing test print the loader's message.
    return scene ? std::string() : scene.Error();
  }

  std::filesystem::path root;
  platform::TypeRegistry registry;
  platform::MemoryPreferenceStore prefs;
  // Declared last, so it is built after the preference store it is given, and destroyed before
  // that store and before the registry whose address the library received.
  platform::Engine engine{prefs, platform::AddStandardSystems};
};

TEST_F(AssetLibraryTest, LoadsObjectsFieldsAndEveryKindOfReference) {
  platform::Scene* scene = nullptr;
  // Player comes last and refers to the objects by paths from the scene's root, which begin with a
  // slash.
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Farm", "position": [1, 2, 3], "children": [
      {"name": "Plant", "active": false, "components": [{"type": "Target", "value": 11}]},
      {"name": "Storage", "components": [{"type": "Target", "value": 22}]}]},
    {"name": "Player", "components": [{"type": "Holder", "enabled": false,
      "count": 3, "ratio": 2, "flag": true, "title": "hi", "offset": [0, 1, 0],
      "target": "/Farm/Storage#Target", "targets": ["/Farm/Plant", "/Farm/Storage#Target"],
      "anchor": "/Farm", "point": "/Farm/Storage", "tuning": "Fast", "spawn": "Crate",
      "route": [{"at": [1, 0, 1]}, {"at": [2, 0, 2], "weight": 5}]}]}
  ]})",
                 &scene),
            "");
  auto* holder = scene->Find("/Player")->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->Enabled());
  EXPECT_EQ(holder->count, 3);
  // The data says 2, so a whole number is accepted for a float field.
  EXPECT_FLOAT_EQ(holder->ratio, 2.0f);
  EXPECT_TRUE(holder->flag);
  EXPECT_EQ(holder->title, "hi");
  // The value tells which Target was found: 22 is the one on Storage, 11 the one on Plant.
  EXPECT_EQ(holder->target->value, 22);
  ASSERT_EQ(holder->targets.size(), 2u);
  // Plant is inactive, yet the reference finds it.
  EXPECT_EQ(holder->targets[0]->value, 11);
  EXPECT_EQ(holder->anchor, scene->Find("/Farm"));
  // Storage gives no position, so it stands where its parent Farm stands, at (1, 2, 3).
  EXPECT_EQ(holder->point->Position(), glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(holder->tuning->speed, 4.5f);
  EXPECT_EQ(holder->tuning->label, "default");  // fields the data leaves out keep their values
  EXPECT_EQ(holder->spawn.name, "Crate");
  ASSERT_EQ(holder->route.size(), 2u);
  EXPECT_EQ(holder->route[0].weight, 1);
  EXPECT_EQ(holder->route[1].at, glm::vec3(2, 0, 2));
  EXPECT_FALSE(scene->Find("/Farm/Plant")->ActiveSelf());
}

TEST_F(AssetLibraryTest, ComponentsMadeFromDataTickForTheCallbacksTheirTypeOverrides) {
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "Clock", "components": [
    {"type": "FrameCounter"}, {"type": "Target"}]}]})",
                 &scene),
            "");
  platform::SceneObject* clock = scene->Find("/Clock");
  auto* counter = clock->GetComponent<FrameCounter>();
  // A component made through the registry must be asked for exactly the callbacks that its type
  // overrides, here the one for every frame.
  EXPECT_TRUE(counter->Ticks(Component::kTickEveryFrame));
  EXPECT_FALSE(counter->Ticks(Component::kTickPhysics | Component::kTickAfterFrame |
                              Component::kTickTriggerStay));
  // Target overrides no frame callback, so none of the low eight bits may be set.
  EXPECT_FALSE(clock->GetComponent<Target>()->Ticks(0xFF));
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);
  EXPECT_EQ(counter->frames, 3);
}

// A scene whose one object's position is a list nested `depth` levels deep.
const char* DeeplyNestedScene(int depth) {
  // Static because the table of cases keeps only the pointer. A call with another depth would
  // overwrite the text behind an earlier pointer.
  static std::string text;
  // A depth of 2 gives "position": [[]].
  text = R"({"objects": [{"name": "A", "position": )" + std::string(depth, '[') +
         std::string(depth, ']') + "}]}";
  return text.c_str();
}

// Keeps bare pointers, so the texts must last until the tests have run, as literals and static
// text do. The name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
struct BadData {
  const char* name;
  const char* scene;
  const char* expected;  // a part of the message
};

class AssetLibraryBadDataTest : public AssetLibraryTest,
                                public ::testing::WithParamInterface<BadData> {};

TEST_P(AssetLibraryBadDataTest, FailsWithOneMessageThatSaysWhatAndWhereAndLoadsNothing) {
  const BadData& bad = GetParam();
  const std::string error = Load(bad.scene);
  EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
  // The scene's file is named even when the fault is in a template or a settings file that the
  // scene leads to.
  EXPECT_NE(error.find("scenes/Level.json"), std::string::npos) << error;
  EXPECT_EQ(engine.Scenes().SceneCount(), 0);
}

// Each row is a scene that must fail and the part of the message that matters. 1e999 is too large
// even for a double, so the parser itself refuses it; 1e39 fits a double but not a float, which
// ends near 3.4e38. 4294967297 is 2^32 + 1 and would turn into 1 in a 32-bit int. List positions
// count from 0, so a gap in the second step is reported as steps[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLibraryBadDataTest,
    ::testing::Values(
        BadData{"MalformedJson", R"({"objects": [)", "not valid JSON"},
        BadData{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "/A: unknown component type 'Nope'"},
        BadData{"UnknownField",
                R"({"objects": [{"name": "A", "components": [{"type": "Target", "valu": 1}]}]})",
                "/A: Target.valu: unknown field"},
        BadData{
            "WrongType",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "count": "three"}]}]}]})",
            "/A/B: Holder.count: expected a whole number"},
        BadData{
            "DanglingReference",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "/Missing#Target"}]}]})",
            "Holder.target: the reference '/Missing#Target' names no object"},
        BadData{
            "ReferenceToWrongComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "/A"}]}]})",
            "names no component of the expected type"},
        BadData{
            "MissingSettings",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "tuning": "Slow"}]}]})",
            "settings/Slow.json: the file is missing"},
        BadData{
            "MissingTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": "Ghost"}]}]})",
            "templates/Ghost.json: the file is missing"},
        BadData{"NumberTooLarge", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
                "not valid JSON: [json.exception.out_of_range.406] number overflow"},
        // Numbers JSON holds but the field's type does not: they would wrap or become infinite.
        BadData{"NumberBeyondAFloatInAVector",
                R"({"objects": [{"name": "A", "position": [-8e300, 0, 0]}]})",
                "/A: position: expected a number of at most 3.4028234663852886e+38 either way, "
                "found -8e+300"},
        BadData{
            "NumberBeyondAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "ratio": 1e39}]}]})",
            "/A: Holder.ratio: expected a number of at most"},
        BadData{
            "WholeNumberBeyondAnInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 4294967297}]}]})",
            "/A: Holder.count: expected a whole number from -2147483648 to 2147483647, found "
            "4294967297"},
        BadData{"NestedTooDeep", DeeplyNestedScene(100000), "nest deeper than 128 levels"},
        BadData{"ObjectWithoutName", R"({"objects": [{"components": []}]})",
                "an object needs a \"name\""},
        BadData{
            "MissingRequiredReference",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Guarded", "spawn": "Crate", "tuning": "Fast"}]}]}]})",
            "scenes/Level.json: /A/B: Guarded.door: the reference is missing"},
        BadData{
            "RequiredReferenceSetToNone",
            R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Guarded", "door": "/A#Target", "spawn": "Crate", "tuning": null}]}]})",
            "scenes/Level.json: /A: Guarded.tuning: the reference is missing"},
        BadData{
            "MissingRequiredTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Guarded", "door": "/A#Target", "tuning": "Fast"}]}]})",
            "scenes/Level.json: /A: Guarded.spawn: the reference is missing"},
        BadData{
            "MissingRequiredReferenceInARecord",
            R"({"objects": [{"name": "A", "components": [{"type": "Target"}, {"type": "Guarded", "door": "/A#Target", "spawn": "Crate", "tuning": "Fast", "steps": [{"target": "/A#Target"}, {}]}]}]})",
            "scenes/Level.json: /A: Guarded.steps[1].target: the reference is missing"},
        BadData{"MissingRequiredReferenceInANestedTemplate",
                R"({"objects": [{"name": "A", "template": "Gate"}]})",
                "templates/Gate.json: /Gate/Post: Guarded.door: the reference is missing"},
        BadData{
            "MissingRequiredReferenceInANamedTemplate",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": "Gate"}]}]})",
            "templates/Gate.json: /Gate/Post: Guarded.door: the reference is missing"},
        BadData{
            "RefusedOnceLoaded",
            R"({"objects": [{"name": "B", "components": [{"type": "NameChecked", "target": "/Forbidden#Target"}]}, {"name": "Forbidden", "template": "Crate"}]})",
            "/B: NameChecked.target: names /Forbidden"},
        // Each kind of value refused with the same form, wherever its reader lives.
        BadData{"NotABool",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "flag": 1}]}]})",
                "/A: Holder.flag: expected true or false, found 1"},
        BadData{"NotAText",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "title": 5}]}]})",
                "/A: Holder.title: expected a text, found 5"},
        BadData{"NotATemplateName",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "spawn": 3}]}]})",
                "/A: Holder.spawn: expected a template name, found 3"},
        BadData{"NotAReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": 4}]}]})",
                "/A: Holder.target: expected a reference, found 4"},
        BadData{
            "NotAList",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "targets": {}}]}]})",
            "/A: Holder.targets: expected a list, found {}"},
        BadData{"NotARecord",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "route": [5]}]}]})",
                "/A: Holder.route[0]: expected an object, found 5"},
        BadData{
            "BadListElement",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "route": [{"at": [1, 2]}]}]}]})",
            "Holder.route[0].at: expected a list of 3 numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetLibraryTest, ABuildListThatIsNotValidDataIsNamed) {
  Write("scenes/build_list.json", R"([1e999])");
  // BuildList throws its error, unlike a load or a clone, which returns it in a result. FAIL is
  // reached only if nothing was thrown.
  try {
    library().BuildList();
    FAIL() << "the build list was accepted";
  } catch (const platform::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("scenes/build_list.json: not valid JSON"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(AssetLibraryTest, RequiredReferencesThatAreSetLoadAndAnOptionalOneMayBeNone) {
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "A", "components": [{"type": "Target"},
    {"type": "Guarded", "door": "/A#Target", "spawn": "Crate", "tuning": "Fast",
     "steps": [{"target": "/A#Target"}]}]}]})",
                 &scene),
            "");
  auto* guarded = scene->Find("/A")->GetComponent<Guarded>();
  EXPECT_EQ(guarded->door, scene->Find("/A")->GetComponent<Target>());
  // The data does not mention the hint, and null is accepted because the field is not marked
  // Required.
  EXPECT_EQ(guarded->hint, nullptr);
}

TEST_F(AssetLibraryTest, ATemplateCloneWithoutARequiredReferenceFailsAndLeavesTheSceneAsItWas) {
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "Yard"}]})", &scene), "");
  // The fault is in the template itself: the Guarded on its child Post has no door. Cloning works
  // on a scene that is already open, so that scene must be left with Yard as its only root.
  const auto clone = library().Instantiate({"Gate"}, *scene);
  ASSERT_FALSE(clone.Ok());
  // The whole message is compared. It begins with the template's file and names no scene file,
  // because the clone was asked for by code and not by a scene's data.
  EXPECT_EQ(clone.Error(),
            "templates/Gate.json: /Gate/Post: Guarded.door: the reference is missing");
  EXPECT_EQ(scene->Roots().size(), 1u);
}

// A clone whose component needs a service the scene does not bind: nothing of it stays, at the
// root or under a parent, and nothing of it was called.
TEST_F(AssetLibraryTest, ATemplateCloneWithoutItsServicesFailsAndLeavesTheSceneAsItWas) {
  // The data is in order and every type is known, so it is the injection that fails here and not
  // the reading.
  Write("templates/Needy.json", R"({"name": "Needy", "components": [{"type": "Served"}]})");
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "Yard"}]})", &scene), "");
  platform::SceneObject* yard = scene->Find("/Yard");
  // Null puts the clone at the scene's root, Yard puts it below that object. The cast is needed
  // because the elements of a braced list must share one type for the loop to deduce it.
  for (platform::SceneObject* parent : {static_cast<platform::SceneObject*>(nullptr), yard}) {
    const auto clone = library().Instantiate({"Needy"}, *scene, parent);
    ASSERT_FALSE(clone.Ok());
    EXPECT_THAT(clone.Error(), AllOf(HasSubstr("/Needy: "), HasSubstr("Served needs "),
                                     HasSubstr("Target, but nothing binds it")));
    EXPECT_EQ(scene->Roots().size(), 1u);
    EXPECT_TRUE(yard->Children().empty());
  }
}

// An installer's required service, in a scene built in code: the same message as the loader's.
class ServiceInstaller : public platform::Installer {
 public:
  platform::Status InstallBindings(platform::Container& container) override {
    // Given the installer and the name of the field, BindRequired can report a null service with
    // the object's path and the field. No one sets service, so binding fails in this test.
    return platform::BindRequired(container, service, *this, "ServiceInstaller.service");
  }
  Target* service = nullptr;
};

TEST_F(AssetLibraryTest, AnInstallerWithoutItsRequiredServiceFailsTheSceneLikeTheLoader) {
  // This scene comes from a function and has no file, and so the message has "data" in the place
  // where a file's name would stand.
  engine.Scenes().SetBuildList(
      {{"Code", [](platform::Scene& scene) {
          scene.CreateObject("Installer")->AddComponent<ServiceInstaller>();
        }}});
  const auto scene = engine.Scenes().LoadSceneNow("Code");
  ASSERT_FALSE(scene.Ok());
  EXPECT_NE(
      scene.Error().find("data: /Installer: ServiceInstaller.service: the reference is missing"),
      std::string::npos)
      << scene.Error();
}

TEST_F(AssetLibraryTest, AMissingSceneFileIsNamed) {
  // A build list may name a scene that has no file: reading the list succeeds, and the error comes
  // when that scene is loaded.
  Write("scenes/build_list.json", R"(["Nowhere"])");
  engine.Scenes().SetBuildList(library().BuildList());
  const auto scene = engine.Scenes().LoadSceneNow("Nowhere");
  ASSERT_FALSE(scene.Ok());
  EXPECT_NE(scene.Error().find("scenes/Nowhere.json: the file is missing"), std::string::npos)
      << scene.Error();
}

TEST_F(AssetLibraryTest, TemplatesCloneWithTheirOwnReferencesAndAreInjected) {
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "Yard"}]})", &scene), "");
  // Two clones under one parent, so that a reference leading from one into the other would show.
  const auto made = library().Instantiate({"Crate"}, *scene, scene->Find("/Yard"));
  const auto other = library().Instantiate({"Crate"}, *scene, scene->Find("/Yard"));
  ASSERT_TRUE(made.Ok() && other.Ok());
  platform::SceneObject* first = made.Value();
  platform::SceneObject* second = other.Value();
  EXPECT_EQ(first->Parent(), scene->Find("/Yard"));
  auto* lid = first->FindChild("Lid")->GetComponent<Holder>();
  EXPECT_EQ(lid->target, first->GetComponent<Target>());  // its own clone, not the other
  EXPECT_EQ(lid->anchor, first);
  EXPECT_NE(second->GetComponent<Target>(), first->GetComponent<Target>());
  // The clone is active when Instantiate returns, with no Step in between.
  EXPECT_TRUE(lid->IsActiveAndEnabled());
}

TEST_F(AssetLibraryTest, ABrokenTemplateFailsItsCloneAndLeavesTheSceneAsItWas) {
  Write("templates/Broken.json",
        R"({"name": "Broken", "components": [{"type": "Holder", "target": "./Nope#Target"}]})");
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "Yard"}]})", &scene), "");
  // The path starts at the root of the clone, which has no child called Nope.
  EXPECT_THAT(library().Instantiate({"Broken"}, *scene).Error(),
              HasSubstr("templates/Broken.json: /Broken: Holder.target: the reference "
                        "'./Nope#Target' names no object"));
  EXPECT_EQ(scene->Roots().size(), 1u);
}

// An object made from a template inside that same template, at any depth, would be built without
// end: the load fails naming the object that does it. A template may still refer to itself.
TEST_F(AssetLibraryTest, ATemplateThatIncludesItselfFailsNamingTheObjectThatDoes) {
  Write("templates/Loop.json",
        R"({"name": "Loop", "children": [{"name": "Inner", "template": "Loop"}]})");
  Write("templates/Ping.json",
        R"({"name": "Ping", "children": [{"name": "ToPong", "template": "Pong"}]})");
  Write("templates/Pong.json",
        R"({"name": "Pong", "children": [{"name": "ToPing", "template": "Ping"}]})");
  // Echo only names itself as something to spawn and does not build itself into its own tree. A
  // template named in a field is still read and checked, as the cases with Gate show, so the check
  // of Echo meets Echo again and has to end there.
  Write("templates/Echo.json",
        R"({"name": "Echo", "components": [{"type": "Holder", "spawn": "Echo"}]})");
  // Loop includes itself directly, Ping by way of Pong. Building A from Ping reaches ToPong, made
  // from Pong, whose child ToPing asks for Ping while Ping is still being built. The message
  // therefore names Pong.json, where the circle closes, and not the file where it began.
  const struct {
    const char* scene;
    const char* expected;
  } cases[] = {
      {R"({"objects": [{"name": "A", "template": "Loop"}]})",
       "templates/Loop.json: /Loop/Inner: template: the template 'Loop' includes itself"},
      {R"({"objects": [{"name": "A", "template": "Ping"}]})",
       "templates/Pong.json: /Pong/ToPing: template: the template 'Ping' includes itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const std::string error = Load(c.scene);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(engine.Scenes().SceneCount(), 0);
  }
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [{"name": "A", "template": "Echo"}]})", &scene), "");
  // Cloning from code is refused like loading, and A remains the only root.
  EXPECT_THAT(library().Instantiate({"Loop"}, *scene).Error(), HasSubstr("includes itself"));
  EXPECT_EQ(scene->Roots().size(), 1u);
}

TEST_F(AssetLibraryTest, SavedObjectsLoadBackTheSame) {
  platform::Scene* scene = nullptr;
  ASSERT_EQ(Load(R"({"objects": [
    {"name": "Storage", "components": [{"type": "Target", "value": 5}]},
    {"name": "Player", "position": [4, 0, 2], "components": [{"type": "Holder", "count": 9, "target": "/Storage#Target",
      "tuning": "Fast", "route": [{"at": [1, 2, 3], "weight": 2}]}]}]})",
                 &scene),
            "");
  nlohmann::json saved = nlohmann::json::object();
  // Player refers to Storage by a path from the root, so both are saved, or the reference would
  // name no object in the copy. The braces make a JSON array, the form "objects" has in a scene
  // file, because the elements are objects and not pairs of a name and a value.
  saved["objects"] = {library().Save(*scene->Find("/Storage")),
                      library().Save(*scene->Find("/Player"))};

  platform::MemoryPreferenceStore otherPrefs;
  // The copy is loaded by a second engine with a library of its own, so nothing the first one
  // holds in memory can stand in for a value that was not saved. The folder and the registry are
  // shared, since the copy still needs Fast.json and the type names.
  platform::Engine other(otherPrefs, platform::AddStandardSystems);
  auto& otherLibrary = other.System<platform::AssetLibrary>();
  otherLibrary.Configure(root, &registry);
  Write("scenes/Copy.json", saved.dump());
  Write("scenes/build_list.json", R"(["Copy"])");
  other.Scenes().SetBuildList(otherLibrary.BuildList());
  const auto loaded = other.Scenes().LoadSceneNow("Copy");
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  platform::Scene* copy = loaded.Value();
  auto* holder = copy->Find("/Player")->GetComponent<Holder>();
  EXPECT_EQ(holder->count, 9);
  EXPECT_EQ(holder->target->value, 5);
  // Settings are saved as a reference by name, so the copy finds them in the settings folder
  // again.
  EXPECT_EQ(holder->tuning->assetName, "Fast");
  EXPECT_EQ(holder->route[0].weight, 2);
  EXPECT_EQ(copy->Find("/Player")->Transform().Position(), glm::vec3(4, 0, 2));
}

TEST_F(AssetLibraryTest, RecordsHaveAJsonTextFormThatReadsBack) {
  Waypoint original;
  // These numbers are exact in binary, so they can be compared without a tolerance after the way
  // through text.
  original.at = {1.5f, 0, -2};
  original.weight = 4;
  const std::string text = platform::ToJsonText(original);
  Waypoint read;
  // The last argument is the label that begins an error message, where a file's name would stand
  // for data from a file.
  ASSERT_TRUE(platform::FromJsonText(text, read, registry, "record"));
  EXPECT_EQ(read.at, original.at);
  EXPECT_EQ(read.weight, 4);
  // A JSON true is not a number and is refused; it is not read as 1.
  EXPECT_EQ(platform::FromJsonText(R"({"weight": true})", read, registry, "record").Error(),
            "record: weight: expected a whole number, found true");
  EXPECT_EQ(platform::FromJsonText("{oops", read, registry, "record").Error(),
            "record: not valid JSON");
}

}  // namespace
