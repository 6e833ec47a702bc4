/*
 * Offers the capture engine's measurements as functions of one shape, so a caller can list and run
 * them alike. They can run in any order, as each starts its own X server and returns a failed
 * figure when that does not start.
 */
#ifndef BENCH_SHOTENGINE_FIGURES_H
#define BENCH_SHOTENGINE_FIGURES_H

#include "report.h"

namespace bench {

Figure captureEditorOpenVsBareWindow(const Settings& settings);
Figure captureEditorReopenVsBareWindow(const Settings& settings);
Figure captureOpenWith300WindowsVsNone(const Settings& settings);
Figure captureDoneVsPngWrite(const Settings& settings);
Figure pngBytesVsZlib6(const Settings& settings);
Figure editorFrameVsDrawImage(const Settings& settings);
Figure editorFrameWhileMovingMarkVsDrawImage(const Settings& settings);
Figure editorRssVsFrozenBytes(const Settings& settings);
Figure snaphostIdleRssAfterEditorVsFresh(const Settings& settings);
Figure longCaptureStitchPerFrameVsGrab(const Settings& settings);
Figure longCaptureRssVsPictureBytes(const Settings& settings);

}  // namespace bench

#endif  // BENCH_SHOTENGINE_FIGURES_H
