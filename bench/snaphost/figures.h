/*
 * Declares seven measurements with one signature, Settings in by const reference and a Figure out,
 * so a caller can keep them in one table and run them alike.
 */
#ifndef BENCH_SNAPHOST_FIGURES_H
#define BENCH_SNAPHOST_FIGURES_H

#include "report.h"

namespace bench {

Figure snaphostCaptureVsQtEcho(const Settings& settings);
Figure logLineVsCOpenAppend(const Settings& settings);
Figure snaphostStartVsBareQt(const Settings& settings);
Figure snaphostIdleRssVsBareQt(const Settings& settings);
Figure snaphostRssAfter100kCommands(const Settings& settings);
Figure snaphostRssAfter100kConnections(const Settings& settings);
Figure snaphostCaptureWithStalledPeerVsAlone(const Settings& settings);

}  // namespace bench

#endif  // BENCH_SNAPHOST_FIGURES_H
