#pragma once

#include <functional>
#include <string>

class Game;

// What the page of the browser build reaches of the running game, and how the game is played
// there: the browser asks for each frame (requestAnimationFrame) rather than the game looping,
// and the page says when it is hidden or shown (visibilitychange, pagehide, pageshow), at once,
// since a hidden page gets no frames in which the game would see it.
struct BrowserPage {
  Game* game = nullptr;          // its state dump is read by the page's stateDump()
  std::function<bool()> frame;   // one frame of play; false stops the frames
  std::function<void()> away;    // the page is hidden or left: pause and save
  std::function<void()> back;    // the page is shown again
};

// Plays the page's frames until `frame` says stop. Does not return: the browser calls the
// frames after this call has given the thread back, and what the caller's frame holds stays
// alive (its destructors never run).
[[noreturn]] void PlayPage(BrowserPage page);

// Shows a message over the page in place of the game (a fatal error).
void ShowPageError(const std::string& message);
