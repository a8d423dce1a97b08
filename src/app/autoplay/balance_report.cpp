/*
 * Compares successive JSON snapshots of the farm to find purchases and income, and sums how the
 * play time was spent. Sample is the input side: it walks the previous state against the new one,
 * adds to the running totals and then keeps the new state for the next call, so samples must come
 * in order of time. The output side only reads those totals: ToJson turns them into shares and
 * stretches, Svg draws them, and Write puts both into a folder.
 */
#include "app/autoplay/balance_report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

// A price as the state shows it: a number, or a text such as "$120"; "MAX" and the like are 0.
int PriceOf(const json& entry) {
  // "price" is tried first; when it is absent or holds no digits, as "MAX" does, the loop goes on
  // to "missing".
  for (const char* key : {"price", "missing"}) {
    auto it = entry.find(key);
    if (it == entry.end()) continue;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) {
      std::string digits;
      for (char c : it->get<std::string>())
        if (c >= '0' && c <= '9') digits += c;
      // Nine digits at most fit an int, so std::stoi cannot throw here. "$1,200" is read as 1200.
      if (!digits.empty() && digits.size() < 10) return std::stoi(digits);
    }
  }
  return 0;
}

// True only for a change from false to true with the flag present in both states, so an entry that
// first appears already built is not taken for a purchase.
bool Became(const json& before, const json& after, const char* flag) {
  auto b = before.find(flag);
  auto a = after.find(flag);
  return b != before.end() && a != after.end() && b->is_boolean() && a->is_boolean() &&
         !b->get<bool>() && a->get<bool>();
}

// From level 2 to 5 gives 3; a drop, or a level missing on either side, gives 0.
int LevelsGained(const json& before, const json& after) {
  auto b = before.find("level");
  auto a = after.find("level");
  if (b == before.end() || a == after.end() || !b->is_number() || !a->is_number()) return 0;
  return std::max(0, a->get<int>() - b->get<int>());
}

// `owner`: the name of the nearest named entry above, which a nested entry's name is told by
// ("SolarField1/Panel2": panels of different plants share names).
void Walk(const json& before, const json& after, const std::string& path, const std::string& owner,
          double time, std::vector<BalanceReport::Purchase>& out) {
  // Array entries are matched by index, and entries past the shorter array are left out: with 3
  // before and 5 after, only the first 3 are compared.
  if (before.is_array() && after.is_array()) {
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
      Walk(before[i], after[i], path + "[" + std::to_string(i) + "]", owner, time, out);
    return;
  }
  if (!before.is_object() || !after.is_object()) return;
  const std::string ownName = after.value("name", "");
  const std::string name =
      ownName.empty() ? path : (owner.empty() ? ownName : owner + "/" + ownName);
  // An entry whose flag turned true is recorded once, whatever its level did. Otherwise each level
  // gained is a purchase of its own, at the price the earlier state showed: two levels gained at
  // 100 give two purchases of 100.
  if (Became(before, after, "built") || Became(before, after, "hired") ||
      Became(before, after, "bought"))
    out.push_back({time, name, PriceOf(before)});
  else if (const int gained = LevelsGained(before, after); gained > 0 && before.contains("price"))
    for (int i = 0; i < gained; ++i) out.push_back({time, name, PriceOf(before)});
  // The walk goes on below an entry that was itself bought, so nested purchases are found too.
  // Keys that only one of the states has are passed over.
  for (auto it = after.begin(); it != after.end(); ++it) {
    // Saved values repeat what the farm shows; the staff is bought through the shop's rows,
    // which the walk meets on its own.
    if (it.key() == "prefs" || (it.key() == "staff" && after.contains("shop"))) continue;
    // Children get this entry's own name as owner, not the joined one, so a name has at most two
    // parts however deep the nesting.
    auto inBefore = before.find(it.key());
    if (inBefore != before.end())
      Walk(*inBefore, *it, path.empty() ? it.key() : path + "." + it.key(),
           ownName.empty() ? owner : ownName, time, out);
  }
}

// Gives 0 for an empty whole, so a report made before any play has no NaN in it.
double Share(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

std::string Number(double value, int decimals = 1) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(decimals);
  text << value;
  return text.str();
}

// Quotes stay as they are, because the result is used as the text of a title element and not
// inside an attribute.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else out += c;
  }
  return out;
}

}  // namespace

std::vector<BalanceReport::Purchase> PurchasesBetween(const json& before, const json& after,
                                                      double time) {
  std::vector<BalanceReport::Purchase> out;
  Walk(before, after, "", "", time, out);
  return out;
}

void BalanceReport::Sample(const json& state, double time, double seconds, bool atRegister,
                           bool idle) {
  const int coins = state.value("coins", 0);
  // The first sample has nothing to be compared with: it adds play time but no purchases and no
  // income.
  if (!_previous.is_null()) {
    for (Purchase& bought : PurchasesBetween(_previous, state, time))
      _purchases.push_back(std::move(bought));
    const int earned = coins - _previous.value("coins", 0);
    // By the play time summed so far: the game clock drifts by rounding over hours of frames.
    const auto minute = static_cast<std::size_t>(std::max(0.0, _played + seconds - 1e-6) / 60.0);
    // The end of the sample picks the minute: an end at exactly 60 s still falls in minute 0, one
    // at 60.5 s in minute 1. Resizing even without income keeps a 0 for barren minutes, so the
    // index stays the minute number.
    if (_coinsPerMinute.size() <= minute) _coinsPerMinute.resize(minute + 1, 0.0);
    if (earned > 0) {
      _coinsPerMinute[minute] += earned;
      // The stretch that ends now has to be measured before _lastIncome moves: income at 100 s and
      // next at 400 s gives 300.
      _longestWithoutIncome = std::max(_longestWithoutIncome, _played + seconds - _lastIncome);
      _lastIncome = _played + seconds;
    }
  }
  // Added only after the income step, which counts this sample's seconds on top of the old sum by
  // itself.
  _played += seconds;
  if (atRegister) _atRegister += seconds;
  if (idle) _idle += seconds;
  const json player = state.value("player", json::object());
  // Without a player entry the defaults compare 0 with 1, which is not full; the storage check
  // below works the same way.
  if (player.value("carried", 0) >= player.value("limit", 1)) _fullHands += seconds;
  const json storage = state.value("storage", json::object());
  if (storage.value("content", 0) >= storage.value("max", 1)) _storageFull += seconds;
  const json cashier = state.value("staff", json::object()).value("cashier", json::object());
  // A state without a cashier entry counts as not hired, so its time goes into the whole that
  // registerBeforeCashier is a share of.
  if (!cashier.value("hired", false)) {
    _beforeCashier += seconds;
    if (atRegister) _atRegisterBeforeCashier += seconds;
  }
  _previous = state;
}

double BalanceReport::LongestWithoutIncome() const {
  // The stored maximum covers only stretches that income has ended, so the one still open is
  // compared as well: a stored 120 with 300 s since the last income gives 300.
  return std::max(_longestWithoutIncome, SinceIncome());
}

// Purchases at 60, 200 and 230 s give 140. The time after the last purchase is not in it; ToJson
// gives that as sinceLastPurchase.
double BalanceReport::LongestWait() const {
  double longest = 0.0, last = 0.0;
  for (const Purchase& bought : _purchases) {
    longest = std::max(longest, bought.time - last);
    last = bought.time;
  }
  return longest;
}

json BalanceReport::ToJson(const std::string& policy) const {
  json purchases = json::array();
  for (const Purchase& bought : _purchases)
    purchases.push_back({{"time", bought.time}, {"what", bought.what}, {"price", bought.price}});
  const double lastPurchase = _purchases.empty() ? 0.0 : _purchases.back().time;
  // "minutes" is in minutes, while the purchase times, the waits and the income stretch are in
  // seconds; the shares run from 0 to 1.
  return {{"policy", policy},
          {"minutes", _played / 60.0},
          {"purchases", purchases},
          {"coinsPerMinute", _coinsPerMinute},
          {"shares",
           {{"register", Share(_atRegister, _played)},
            {"registerBeforeCashier", Share(_atRegisterBeforeCashier, _beforeCashier)},
            {"fullHands", Share(_fullHands, _played)},
            {"idle", Share(_idle, _played)},
            {"storageFull", Share(_storageFull, _played)}}},
          {"longestWait", LongestWait()},
          {"sinceLastPurchase", _played - lastPurchase},
          {"longestWithoutIncome", LongestWithoutIncome()}};
}

std::string BalanceReport::Svg(const std::string& policy) const {
  constexpr double kWidth = 900, kHeight = 420, kLeft = 60, kRight = 20, kTop = 40, kBottom = 120;
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // At least one minute, so that x() never divides by zero. The 1e-6 keeps a run of 600.0000001 s
  // at 10 minutes instead of rounding up to 11.
  const double minutes = std::max(1.0, std::ceil(_played / 60.0 - 1e-6));
  // Starts at 1 so that y() can divide by it when nothing was earned.
  double peak = 1.0;
  for (double value : _coinsPerMinute) peak = std::max(peak, value);
  // The plot is 820 by 260: minute 5 of 10 lies at x = 470. SVG's y grows downwards, so 0 coins is
  // at 300 and the peak at 40.
  auto x = [&](double minute) { return kLeft + plotW * minute / minutes; };
  auto y = [&](double value) { return kTop + plotH * (1.0 - value / peak); };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
      << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"#fbfaf5\"/>\n"
      << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\">Coins per minute (" << policy
      << " policy, " << Number(_played / 60.0) << " min of play)</text>\n"
      << "<line x1=\"" << kLeft << "\" y1=\"" << y(0) << "\" x2=\"" << kLeft + plotW << "\" y2=\""
      << y(0) << "\" stroke=\"#555\"/>\n"
      << "<line x1=\"" << kLeft << "\" y1=\"" << kTop << "\" x2=\"" << kLeft << "\" y2=\"" << y(0)
      << "\" stroke=\"#555\"/>\n"
      << "<text x=\"" << kLeft - 6 << "\" y=\"" << kTop + 4 << "\" text-anchor=\"end\">"
      << Number(peak, 0) << "</text>\n"
      << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(0) << "\" text-anchor=\"end\">0</text>\n"
      << "<text x=\"" << kLeft + plotW << "\" y=\"" << y(0) + 16 << "\" text-anchor=\"end\">"
      << Number(minutes, 0) << " min</text>\n";
  for (const Purchase& bought : _purchases) {
    const double at = x(bought.time / 60.0);
    svg << "<line x1=\"" << at << "\" y1=\"" << kTop << "\" x2=\"" << at << "\" y2=\"" << y(0)
        << "\" stroke=\"#e0a030\" stroke-dasharray=\"3,3\"><title>" << Escaped(bought.what)
        << " for " << bought.price << " at " << Number(bought.time / 60.0) << " min</title></line>\n";
  }
  svg << "<polyline fill=\"none\" stroke=\"#2a7ab8\" stroke-width=\"2\" points=\"";
  // Each value is drawn in the middle of its minute: in a 10 minute run the first point is at x =
  // 101.
  for (std::size_t i = 0; i < _coinsPerMinute.size(); ++i)
    svg << x(static_cast<double>(i) + 0.5) << "," << y(_coinsPerMinute[i]) << " ";
  svg << "\"/>\n";
  // Taken from ToJson so that the picture and report.json show the same shares.
  const json shares = ToJson(policy)["shares"];
  double row = kHeight - kBottom + 40;
  svg << "<text x=\"" << kLeft << "\" y=\"" << row << "\">Share of play time: at the register "
      << Number(100 * shares["register"].get<double>()) << " % (before the cashier "
      << Number(100 * shares["registerBeforeCashier"].get<double>()) << " %), full hands "
      << Number(100 * shares["fullHands"].get<double>()) << " %, nothing to do "
      << Number(100 * shares["idle"].get<double>()) << " %, storage full "
      << Number(100 * shares["storageFull"].get<double>()) << " %</text>\n";
  row += 20;
  svg << "<text x=\"" << kLeft << "\" y=\"" << row << "\">" << _purchases.size()
      << " purchases (dashed lines); longest wait for the next one "
      << Number(LongestWait() / 60.0) << " min; longest without income "
      << Number(LongestWithoutIncome() / 60.0) << " min</text>\n</svg>\n";
  return svg.str();
}

platform::Status BalanceReport::Write(const std::filesystem::path& folder,
                                      const std::string& policy) const {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return platform::Fail("cannot create the report folder " + folder.string() + ": " +
                                ec.message());
  std::ofstream report(folder / "report.json");
  report << ToJson(policy).dump(2) << "\n";
  std::ofstream picture(folder / "report.svg");
  picture << Svg(policy);
  // A stream that did not open stays failed and ignores what is written to it, so this one check
  // also covers the opening of both files.
  if (!report || !picture)
    return platform::Fail("cannot write the balance report into " + folder.string());
  return {};
}
