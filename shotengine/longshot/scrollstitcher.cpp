/*
 * Builds one tall picture from frames of a scrolled region. addFrame() checks a frame, has
 * placeFrame() find its position and adds the rows the content lacks, while the frames that supply
 * the two bands are kept whole beside it. Positions count rows from the first frame's top,
 * negative above it, and the content's top() and bottom() use the same scale. preview() and
 * takePicture() read the result as top band, content, bottom band.
 */
#include "longshot/scrollstitcher.h"

#include <algorithm>
#include <cstring>

#include "longshot/rowstore.h"

namespace shotengine {
namespace {

// Rows of the picture averaged into one row of the preview, at most.
constexpr int kPreviewRows = 4;

bool isOpaque(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_RGBX8888;
}

}  // namespace

ScrollStitcher::ScrollStitcher(int maximumHeight) : maximumHeight_(maximumHeight) {}

ScrollStitcher::~ScrollStitcher() = default;

QSize ScrollStitcher::size() const {
  if (!content_) {
    return {0, 0};
  }
  return {frameSize_.width(), top_.rows + content_->count() + bottom_.rows};
}

// The first frame sets size and format, and later ones are converted to that format because rows
// are copied as raw bytes. Without a given maximum the budget limits the first frame: at 1024
// pixels wide, 131072 rows.
QImage ScrollStitcher::usable(const QImage& frame) const {
  if (frame.isNull()) {
    return frame;
  }
  if (!content_) {
    if (frame.height() > (maximumHeight_ > 0 ? maximumHeight_ : maximumHeightFor(frame.width()))) {
      return {};
    }
    return frame.depth() == 32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
  }
  if (frame.size() != frameSize_) {
    return {};
  }
  return frame.format() == format_ ? frame : frame.convertToFormat(format_);
}

std::optional<int> ScrollStitcher::stepRows() const {
  return stepRowsConfirmed_ ? learntStepRows_ : std::nullopt;
}

StitchResult ScrollStitcher::addFrame(const QImage& image, const ScrollEvidence& evidence) {
  if (stop_) {
    return {*stop_};
  }
  const QImage frame = usable(image);
  if (frame.isNull()) {
    return {StitchStatus::UnusableFrame};
  }
  FrameRows rows(frame, isOpaque(frame.format()), columnsFrom_, columnsTo_);
  if (!content_) {
    return start(std::move(rows));
  }
  // Steps add up even when the frame is then left out: 2 steps with no match and 3 more make 5 for
  // the next frame. One frame with unknown steps makes the sum unusable until settle() clears it.
  pendingSteps_ += evidence.steps.value_or(0);
  stepsKnown_ = stepsKnown_ && evidence.steps.has_value();
  const bool turned = stepsKnown_ && pendingSteps_ != 0;
  // After known steps, equal rows do not prove that nothing moved: repeating content can look the
  // same one period further on, so placeFrame() decides.
  if (!turned && rows.sameRowsAs(reference_)) {
    if (evidence.settled) {
      settle(referencePosition_, false);
    }
    return {StitchStatus::Unchanged};
  }
  std::optional<int> expected;
  // Settled at 300, with 3 steps of 40 rows, the frame is expected at 420; steps upward are
  // negative.
  if (turned && stepRows()) {
    expected = settledPosition_ + pendingSteps_ * *stepRows();
  }
  const Match match = placeFrame(rows, {*content_, reference_, referencePosition_, top_.position,
                                        bottom_.position, bands_, expected, evidence.settled});
  if (!match.placement) {
    return {match.ambiguous ? StitchStatus::Ambiguous : StitchStatus::NoMatch};
  }
  const Placement& placement = *match.placement;
  StitchResult result{StitchStatus::Unchanged, 0, placement.tolerant};
  // A frame at the last one's place shows nothing the picture lacks.
  if (placement.position != referencePosition_) {
    // Done once, at the first movement, and before growing, so that rows added from here on are
    // hashed over the same columns as the stored ones.
    if (!bands_) {
      findStillColumns(rows, placement.position);
    }
    bands_ = placement.bands;
    // Must come before grow(), which measures from the content's edges without the band rows.
    widenBands(*bands_);
    result.rowsAdded = grow(rows, placement.position);
    result.status = result.rowsAdded > 0 ? StitchStatus::Appended : StitchStatus::AlreadyCaptured;
  }
  // The stop status wins even when some rows were added; rowsAdded still tells how many.
  if (stop_) {
    result.status = *stop_;
  }
  reference_ = std::move(rows);
  referencePosition_ = placement.position;
  if (evidence.settled) {
    // Requiring `turned` also keeps pendingSteps_ from being zero where settle() divides by it.
    settle(placement.position, placement.sure && turned);
  }
  return result;
}

void ScrollStitcher::findStillColumns(FrameRows& rows, int position) {
  const QImage& frame = rows.image();
  const QImage& reference = reference_.image();
  // Row y of the frame shows row y + shift of the reference. With height 800 and shift 100, rows 0
  // to 699 are compared, and a still column needs 525 equal ones.
  const int shift = position - referencePosition_;
  const int height = frame.height();
  const int overlap = height - std::abs(shift);
  // A column stood still when it shows what the reference shows at the same rows in three of
  // four, and less often what the reference shows where the content moved to.
  const auto still = [&](int x) {
    int same = 0;
    int moved = 0;
    for (int y = std::max(0, -shift); y < std::min(height, height - shift); ++y) {
      const QRgb pixel = reinterpret_cast<const QRgb*>(frame.constScanLine(y))[x];
      same += pixel == reinterpret_cast<const QRgb*>(reference.constScanLine(y))[x];
      moved += pixel == reinterpret_cast<const QRgb*>(reference.constScanLine(y + shift))[x];
    }
    return 4 * same >= 3 * overlap && moved < same;
  };
  if (overlap < kMinMatchedRows) {
    return;
  }
  const int width = frame.width();
  int from = 0;
  while (from < width && still(from)) {
    ++from;
  }
  int to = width;
  while (to > from && still(to - 1)) {
    --to;
  }
  // Nothing moved, or nothing stood still: the rows stay hashed whole.
  if (to - from < width / 2 || (from == 0 && to == width)) {
    return;
  }
  // Hashes compare only when taken over the same columns, so the content, the reference and this
  // frame are all rehashed, and addFrame() uses the range for later frames.
  columnsFrom_ = from;
  columnsTo_ = to;
  const bool opaque = isOpaque(format_);
  content_->rehash(from, to, opaque);
  reference_ = FrameRows(reference, opaque, from, to);
  rows = FrameRows(frame, opaque, from, to);
}

void ScrollStitcher::settle(int position, bool learn) {
  if (learn) {
    // A distance that is no whole number of rows a step is no distance to place frames by.
    const int moved = position - settledPosition_;
    // 240 rows over 3 steps give 80, trusted once the next such frame gives 80 too; 250 rows give
    // nothing and drop what was learnt.
    const std::optional<int> rows =
        moved % pendingSteps_ == 0 ? std::optional<int>(moved / pendingSteps_) : std::nullopt;
    // Compared before learntStepRows_ is overwritten with the new value.
    stepRowsConfirmed_ = rows && learntStepRows_ == rows;
    learntStepRows_ = rows;
  }
  settledPosition_ = position;
  pendingSteps_ = 0;
  stepsKnown_ = true;
}

StitchResult ScrollStitcher::start(FrameRows rows) {
  const QImage& frame = rows.image();
  content_ = std::make_unique<RowStore>(frame.width());
  // The whole frame goes in as content with empty bands, since bands show only once something
  // moves. If memory runs out, the stitcher is empty again and the next frame can start.
  if (content_->append(rows, 0, rows.count()) < rows.count()) {
    content_.reset();
    return {StitchStatus::OutOfMemory};
  }
  if (maximumHeight_ <= 0) {
    maximumHeight_ = maximumHeightFor(frame.width());
  }
  format_ = frame.format();
  devicePixelRatio_ = frame.devicePixelRatio();
  frameSize_ = frame.size();
  top_ = {frame, 0, 0};
  bottom_ = {frame, 0, 0};
  // `frame` refers into `rows`, so it must not be used after this move.
  reference_ = std::move(rows);
  referencePosition_ = 0;
  settle(0, false);
  return {StitchStatus::Started, frameSize_.height()};
}

void ScrollStitcher::widenBands(const Bands& bands) {
  if (bands.top > top_.rows) {
    // The rows move from content to band, so the picture's height stays the same.
    content_->dropFront(bands.top - top_.rows);
    top_.rows = bands.top;
  }
  if (bands.bottom > bottom_.rows) {
    content_->dropBack(bands.bottom - bottom_.rows);
    bottom_.rows = bands.bottom;
  }
}

int ScrollStitcher::grow(const FrameRows& rows, int position) {
  // With frames 800 high, a footer of 60 and content ending at 740, a frame at 300 has 300 + 800 -
  // 60 - 740 = 300 rows below. A result of zero or less means nothing is missing on that side.
  const int above = content_->top() - (position + bands_->top);
  const int below = position + rows.count() - bands_->bottom - content_->bottom();
  int added = 0;
  if (above > 0) {
    added += growAbove(rows, position, above);
  }
  if (below > 0 && !stop_) {
    added += growBelow(rows, position, below);
  }
  return added;
}

int ScrollStitcher::growAbove(const FrameRows& rows, int position, int wanted) {
  // The frame's top band would head the picture instead of the present one.
  const int room = maximumHeight_ - (size().height() - top_.rows + bands_->top);
  // With a maximum of 1000, a height of 900 and an unchanged band, 100 rows fit; if 150 are
  // wanted, 100 are added and the stitcher stops.
  const int count = std::min(wanted, room);
  if (count < wanted) {
    stop_ = StitchStatus::MaximumReached;
  }
  if (count <= 0) {
    return 0;
  }
  // Takes the rows next to the content: with its top at 50, the frame at -200 and a count of 100,
  // frame rows 150 to 249.
  const int added = content_->prepend(rows, content_->top() - position - count, count);
  if (added < count) {
    stop_ = StitchStatus::OutOfMemory;
  }
  // The band must come from the frame whose rows now lie next to it, so it changes only when rows
  // were added.
  if (added > 0) {
    top_ = {rows.image(), position, bands_->top};
  }
  return added;
}

int ScrollStitcher::growBelow(const FrameRows& rows, int position, int wanted) {
  const int room = maximumHeight_ - (size().height() - bottom_.rows + bands_->bottom);
  const int count = std::min(wanted, room);
  if (count < wanted) {
    stop_ = StitchStatus::MaximumReached;
  }
  if (count <= 0) {
    return 0;
  }
  // With content ending at 740 and the frame at 300, copying starts at frame row 440.
  const int added = content_->append(rows, content_->bottom() - position, count);
  if (added < count) {
    stop_ = StitchStatus::OutOfMemory;
  }
  if (added > 0) {
    bottom_ = {rows.image(), position, bands_->bottom};
  }
  return added;
}

const uchar* ScrollStitcher::pictureLine(int row) const {
  if (row < top_.rows) {
    return top_.frame.constScanLine(row);
  }
  row -= top_.rows;
  if (row < content_->count()) {
    return content_->line(content_->top() + row);
  }
  row -= content_->count();
  // The footer is read from the end of its frame: 60 rows of an 800-row frame start at row 740.
  return bottom_.frame.constScanLine(frameSize_.height() - bottom_.rows + row);
}

QImage ScrollStitcher::preview(const QSize& bound) const {
  if (!content_ || bound.isEmpty()) {
    return {};
  }
  const QSize full = size();
  const int width = std::min(bound.width(), full.width());
  // The rows the bound holds at its width, ending at the last frame's bottom.
  const int rows = std::min<qint64>(full.height(), qint64(bound.height()) * full.width() / width);
  // Turns the last frame's bottom from a position into a picture row, which the clamp below keeps
  // within the picture. A 200 x 300 bound on a picture 1000 wide holds 1500 rows; a bottom at 4000
  // shows rows from 2500.
  const int lastBottom = top_.rows + referencePosition_ + frameSize_.height() - content_->top();
  const int first = std::clamp(lastBottom - rows, 0, full.height() - rows);
  const QSize fitted(width, std::max<int>(1, qint64(rows) * width / full.width()));
  // Each preview pixel is the mean of its whole span of columns in a few rows spread over its
  // span of rows: the cost is the preview's height times the picture's width.
  std::vector<int> columnOf(size_t(full.width()));
  std::vector<int> pixelsIn(size_t(fitted.width()));
  for (int x = 0; x < full.width(); ++x) {
    // The preview is never wider than the picture, so each of its columns gets at least one pixel
    // and the division below never meets zero.
    columnOf[size_t(x)] = int(qint64(x) * fitted.width() / full.width());
    ++pixelsIn[size_t(columnOf[size_t(x)])];
  }
  QImage preview(fitted, format_);
  std::vector<quint32> sums(size_t(fitted.width()) * 4);
  for (int y = 0; y < fitted.height(); ++y) {
    const int from = first + int(qint64(y) * rows / fitted.height());
    const int span = std::max(1, first + int(qint64(y + 1) * rows / fitted.height()) - from);
    const int samples = std::min(kPreviewRows, span);
    std::fill(sums.begin(), sums.end(), 0);
    for (int sample = 0; sample < samples; ++sample) {
      // Samples sit in the middle of equal parts: a span of 40 rows is read at 5, 15, 25 and 35.
      const uchar* line = pictureLine(from + (2 * sample + 1) * span / (2 * samples));
      for (int x = 0; x < full.width(); ++x) {
        quint32* sum = &sums[size_t(columnOf[size_t(x)]) * 4];
        // Averaging byte by byte works for any order of the channels.
        for (int byte = 0; byte < 4; ++byte) {
          sum[byte] += line[4 * x + byte];
        }
      }
    }
    uchar* out = preview.scanLine(y);
    for (size_t byte = 0; byte < sums.size(); ++byte) {
      out[byte] = uchar(sums[byte] / quint32(samples * pixelsIn[byte / 4]));
    }
  }
  return preview;
}

QImage ScrollStitcher::takePicture() {
  if (!content_) {
    return {};
  }
  QImage picture(size(), format_);
  if (picture.isNull()) {
    return picture;
  }
  const size_t lineBytes = size_t(frameSize_.width()) * 4;
  for (int row = 0; row < top_.rows; ++row) {
    std::memcpy(picture.scanLine(row), top_.frame.constScanLine(row), lineBytes);
  }
  // Worked out before moveInto(), which lets go of the content's rows.
  const int footerStart = top_.rows + content_->count();
  content_->moveInto(picture.scanLine(top_.rows), picture.bytesPerLine());
  for (int row = 0; row < bottom_.rows; ++row) {
    std::memcpy(picture.scanLine(footerStart + row),
                bottom_.frame.constScanLine(frameSize_.height() - bottom_.rows + row), lineBytes);
  }
  picture.setDevicePixelRatio(devicePixelRatio_);
  // From here the next frame starts a new picture. Clearing bands_ lets still columns be looked
  // for again, and the learnt step distance is kept.
  content_.reset();
  top_ = {};
  bottom_ = {};
  reference_ = {};
  columnsFrom_ = 0;
  columnsTo_ = 0;
  bands_.reset();
  stop_.reset();
  return picture;
}

}  // namespace shotengine
