#pragma once

#include <QStringList>

namespace sim {

// zefo-sim page: runs a page script in a real render process, prints every message the page
// sends to the messenger, answers them as configured and calls the functions it registers.
int runPage(const QStringList& args);

}  // namespace sim
