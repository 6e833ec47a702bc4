#ifndef SHOTENGINE_TEST_IMAGECOMPARE_H
#define SHOTENGINE_TEST_IMAGECOMPARE_H

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

namespace shotest {

// The primary screen as it is now, in device pixels, as 32-bit RGB.
QImage grabScreen();
// Reads a PNG as 32-bit RGB (null when it cannot be read).
QImage readRgb(const QString& path);

// The pixels where two images of the same size differ (empty when equal or of another size).
QRegion differences(const QImage& a, const QImage& b);
int pixelCount(const QRegion& region);
// Describes the first difference for a failure message: sizes, or the first pixel.
QString describeDifference(const QImage& actual, const QImage& expected);

}  // namespace shotest

#endif  // SHOTENGINE_TEST_IMAGECOMPARE_H
