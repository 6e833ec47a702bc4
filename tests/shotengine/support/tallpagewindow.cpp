/*
 * Shows a TallPage in a real scrolling window and computes the images that window should give. Two
 * fixed bars enclose a scroll area whose view paints page rows on demand. All of them draw from
 * the window's one page_, as do frameAt() and stitchedTo(), so screen and expectation can be
 * compared pixel for pixel. Widget geometry is logical; scrolledRows() and the expected images are
 * in device pixels.
 */
#include "tallpagewindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace shotest {
namespace {

// Logical pixels the page scrolls by per wheel step; Qt scrolls three steps a notch.
constexpr int kScrollStep = 20;

// One of the fixed bars, drawn at device resolution.
class Bar : public QWidget {
 public:
  Bar(const TallPage& page, bool header) : page_(page), header_(header) {
    setFixedHeight(header ? TallPage::kHeaderHeight : TallPage::kFooterHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const int width = this->width() * page_.scale();
    QImage picture = header_ ? page_.header(width) : page_.footer(width);
    // The picture has device size; the ratio makes the painter lay it on the logical size. At
    // scale 2 the header's 96 rows cover 48 logical ones without resampling.
    picture.setDevicePixelRatio(page_.scale());
    QPainter(this).drawImage(0, 0, picture);
  }

 private:
  // Refers to the window's own page, so the bar must not paint once the window is gone.
  const TallPage& page_;
  bool header_;
};

// The page, drawn row by row where it is exposed.
class PageView : public QWidget {
 public:
  PageView(const TallPage& page, int width) : page_(page) {
    setFixedSize(width, TallPage::kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const int scale = page_.scale();
    const QRect exposed = event->rect();
    // Only the exposed rows are computed: 20 logical rows from 100 on are device rows 200 to 239
    // at scale 2.
    QImage rows = page_.rows(width() * scale, exposed.top() * scale, exposed.height() * scale);
    rows.setDevicePixelRatio(scale);
    QPainter(this).drawImage(QPoint(0, exposed.top()), rows);
  }

 private:
  const TallPage& page_;
};

}  // namespace

TallPageWindow::TallPageWindow(int pageWidth, int viewHeight)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint),
      page_(qRound(QGuiApplication::primaryScreen()->devicePixelRatio())),
      pageWidth_(pageWidth),
      viewHeight_(viewHeight),
      area_(new QScrollArea) {
  // Painted with QPainter only: no window of the process needs a surface that can hold OpenGL,
  // which would load a software GL stack.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  area_->setFrameShape(QFrame::NoFrame);
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area_->setWidget(new PageView(page_, pageWidth));
  area_->verticalScrollBar()->setSingleStep(kScrollStep);
  // The scroll bar is always there and gets its width on top, which leaves the view exactly
  // pageWidth wide.
  area_->setFixedSize(pageWidth + area_->verticalScrollBar()->sizeHint().width(), viewHeight);
  layout->addWidget(new Bar(page_, true));
  layout->addWidget(area_);
  layout->addWidget(new Bar(page_, false));
  move(QGuiApplication::primaryScreen()->geometry().topLeft());
}

QRect TallPageWindow::region() const {
  // Leaves out the scroll bar at the right, which the computed frames do not contain.
  return QRect(geometry().topLeft(),
               QSize(pageWidth_, TallPage::kHeaderHeight + viewHeight_ + TallPage::kFooterHeight));
}

QRect TallPageWindow::deviceRegion() const {
  const int scale = page_.scale();
  const QRect logical = region();
  return QRect(logical.topLeft() * scale, logical.size() * scale);
}

int TallPageWindow::scrolledRows() const {
  // The scroll bar counts logical pixels: a value of 20 is 40 rows at scale 2.
  return area_->verticalScrollBar()->value() * page_.scale();
}

QImage TallPageWindow::frameAt(int scrolledRows) const {
  return page_.window(pageWidth_ * page_.scale(), scrolledRows, viewHeight_ * page_.scale());
}

QImage TallPageWindow::stitchedTo(int scrolledRows) const {
  // Starts at the page's top and ends at the last row in view: scrolled by 400 with 600 rows in
  // view, it holds 1000 rows between the bars.
  return page_.window(pageWidth_ * page_.scale(), 0,
                      scrolledRows + viewHeight_ * page_.scale());
}

QImage TallPageWindow::grabRegion() const {
  const QRect at = region();
  // grabWindow() takes logical coordinates but returns device pixels; with the ratio reset the
  // image has the form that frameAt() gives.
  QImage image = QGuiApplication::primaryScreen()
                     ->grabWindow(0, at.x(), at.y(), at.width(), at.height())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  return image;
}

bool TallPageWindow::showAndWait() {
  show();
  raise();
  return QTest::qWaitForWindowExposed(this, 20000) && waitUntilShown();
}

bool TallPageWindow::waitUntilShown() const {
  // The scroll position is read anew at each poll, so the expected frame follows a page that is
  // still scrolling.
  return QTest::qWaitFor([this] { return grabRegion() == frameAt(scrolledRows()); }, 20000);
}

}  // namespace shotest
