#ifndef LOGHANDLER_H
#define LOGHANDLER_H

#include <QDate>
#include <QString>
#include <QtGlobal>

// Directory prefix of the daily log file; "logs/" until start-up replaces it.
QString logDirectory();
void setLogDirectory(const QString& directory);

// Path of the log file for the given day under the current log directory.
QString logFilePath(const QDate& date);

// Appends one line per message to the day's log file; a fatal message aborts after its line.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

#endif  // LOGHANDLER_H
