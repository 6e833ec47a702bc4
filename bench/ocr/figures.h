#ifndef BENCH_OCR_FIGURES_H
#define BENCH_OCR_FIGURES_H

#include "report.h"

namespace bench {

Figure ocrWarmVsTesseractCli(const Settings& settings);
Figure editorFrameDuringOcrVsIdle(const Settings& settings);
// From the request to the redaction marks of a capture, against the recognition of it alone.
Figure redactionVsRecognition(const Settings& settings);

}  // namespace bench

#endif  // BENCH_OCR_FIGURES_H
