#ifndef SCRIPTEDSHOTENGINE_H
#define SCRIPTEDSHOTENGINE_H

#include "ScreenshotManager.h"

#include <optional>
#include <vector>

// Control of the scriptable ScreenshotManager (library shotengine_scripted, linked into tests and
// benchmarks only). Tests decide what start() answers, when and with what the callback runs, and
// emit the engine's signals themselves.
namespace shotscript {

struct StartCall {
  int socketHandle;
  std::wstring capturePath;
  std::string captureType;
  std::wstring saveFilePath;
  std::wstring sessionId;
  int sessionType;
};

struct Answer {
  int code;
  QJsonObject extra;
};

// Back to the initial state: no calls recorded, recording on, start() returns true, no automatic
// answer, SocketHandle() is -1.
SHOTENGINE_EXPORT void reset();
SHOTENGINE_EXPORT void setStartResult(bool result);
// With recording off, start() adds nothing to startCalls(), so a long run keeps no growing
// record (benchmarks); reset() turns recording back on.
SHOTENGINE_EXPORT void recordCalls(bool record);
// With an answer set, every start() posts its callback at once (queued on the engine's thread)
// with that answer and the capture path it was given.
SHOTENGINE_EXPORT void answerAtOnce(std::optional<Answer> answer);
SHOTENGINE_EXPORT const std::vector<StartCall>& startCalls();
SHOTENGINE_EXPORT int exitCount();
// Calls the callable of the latest start() directly; false when start() was never called.
SHOTENGINE_EXPORT bool finish(int code,
                              int socketHandle,
                              const std::wstring& path,
                              const QJsonObject& extra);

}  // namespace shotscript

#endif  // SCRIPTEDSHOTENGINE_H
