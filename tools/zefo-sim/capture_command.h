#pragma once

#include <QStringList>

namespace sim {

// zefo-sim capture: starts snapHost as the messenger does, asks it for one capture over its
// socket, prints every reply and ends it with "kill".
int runCapture(const QStringList& args);

}  // namespace sim
