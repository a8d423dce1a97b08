/*
 * Puts two numbers on two labels, either at once or by counting up or down to them. Enabling
 * copies the manager's current values and then subscribes; the events carry no value, so each
 * handler reads its target from the manager again. Both counters share one helper, which sends
 * every step through the setters, so the stored number and the label text change together.
 */
#include "shell/score_panel.h"

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"

namespace Rodizirezar::Core {

std::string FormatScore(const std::string& format, int value) {
  std::string out = format;
  const std::string number = std::to_string(value);
  // The search resumes behind the inserted digits, so "{0}/{0}" with 7 becomes "7/7"; a format
  // without the marker comes back unchanged.
  for (auto at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + number.size()))
    out.replace(at, 3, number);
  return out;
}

void ScorePanel::SetScore(int value) {
  score = value;
  ScoreText->SetText(FormatScore(ScoreTextFormat, value));
}

void ScorePanel::SetBestScore(int value) {
  bestScore = value;
  BestScoreText->SetText(FormatScore(BestScoreTextFormat, value));
}

void ScorePanel::OnEnabled() {
  if (updateScore) {
    // Read directly, not counted: changes missed while disabled appear at once.
    SetScore(_scoreManager->Score());
    _subscriptions.push_back(_scoreManager->OnScoreChange.Subscribe([this] { UpdateScore(); }));
  }
  if (updateBestScore) {
    SetBestScore(_scoreManager->BestScore());
    _subscriptions.push_back(
        _scoreManager->OnBestScoreChange.Subscribe([this] { UpdateBestScore(); }));
  }
}

void ScorePanel::Count(platform::Tween& tweener, int& shown, int target,
                       void (ScorePanel::*show)(int)) {
  // One tween each, kept for reuse: a new value retargets it from the number on screen.
  if (tweener.IsActive()) {
    tweener.ChangeEndValue(static_cast<double>(target), scoreTweenDuration);
    tweener.Play();
    return;
  }
  // Auto-kill is off so that a finished count can be retargeted by the branch above. If the label
  // shows 18 on its way to 25 and the target becomes 40, it goes on from 18.
  tweener =
      Engine()
          .System<platform::TweenManager>()
          .ToInt([&shown] { return shown; }, [this, show](int value) { (this->*show)(value); },
                 target, scoreTweenDuration)
          .SetAutoKill(false)
          .SetTarget(*this);
}

void ScorePanel::UpdateScore() {
  if (!tweenScore) {
    SetScore(_scoreManager->Score());
    SetBestScore(_scoreManager->BestScore());
    return;
  }
  Count(scoreTweener, score, _scoreManager->Score(), &ScorePanel::SetScore);
}

void ScorePanel::UpdateBestScore() {
  if (!tweenScore) {
    SetBestScore(_scoreManager->BestScore());
    return;
  }
  Count(bestScoreTweener, bestScore, _scoreManager->BestScore(), &ScorePanel::SetBestScore);
}

}  // namespace Rodizirezar::Core
