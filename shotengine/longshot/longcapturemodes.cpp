#include "longshot/longcapturemodes.h"

namespace shotengine {

LongCaptureModes::Command LongCaptureModes::commandForKey(int key,
                                                          Qt::KeyboardModifiers modifiers) {
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return NoCommand;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Done;
    case Qt::Key_Escape:
      return Cancel;
    case Qt::Key_E:
      return Edit;
    default:
      return NoCommand;
  }
}

LongCaptureModes::Command LongCaptureModes::run(Command command) {
  if (!open_ || command == NoCommand || (command != Cancel && !hasPicture_)) {
    return NoCommand;
  }
  open_ = false;
  autoScrolling_ = false;
  return command;
}

void LongCaptureModes::stitched(StitchStatus status, bool settled) {
  if (!open_ || notice_ == MaximumReached || notice_ == OutOfMemory) {
    return;
  }
  switch (status) {
    case StitchStatus::Started:
    case StitchStatus::Appended:
    case StitchStatus::AlreadyCaptured:
      hasPicture_ = true;
      notice_ = ScrollHint;
      break;
    case StitchStatus::Unchanged:
      // Nothing moved: whatever the panel said still holds.
      break;
    case StitchStatus::NoMatch:
    case StitchStatus::Ambiguous:
    case StitchStatus::UnusableFrame:
      if (!settled) {
        break;
      }
      // Scrolling on would only move further away from the picture.
      autoScrolling_ = false;
      notice_ = status == StitchStatus::Ambiguous ? Ambiguous : NoMatch;
      break;
    case StitchStatus::MaximumReached:
      autoScrolling_ = false;
      notice_ = MaximumReached;
      break;
    case StitchStatus::OutOfMemory:
      autoScrolling_ = false;
      notice_ = OutOfMemory;
      break;
  }
}

bool LongCaptureModes::offersAutoScroll() const {
  return grabs() && hasPicture_ && !autoScrolling_;
}

bool LongCaptureModes::startAutoScroll() {
  if (!offersAutoScroll()) {
    return false;
  }
  autoScrolling_ = true;
  stillGrabs_ = 0;
  return true;
}

bool LongCaptureModes::autoScrollOn(bool moved) {
  if (!autoScrolling_ || !grabs()) {
    autoScrolling_ = false;
    return false;
  }
  if (moved) {
    stillGrabs_ = 0;
    return true;
  }
  if (++stillGrabs_ < kStillGrabs) {
    return false;
  }
  autoScrolling_ = false;
  notice_ = EndReached;
  return false;
}

void LongCaptureModes::stopAutoScroll() {
  autoScrolling_ = false;
}

bool LongCaptureModes::grabs() const {
  return open_ && notice_ != MaximumReached && notice_ != OutOfMemory;
}

QList<RegionPart> regionParts(const DesktopLayout& layout, const QRect& region) {
  QList<RegionPart> parts;
  for (int i = 0; i < layout.screenCount(); ++i) {
    const QRect part = region & layout.deviceRect(i);
    if (!part.isEmpty()) {
      parts.append(
          {i, part.translated(-layout.deviceRect(i).topLeft()), part.topLeft() - region.topLeft()});
    }
  }
  return parts;
}

QRect longCapturePanelPlace(const QRect& region, const QRect& area, const QSize& panel, int gap) {
  // The top (left) edge that keeps the panel in the area, as close to `wanted` as it can be.
  const auto clampedX = [&](int wanted) {
    return qBound(area.left(), wanted, area.right() + 1 - panel.width());
  };
  const auto clampedY = [&](int wanted) {
    return qBound(area.top(), wanted, area.bottom() + 1 - panel.height());
  };
  const QRect candidates[] = {
      QRect(QPoint(region.right() + 1 + gap, clampedY(region.top())), panel),
      QRect(QPoint(region.left() - gap - panel.width(), clampedY(region.top())), panel),
      QRect(QPoint(clampedX(region.left()), region.bottom() + 1 + gap), panel),
      QRect(QPoint(clampedX(region.left()), region.top() - gap - panel.height()), panel),
  };
  for (const QRect& candidate : candidates) {
    if (area.contains(candidate)) {
      return candidate;
    }
  }
  return QRect(QPoint(area.right() + 1 - panel.width(), clampedY(region.top())), panel);
}

QRect longCapturePanelPlace(const QRect& region,
                            const QList<QRect>& areas,
                            int home,
                            const QSize& panel,
                            int gap) {
  const QRect beside = longCapturePanelPlace(region, areas.at(home), panel, gap);
  if (!beside.intersects(region)) {
    return beside;
  }
  for (int i = 0; i < areas.size(); ++i) {
    const QRect& area = areas[i];
    if (i == home || area.width() < panel.width() || area.height() < panel.height()) {
      continue;
    }
    const QPoint nearest(qBound(area.left(), region.center().x() - panel.width() / 2,
                                area.right() + 1 - panel.width()),
                         qBound(area.top(), region.center().y() - panel.height() / 2,
                                area.bottom() + 1 - panel.height()));
    const QRect place(nearest, panel);
    if (!place.intersects(region)) {
      return place;
    }
  }
  return beside;
}

FrameRing longCaptureFrameRing(const QRect& hole, const QRect& area, int width) {
  const QRegion outside =
      (QRegion(hole.adjusted(-width, -width, width, width)) & area) - QRegion(hole);
  if (!outside.isEmpty()) {
    return {outside, false};
  }
  return {QRegion(hole) - QRegion(hole.adjusted(width, width, -width, -width)), true};
}

}  // namespace shotengine
