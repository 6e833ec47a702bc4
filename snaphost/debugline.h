#ifndef DEBUGLINE_H
#define DEBUGLINE_H

#include <QByteArray>
#include <QString>

class QObject;

// One debug message put together as `qDebug() << ...` puts it together (items separated by a
// space, strings quoted, the trailing space dropped) and handed to Qt's message output as qDebug()
// hands it over when it goes out of scope: the installed handler, behind the default category's
// filter. QDebug formats every item through a text stream, which for a protocol line costs more
// than the rest of its logging; items of the plain kinds the protocol lines use are written here,
// anything else is left to QDebug.
class DebugLine {
 public:
  DebugLine();
  ~DebugLine();
  DebugLine(const DebugLine&) = delete;
  DebugLine& operator=(const DebugLine&) = delete;

  // UTF-8 text, unquoted.
  DebugLine& operator<<(const char* text);
  DebugLine& operator<<(int number);
  // The object's class, address and name, as QDebug writes a QObject pointer.
  DebugLine& operator<<(const QObject* object);
  // "..." with quote, backslash, CR, LF and TAB escaped, as QDebug writes a QString.
  DebugLine& quoted(const QString& text);
  // The same for UTF-8 bytes, as QDebug writes QString::fromUtf8(utf8).
  DebugLine& quotedUtf8(const QByteArray& utf8);
  // A line end without a space after it, as `<< Qt::endl` writes it.
  DebugLine& endLine();

 private:
  void item(const QString& text);

  QString message_;
};

#endif  // DEBUGLINE_H
