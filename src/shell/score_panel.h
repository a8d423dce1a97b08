/*
 * Declares a panel that keeps the numbers on screen apart from the manager's real ones, which
 * gives a count its starting point. The manager must be handed over through Construct before the
 * panel is enabled, because enabling dereferences it unchecked. Subscriptions last from enabling
 * to disabling.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/data/required.h"
#include "platform/motion/tween.h"
#include "platform/view/ui.h"
#include "shell/score_manager.h"

namespace Rodizirezar::Core {

// Shows the score and the best score, counting towards new values.
class ScorePanel : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("updateScore", updateScore);
    v("updateBestScore", updateBestScore);
    v("tweenScore", tweenScore);
    v("scoreTweenDuration", scoreTweenDuration);
    // Both labels are required because the setters write to them without a null check.
    v("ScoreText", ScoreText, platform::Required);
    v("ScoreTextFormat", ScoreTextFormat);
    v("BestScoreText", BestScoreText, platform::Required);
    v("BestScoreTextFormat", BestScoreTextFormat);
  }

  void Construct(ScoreManager* scoreManager) { _scoreManager = scoreManager; }

  // The number on the label, which lags behind the manager's while a count is running.
  int Score() const { return score; }
  void SetScore(int value);
  int BestScore() const { return bestScore; }
  void SetBestScore(int value);

  void UpdateScore();
  void UpdateBestScore();

  void OnEnabled() override;
  // Dropping the subscriptions here keeps a later enabling from adding a second listener to each
  // event.
  void OnDisabled() override { _subscriptions.clear(); }

  // This flag and the next are read only on enabling, so a later change waits until the panel is
  // enabled again.
  bool updateScore = true;
  bool updateBestScore = true;
  bool tweenScore = true;
  float scoreTweenDuration = 0.3f;
  platform::UIText* ScoreText = nullptr;
  std::string ScoreTextFormat = "{0}";
  platform::UIText* BestScoreText = nullptr;
  std::string BestScoreTextFormat = "Best: {0}";

 private:
  void Count(platform::Tween& tweener, int& shown, int target, void (ScorePanel::*show)(int));

  int score = 0;
  int bestScore = 0;
  ScoreManager* _scoreManager = nullptr;
  platform::Tween scoreTweener;
  platform::Tween bestScoreTweener;
  std::vector<platform::Subscription> _subscriptions;
};

// "{0}" in a format replaced by the value.
std::string FormatScore(const std::string& format, int value);

}  // namespace Rodizirezar::Core
