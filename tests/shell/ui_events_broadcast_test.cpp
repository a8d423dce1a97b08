// The drag broadcaster and its receivers.

#include "shell/ui_events_broadcast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/view/touch_input.h"
#include "support/engine_fixture.h"

using namespace Rodizirezar::Core;

namespace {

// Follows drag events from the broadcaster to its receivers: in what order they arrive, how often,
// and what happens when a receiver is destroyed during a broadcast. Every receiver writes its name
// and the event into one list owned by the fixture, so a single comparison shows both the order
// and the calls that did not come. Registration is static and takes plain pointers, so receivers
// living on a test's stack are unregistered before the test returns.
struct Reciever : IEventReciever {
  Reciever(std::vector<std::string>& heard, std::string name) : heard(heard), name(name) {}
  void OnBeginDrag(const platform::PointerEventData&) override { heard.push_back(name + " begin"); }
  void OnDrag(const platform::PointerEventData&) override {
    heard.push_back(name + " drag");
    if (onDrag) onDrag();
  }
  void OnEndDrag(const platform::PointerEventData&) override { heard.push_back(name + " end"); }
  std::vector<std::string>& heard;
  std::string name;
  std::function<void()> onDrag;
};

class UIEventsBroadcastTest : public platform::test::EngineFixture {
 protected:
  // The screen size is set before the scene opens, so it is already in place when the broadcaster
  // is created.
  void Open(glm::vec2 screen) {
    engine->System<platform::TouchInput>().SetScreen(screen, 0.0f);
    OpenScene("Hub", [this](platform::Scene& scene) {
      broadcast = scene.CreateObject("Drag")->AddComponent<UIEventsBroadcast>();
    });
  }
  UIEventsBroadcast* broadcast = nullptr;
  std::vector<std::string> heard;
};

TEST_F(UIEventsBroadcastTest, ReceiversHearEachDragOnceLastRegisteredFirst) {
  Open({540, 960});
  EXPECT_EQ(UIEventsBroadcast::ReferenceScreenCorelation(), glm::vec2(2.0f, 2.0f));
  Reciever a(heard, "a"), b(heard, "b");
  UIEventsBroadcast::RegisterReciever(&a);
  UIEventsBroadcast::RegisterReciever(&b);
  UIEventsBroadcast::RegisterReciever(&a);  // once is enough
  broadcast->OnBeginDrag({});
  broadcast->OnDrag({});
  broadcast->OnEndDrag({});
  EXPECT_EQ(heard,
            (std::vector<std::string>{"b begin", "a begin", "b drag", "a drag", "b end", "a end"}));
  UIEventsBroadcast::UnRegisterReciever(&a);
  UIEventsBroadcast::UnRegisterReciever(&b);
}

TEST_F(UIEventsBroadcastTest, AReceiverDestroyedWhileHearingIsNotCalledAfterwards) {
  Open({0, 0});  // a minimised screen keeps the reference's own scale
  EXPECT_EQ(UIEventsBroadcast::ReferenceScreenCorelation(), glm::vec2(1.0f, 1.0f));
  auto first = std::make_unique<Reciever>(heard, "first");
  Reciever second(heard, "second");
  UIEventsBroadcast::RegisterReciever(first.get());
  UIEventsBroadcast::RegisterReciever(&second);
  // The later registration is heard first, so this frees the other receiver in the middle of the
  // broadcast, just before its turn. The list must then hold no entry from it.
  second.onDrag = [&] { first.reset(); };
  broadcast->OnDrag({});
  broadcast->OnEndDrag({});
  EXPECT_EQ(heard, (std::vector<std::string>{"second drag", "second end"}));
  UIEventsBroadcast::UnRegisterReciever(&second);
}

}  // namespace
