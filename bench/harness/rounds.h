#ifndef BENCH_ROUNDS_H
#define BENCH_ROUNDS_H

#include <functional>
#include <vector>

namespace bench {

// The costs of one round: A is ours, B its baseline, both in the same unit.
struct Pair {
  double a;
  double b;
};

struct Spread {
  double median;
  double p25;
  double p75;
};

// One round of a figure; aFirst says which side to measure first where the figure allows a
// choice (it alternates from round to round).
using Round = std::function<Pair(bool aFirst)>;

struct Rounds {
  Spread ratio;  // of the per-round ratios A/B
  Spread a;      // of A's own costs, for figures that also report a rate
  Spread b;      // of B's own costs, likewise
};

// Runs the rounds one after the other, A first in even rounds and B first in odd ones.
Rounds runRounds(int count, const Round& round);

// The usual round: two independent measures taken one right after the other.
Round interleave(std::function<double()> a, std::function<double()> b);

// Median and quartiles, linearly interpolated between the sorted values.
Spread spreadOf(std::vector<double> values);

// Seconds per run of body(n) / n, with n grown until one measurement takes at least minSeconds.
// Returns the chosen n so later rounds can reuse it.
int calibrate(const std::function<void(int)>& body, double minSeconds);
double secondsPerRun(const std::function<void(int)>& body, int n);
// The same for a side that times itself (it has work to do outside the timing): n is grown until
// timedRun(n), seconds per run, times n reaches minSeconds.
int calibrateTimed(const std::function<double(int)>& timedRun, double minSeconds);

}  // namespace bench

#endif  // BENCH_ROUNDS_H
