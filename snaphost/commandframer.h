#ifndef COMMANDFRAMER_H
#define COMMANDFRAMER_H

#include <QByteArray>
#include <QStringList>

// Cuts the bytes of one connection into command lines. A line ends with LF, a CR right before it
// is dropped, and the text is UTF-8. An unfinished tail waits for the rest of its line, unless it
// already is one complete JSON object: then it is a line at once, and a line end that follows it
// later is dropped.
class CommandFramer {
 public:
  QStringList take(const QByteArray& bytes);

 private:
  void dropOwedLineEnd();

  QByteArray tail;
  bool lineEndOwed = false;
};

#endif  // COMMANDFRAMER_H
