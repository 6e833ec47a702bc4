// snapHost as shipped, except that its screenshot engine answers every capture at once, so a
// capture round trip costs only the host's own work.
#include <QJsonObject>

#include "ScriptedShotEngine.h"
#include "startup.h"

int main(int argc, char** argv) {
  shotscript::answerAtOnce(shotscript::Answer{0, QJsonObject()});
  return runSnapHost(argc, argv);
}
