#include "core/screenscale.h"

#include <QtMath>

namespace shotengine::screenscale {

namespace {

constexpr qreal kBaseDpi = 96;

}  // namespace

qreal ratioForDpi(qreal logicalDpi) {
  if (!(logicalDpi > kBaseDpi)) {
    return 1;
  }
  // Windows' steps are 25 % (120, 144, 168 DPI); a DPI between them keeps its own value, rounded
  // to the hundredth so that the same DPI always gives the same ratio.
  return qRound(logicalDpi / kBaseDpi * 100) / 100.0;
}

bool mayApply(bool qtScalingActive, bool appliedByEngine) {
  return !qtScalingActive || appliedByEngine;
}

}  // namespace shotengine::screenscale
