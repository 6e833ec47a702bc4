#ifndef COMMANDLINECHECK_H
#define COMMANDLINECHECK_H

#include <QString>

#include "command.h"

// How QJsonDocument's reading of `line` differs from what the plain reader took from it: the
// method, the kind of "param", its string or its members. Empty when they agree.
QString differenceFromQt(const CommandLine& plain, const QString& line);

#endif  // COMMANDLINECHECK_H
