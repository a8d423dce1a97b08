#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

// What an autoplayed run measured: income over time, each purchase, and how play time was
// spent. Fed a state sample at regular steps of game time.
class BalanceReport {
 public:
  struct Purchase {
    double time;  // seconds of play
    std::string what;
    int price;
  };

  // One sample: the state at `time`, what the player was doing (`activity`, a goal's name) and
  // whether the player stood at the register, each standing for `seconds` of play.
  void Sample(const nlohmann::json& state, double time, double seconds, bool atRegister,
              bool idle);

  const std::vector<Purchase>& Purchases() const { return _purchases; }
  // Coins earned in each started minute of play (spending does not count against it).
  const std::vector<double>& CoinsPerMinute() const { return _coinsPerMinute; }
  // The longest stretch of play without a purchase, from the start or the previous purchase.
  double LongestWait() const;
  // The longest stretch of play without any coins coming in, up to the end of the run: a stalled
  // farm shows here.
  double LongestWithoutIncome() const;
  // Play since coins last came in (since the start when none have).
  double SinceIncome() const { return _played - _lastIncome; }

  nlohmann::json ToJson(const std::string& policy) const;
  // Writes report.json and report.svg into the folder (created when missing).
  platform::Status Write(const std::filesystem::path& folder, const std::string& policy) const;

 private:
  std::string Svg(const std::string& policy) const;

  nlohmann::json _previous;  // the last sample's state
  std::vector<Purchase> _purchases;
  std::vector<double> _coinsPerMinute;
  double _played = 0.0;
  double _lastIncome = 0.0, _longestWithoutIncome = 0.0;
  double _beforeCashier = 0.0, _atRegisterBeforeCashier = 0.0;
  double _atRegister = 0.0, _fullHands = 0.0, _idle = 0.0, _storageFull = 0.0;
};

// Everything bought between two states of the farm: sites built, staff hired, upgrade levels
// gained, each with what it cost (its price in the earlier state).
std::vector<BalanceReport::Purchase> PurchasesBetween(const nlohmann::json& before,
                                                      const nlohmann::json& after, double time);
