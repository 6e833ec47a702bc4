/*
 * Runs paired measurements and condenses them into medians and quartiles. A calibrate function
 * first picks a repeat count, interleave joins two measures into a round, and runRounds repeats it
 * and passes the collected costs to spreadOf.
 */
#include "rounds.h"

#include <algorithm>
#include <chrono>

namespace bench {

namespace {

double quantile(const std::vector<double>& sorted, double q) {
  // For 1, 2, 3, 4 and q = 0.25 the position is 0.75, giving 1 * 0.25 + 2 * 0.75 = 1.75. The input
  // must be sorted and not empty, as size() - 1 would wrap.
  const double position = q * double(sorted.size() - 1);
  const auto below = std::size_t(position);
  const std::size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = position - double(below);
  return sorted[below] * (1.0 - weight) + sorted[above] * weight;
}

}  // namespace

Spread spreadOf(std::vector<double> values) {
  if (values.empty()) {
    return {0.0, 0.0, 0.0};
  }
  std::sort(values.begin(), values.end());
  return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75)};
}

Rounds runRounds(int count, const Round& round) {
  Rounds result;
  std::vector<double> ratios;
  std::vector<double> aCosts;
  std::vector<double> bCosts;
  for (int i = 0; i < count; ++i) {
    const Pair pair = round(i % 2 == 0);
    // Divided within the round, so a slowdown that covers both sides largely cancels out.
    ratios.push_back(pair.a / pair.b);
    aCosts.push_back(pair.a);
    bCosts.push_back(pair.b);
  }
  result.ratio = spreadOf(ratios);
  result.a = spreadOf(aCosts);
  result.b = spreadOf(bCosts);
  return result;
}

Round interleave(std::function<double()> a, std::function<double()> b) {
  return [a = std::move(a), b = std::move(b)](bool aFirst) {
    Pair pair{};
    if (aFirst) {
      pair.a = a();
      pair.b = b();
    } else {
      pair.b = b();
      pair.a = a();
    }
    return pair;
  };
}

double secondsPerRun(const std::function<void(int)>& body, int n) {
  const auto start = std::chrono::steady_clock::now();
  body(n);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / n;
}

int calibrateTimed(const std::function<double(int)>& timedRun, double minSeconds) {
  int n = 1;
  // The product is the whole run's time. At 3 ms per run and a 10 ms minimum, n goes 1, 2, 4 and
  // stops at 12 ms.
  while (timedRun(n) * n < minSeconds) {
    n *= 2;
  }
  return n;
}

int calibrate(const std::function<void(int)>& body, double minSeconds) {
  return calibrateTimed([&body](int n) { return secondsPerRun(body, n); }, minSeconds);
}

}  // namespace bench
