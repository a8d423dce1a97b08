#include "shell/score_manager.h"

#include "platform/core/preference_store.h"

void ScoreManager::SetScore(int value) {
  score = value;
  OnScoreChange.Raise();
}

void ScoreManager::SetBestScore(int value) {
  if (value <= bestScore) return;
  bestScore = value;
  Prefs().SetInt(kBestScoreKey, value);  // no save of its own: the next save takes it along
  OnBestScoreChange.Raise();
}

void ScoreManager::Initialize() {
  OnScoreChange.Clear();
  _bestScoreFollower = OnScoreChange.Subscribe([this] {
    if (score > bestScore) SetBestScore(score);
  });
  SetBestScore(Prefs().GetInt(kBestScoreKey, 0));
}
