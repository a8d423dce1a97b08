#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"

// The score of the current level and the best score, which is kept across runs.
class ScoreManager : public platform::Component {
 public:
  static constexpr const char* kBestScoreKey = "BestScore";

  int Score() const { return score; }
  // Stores the value and raises OnScoreChange.
  void SetScore(int value);
  int BestScore() const { return bestScore; }
  // Only a value above the best is taken: stored, written under "BestScore" and announced.
  void SetBestScore(int value);

  // Replaces every listener of OnScoreChange by the one that raises the best score, then reads
  // the stored best.
  void Initialize();

  platform::Event<> OnScoreChange;
  platform::Event<> OnBestScoreChange;

  void OnCreated() override { Initialize(); }

 private:
  int score = 0;
  int bestScore = 0;
  platform::Subscription _bestScoreFollower;
};
