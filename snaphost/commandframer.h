#ifndef COMMANDFRAMER_H
#define COMMANDFRAMER_H

#include <QByteArray>
#include <QStringList>

// Cuts the bytes of one connection into command lines. A line ends with LF, a CR right before it
// is dropped, and the text is UTF-8. An unfinished tail waits for the rest of its line, unless it
// already is one complete JSON object: then it is a line at once, and a line end that follows it
// later is dropped. Every byte is looked at once, whatever the deliveries; a line that grows past
// kLineLimit without its end is dropped and nothing more is taken.
class CommandFramer {
 public:
  static const int kLineLimit = 1024 * 1024;

  QStringList take(const QByteArray& bytes);
  // True once a line passed kLineLimit without its end.
  bool overflowed() const { return tooLong; }

 private:
  // Follows the open line just far enough to tell whether it can be one JSON object: braces and
  // brackets are counted outside strings; everything else is left to the JSON parser.
  class ObjectShape {
   public:
    void feed(char c);
    // A '{' and its matching '}' with nothing but blanks around them.
    bool closed() const { return state == State::Closed; }
    void giveUp() { state = State::Never; }

   private:
    enum class State { Before, Inside, Closed, Never };
    State state = State::Before;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
  };

  int dropOwedLineEnd();
  void takeObjectTail(QStringList& lines);

  QByteArray tail;  // the open line, all of it already scanned
  ObjectShape shape;
  bool lineEndOwed = false;
  bool tooLong = false;
};

#endif  // COMMANDFRAMER_H
