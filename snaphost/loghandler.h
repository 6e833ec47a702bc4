#ifndef LOGHANDLER_H
#define LOGHANDLER_H

#include <QDate>
#include <QDebug>
#include <QString>
#include <QtGlobal>

// Directory prefix of the daily log file; "logs/" until start-up replaces it.
QString logDirectory();
void setLogDirectory(const QString& directory);

// Path of the log file for the given day under the current log directory.
QString logFilePath(const QDate& date);

// Appends one line per message to the day's log file; a fatal message aborts after its line.
void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Writes the text into the message as QDebug writes a quoted QString ("..." with quote, backslash,
// CR, LF and TAB escaped). QDebug looks every character up in the Unicode tables, which costs more
// than the rest of a protocol line's log entry; plain ASCII is escaped here instead, and any other
// text is left to QDebug.
void putQuoted(QDebug& debug, const QString& text);
// The same for UTF-8 bytes, as putQuoted(debug, QString::fromUtf8(utf8)) writes them; plain ASCII
// is quoted without decoding it first.
void putQuotedUtf8(QDebug& debug, const QByteArray& utf8);

#endif  // LOGHANDLER_H
