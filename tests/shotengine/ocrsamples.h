#ifndef SHOTENGINE_TEST_OCRSAMPLES_H
#define SHOTENGINE_TEST_OCRSAMPLES_H

#include <QImage>
#include <QString>
#include <QStringList>

// Known lines in known fonts, as a screen shows them, and how far a recognised text is from them.
namespace ocrsamples {

struct Sample {
  QString family;  // installed by scripts/setup
  QStringList lines;
  bool ignoreSpaces;  // Chinese text is compared without spaces
};

Sample english();
Sample chinese();

// The lines drawn black on white at the given pixel size, with a margin of one line.
QImage render(const Sample& sample, int pixelSize);

// Character error rate: the edit distance between the expected and the recognised text
// (whitespace runs made one space, or dropped where ignoreSpaces), over the expected length.
double characterErrorRate(const Sample& sample, const QString& recognised);

}  // namespace ocrsamples

#endif  // SHOTENGINE_TEST_OCRSAMPLES_H
