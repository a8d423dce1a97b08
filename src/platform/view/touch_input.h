#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// The touches on the screen, as a front end reports them: each finger with its own id and its
// position in pixels from the lower left corner of the screen (x right, y up), the mouse
// position, and the screen's size and density. Front ends write between frames; the loop moves
// each touch on to its next phase at the start of a frame (FramePhase::Input), so a touch that
// went down and up before a frame still shows its Began and Ended phases once each.
class TouchInput {
 public:
  using FingerId = std::int64_t;
  enum class Phase { Began, Moved, Stationary, Ended };
  struct Touch {
    FingerId fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, y up
    Phase phase = Phase::Began;
  };

  // Used when the screen reports no density (or an impossible one): a common phone's.
  static constexpr float kFallbackDpi = 160.0f;

  // Front ends.
  void Press(FingerId id, glm::vec2 position);
  void Move(FingerId id, glm::vec2 position);
  void Release(FingerId id, glm::vec2 position);
  // Lets go of every finger where it is, as when the window loses focus.
  void ReleaseAll();
  void SetMousePosition(glm::vec2 position) { _mouse = position; }
  void SetScreen(glm::vec2 sizePixels, float dotsPerInch) {
    _screenSize = sizePixels;
    _dpi = dotsPerInch;
  }

  // The game. Touches in the order their fingers went down.
  std::vector<Touch> Touches() const;
  int TouchCount() const { return static_cast<int>(_entries.size()); }
  // The finger's touch this frame, including the frame it ended on; none once it is gone.
  std::optional<Touch> FindTouch(FingerId id) const;
  glm::vec2 MousePosition() const { return _mouse; }
  // Zero while the screen is unknown or minimised.
  glm::vec2 ScreenSize() const { return _screenSize; }
  // Dots per inch; kFallbackDpi when the screen reports none.
  float Dpi() const { return _dpi > 0.0f ? _dpi : kFallbackDpi; }

  // The loop, at the start of each frame: ended touches leave, the others settle.
  void BeginFrame();

 private:
  struct Entry {
    Touch touch;
    // What the front end reported since the last frame began, for the phases of the next one.
    bool fresh = true;  // not yet shown as Began for a frame
    bool moved = false;
    bool released = false;
  };
  Entry* FindLive(FingerId id);  // a finger still down

  std::vector<Entry> _entries;
  glm::vec2 _mouse{0.0f};
  glm::vec2 _screenSize{0.0f};
  float _dpi = 0.0f;
};

}  // namespace platform
