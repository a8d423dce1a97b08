/*
 * Exercises a pool that spawns scene objects from a template file and takes them back for reuse.
 * The fixture writes the template into a temporary folder, points the asset library at it and
 * opens a scene. The tests then spawn, despawn and step frames, since a returned copy joins the
 * free ones only once a frame has passed.
 */
#include "platform/data/object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace platform::test {
namespace {

using ::testing::HasSubstr;

class ObjectPoolTest : public EngineFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(_root / "templates");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a spawn can read it.
    std::ofstream(_root / "templates" / "Crate.json")
        << R"({"name": "Crate", "position": [1, 2, 3], "children": [{"name": "Lid"}]})";
    engine->System<AssetLibrary>().Configure(_root, &_registry);
    scene = &OpenScene("Level");
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  ObjectPool& Pool() { return engine->System<ObjectPool>(); }

  std::filesystem::path _root = test_support::TempPath("object-pool");
  TypeRegistry _registry;
  Scene* scene = nullptr;
  const TemplateRef crate{"Crate"};
};

TEST_F(ObjectPoolTest, AHandedBackCopyIsReusedFromTheNextFrameWithTheTemplatesPose) {
  SceneObject* first = Pool().Spawn(crate, *scene).Value();
  first->Transform().SetPosition({50, 0, 0});
  const ObjectHandle handle(first);
  Pool().Despawn(first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(handle);  // handed back reads as none at once

  // Within the same frame the returned copy still stands where it was, and is not handed out.
  SceneObject* second = Pool().Spawn(crate, *scene).Value();
  EXPECT_NE(second, first);
  EXPECT_EQ(first->Transform().Position(), glm::vec3(50, 0, 0));

  Step();
  // Only the first copy is free; the second is still handed out.
  EXPECT_EQ(Pool().FreeCount("Crate"), 1);
  SceneObject* third = Pool().Spawn(crate, *scene).Value();
  EXPECT_EQ(third, first);
  EXPECT_TRUE(third->ActiveSelf());
  // The template's position has replaced the 50, 0, 0 set before the copy was returned.
  EXPECT_EQ(third->Transform().LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(handle) << "a copy handed out again is another object for old handles";
  EXPECT_TRUE(ObjectHandle(third));
}

TEST_F(ObjectPoolTest, AnObjectThePoolDidNotMakeIsDestroyedAndDeadCopiesAreForgotten) {
  SceneObject* plain = scene->CreateObject("Plain");
  const ObjectHandle plainHandle(plain);
  Pool().Despawn(plain);
  Step();
  EXPECT_FALSE(plainHandle);
  EXPECT_EQ(scene->Find("/Plain"), nullptr);

  ASSERT_TRUE(Pool().Warm(crate, *scene, 3));
  EXPECT_EQ(Pool().FreeCount("Crate"), 3);
  EXPECT_THAT(Pool().Warm({"Nowhere"}, *scene, 2).Error(),
              HasSubstr("templates/Nowhere.json: the file is missing"));
  EXPECT_EQ(Pool().FreeCount("Nowhere"), 0);
  // The unload takes the three warmed copies with their scene, so the count must drop from 3 to 0;
  // a stale entry would make the next spawn hand out a destroyed object.
  engine->Scenes().UnloadSceneAsync("Level");
  Step();
  EXPECT_EQ(Pool().FreeCount("Crate"), 0);
  Scene& again = LoadNow("Level");
  EXPECT_EQ(Pool().Spawn(crate, again).Value()->Scene(), &again);
}

}  // namespace
}  // namespace platform::test
