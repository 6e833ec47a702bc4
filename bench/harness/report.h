#ifndef BENCH_REPORT_H
#define BENCH_REPORT_H

#include <ostream>
#include <string>
#include <vector>

#include "rounds.h"

namespace bench {

// One line of the results: the ratio A/B of a named figure against its target (at most).
struct Figure {
  Spread ratio;
  double target;
  std::string note;       // how it was measured (pinning, unit, rate); shown beside the table
  std::string name = {};  // given by the runner
};

// What every figure gets from the runner.
struct Settings {
  int rounds;
  std::string workDir;  // a fresh directory for files and logs, removed after the run
};

// A figure that could not be measured: its ratio is NaN and |why| stands as its note.
Figure failedFigure(double target, const std::string& why);

// A rate such as "12345/s" from the seconds one call takes.
std::string perSecond(double secondsPerCall);

// "name<TAB>ratio<TAB>p25<TAB>p75" per figure; false when the file cannot be written.
bool writeTsv(const std::string& path, const std::vector<Figure>& figures);

// A readable table: figure, ratio, spread, target, whether the target is met, and the notes.
void printTable(std::ostream& out, const std::vector<Figure>& figures);

}  // namespace bench

#endif  // BENCH_REPORT_H
