#ifndef BENCH_RENDER_FIGURES_H
#define BENCH_RENDER_FIGURES_H

#include <string>

#include "report.h"

namespace bench {

// V8 flags (e.g. "--no-opt") for the in-process figures; only before the first of them runs.
void setV8Flags(const std::string& flags);

Figure bridgeCallVsNativeFloor(const Settings& settings);
Figure answerConvertVsJsonParse(const Settings& settings);
Figure renderRoundtripVsSocketpair(const Settings& settings);
Figure renderRoundtripVsBareV8(const Settings& settings);
Figure renderBytesPerPendingEntry(const Settings& settings);

}  // namespace bench

#endif  // BENCH_RENDER_FIGURES_H
