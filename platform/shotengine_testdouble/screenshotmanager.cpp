/*
 * Stands in for the screenshot engine without capturing anything: start() notes its arguments in
 * one process-wide Script and returns what that script says. Tests prepare the script through the
 * shotscript functions, then either let a queued answer arrive through the event loop or deliver
 * one themselves with finish().
 */
#include "ScriptedShotEngine.h"

namespace {

struct Script {
  std::vector<shotscript::StartCall> calls;
  ScreenshotManager::Callback latest;
  std::optional<shotscript::Answer> answer;
  bool startResult = true;
  bool recording = true;
  int exits = 0;
  int socketHandle = -1;
};

Script& script() {
  static Script instance;
  return instance;
}

}  // namespace

// The script is process-wide like the engine itself, so the instance keeps nothing of its own.
struct ScreenshotManager::Private {};

ScreenshotManager::ScreenshotManager() : d(new Private) {}

ScreenshotManager::~ScreenshotManager() = default;

ScreenshotManager* ScreenshotManager::getInstance() {
  static ScreenshotManager instance;
  return &instance;
}

bool ScreenshotManager::start(Callback callback,
                              int socketHandle,
                              const std::wstring& capturePath,
                              const std::string& captureType,
                              const std::wstring& saveFilePath,
                              const std::wstring& sessionId,
                              int sessionType) {
  Script& s = script();
  s.socketHandle = socketHandle;
  if (s.recording) {
    s.calls.push_back(
        {socketHandle, capturePath, captureType, saveFilePath, sessionId, sessionType});
  }
  // Kept even with recording off, so finish() can still answer; each start() replaces the one
  // before.
  s.latest = callback;
  if (s.answer) {
    const shotscript::Answer answer = *s.answer;
    // The lambda owns copies of the answer and path, so a later reset() does not alter a queued
    // answer. It is posted even when startResult is false.
    QMetaObject::invokeMethod(
        this,
        [callback, answer, socketHandle, capturePath] {
          callback(answer.code, socketHandle, capturePath, answer.extra);
        },
        Qt::QueuedConnection);
  }
  return s.startResult;
}

int ScreenshotManager::SocketHandle() {
  return script().socketHandle;
}

void ScreenshotManager::exit() {
  ++script().exits;
}

namespace shotscript {

void reset() {
  // This also drops the latest callback, so finish() returns false until the next start().
  script() = Script();
}

void setStartResult(bool result) {
  script().startResult = result;
}

void recordCalls(bool record) {
  script().recording = record;
}

void answerAtOnce(std::optional<Answer> answer) {
  script().answer = std::move(answer);
}

// The reference is to the live record: later start() calls extend it and reset() empties it.
const std::vector<StartCall>& startCalls() {
  return script().calls;
}

int exitCount() {
  return script().exits;
}

bool finish(int code, int socketHandle, const std::wstring& path, const QJsonObject& extra) {
  const ScreenshotManager::Callback& callback = script().latest;
  if (!callback) {
    return false;
  }
  callback(code, socketHandle, path, extra);
  return true;
}

}  // namespace shotscript
