// snapHost as shipped, except that its engine answers every capture at once with result 0 and the
// capture path it was given. For load and fault tests of the real process.
#include <QCoreApplication>
#include <QTimer>

#include "ScriptedShotEngine.h"
#include "startup.h"

namespace {

void answerEveryCapture() {
  shotscript::reset();
  shotscript::answerAtOnce(shotscript::Answer{0, QJsonObject()});
}

// The scriptable engine records every call it gets; the record is emptied often so that it does
// not count as the host's own memory in load tests.
void forgetRecordedCalls() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, answerEveryCapture);
  timer->start(200);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(forgetRecordedCalls)

int main(int argc, char** argv) {
  answerEveryCapture();
  return runSnapHost(argc, argv);
}
