/*
 * Gives marks without their own reshaping an unchanged copy.
 */
#include "marks/mark.h"

namespace shotengine {

std::unique_ptr<Mark> Mark::reshaped(int, const QPointF&) const {
  return clone();
}

}  // namespace shotengine
