#pragma once

#include <QStringList>

namespace sim {

// zefo-sim mirror: runs castprobe against the recording build of the mirroring SDK stand-in for
// a while and reports every SDK call it made and how it ended.
int runMirror(const QStringList& args);

}  // namespace sim
