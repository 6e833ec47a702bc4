#ifndef COMMANDLINECHECK_H
#define COMMANDLINECHECK_H

#include <QString>

#include "command.h"

// How QJsonDocument's reading of `line` differs from what readCommand made of it (`read` is its
// result): whether the line is JSON, the method, the kind of "param", its string or its string
// members. Empty when they agree.
QString differenceFromQt(bool read, const Command& command, const QString& line);

#endif  // COMMANDLINECHECK_H
