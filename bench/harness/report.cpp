/*
 * Formats measured figures twice: as an aligned table with notes for people, and as bare
 * tab-separated ratios for programs. Both take the figures in the order given. A figure that could
 * not be measured travels the same path, carrying NaN in place of its ratios.
 */
#include "report.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace bench {

namespace {

std::string fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::size_t widestName(const std::vector<Figure>& figures) {
  // Six is the length of the heading "figure", so the column fits it even without figures.
  std::size_t width = 6;
  for (const Figure& figure : figures) {
    width = std::max(width, figure.name.size());
  }
  return width;
}

}  // namespace

Figure failedFigure(double target, const std::string& why) {
  // NaN compares false with any target, so printTable shows "NO" for such a figure.
  const double nan = std::nan("");
  return {{nan, nan, nan}, target, why};
}

std::string perSecond(double secondsPerCall) {
  std::ostringstream text;
  // The cast drops the fraction: 0.0003 seconds per call gives "3333/s".
  text << long(1.0 / secondsPerCall) << "/s";
  return text.str();
}

bool writeTsv(const std::string& path, const std::vector<Figure>& figures) {
  std::ofstream file(path, std::ios::trunc);
  for (const Figure& figure : figures) {
    // The stream's default of six significant digits applies here, while the table rounds to three
    // decimals.
    file << figure.name << '\t' << figure.ratio.median << '\t' << figure.ratio.p25 << '\t'
         << figure.ratio.p75 << '\n';
  }
  return bool(file);
}

void printTable(std::ostream& out, const std::vector<Figure>& figures) {
  const int name = int(widestName(figures));
  out << std::left << std::setw(name) << "figure"
      << "  " << std::right << std::setw(9) << "ratio"
      << "  " << std::setw(17) << "p25 .. p75"
      << "  " << std::setw(8) << "target"
      << "  met\n";
  for (const Figure& figure : figures) {
    const std::string spread = fixed(figure.ratio.p25, 3) + " .. " + fixed(figure.ratio.p75, 3);
    out << std::left << std::setw(name) << figure.name << "  " << std::right << std::setw(9)
        << fixed(figure.ratio.median, 3) << "  " << std::setw(17) << spread << "  " << std::setw(8)
        << ("<= " + fixed(figure.target, 2)) << "  "
        << (figure.ratio.median <= figure.target ? "yes" : "NO") << '\n';
  }
  out << '\n';
  for (const Figure& figure : figures) {
    out << figure.name << ": " << figure.note << '\n';
  }
}

}  // namespace bench
