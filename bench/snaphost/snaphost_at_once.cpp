// snapHost as shipped, except that its screenshot engine answers every capture at once, so a
// capture round trip costs only the host's own work, and keeps no record of the captures, so
// memory measured over a long run is the host's own.
#include <QJsonObject>

#include "ScriptedShotEngine.h"
#include "startup.h"

int main(int argc, char** argv) {
  shotscript::recordCalls(false);
  shotscript::answerAtOnce(shotscript::Answer{0, QJsonObject()});
  return runSnapHost(argc, argv);
}
