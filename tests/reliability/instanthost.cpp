// snapHost as shipped, except that its engine answers every capture at once with result 0 and the
// capture path it was given, and keeps no record of the captures, so that memory measured in load
// tests is the host's own. For load and fault tests of the real process.
#include <QJsonObject>

#include "ScriptedShotEngine.h"
#include "startup.h"

int main(int argc, char** argv) {
  shotscript::recordCalls(false);
  shotscript::answerAtOnce(shotscript::Answer{0, QJsonObject()});
  return runSnapHost(argc, argv);
}
