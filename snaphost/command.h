#ifndef COMMAND_H
#define COMMAND_H

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <vector>

// One command line as the dispatcher takes it: its "method", the kind of its "param", the param's
// string or the string members of its object. It reads as QJsonDocument reads the line.
class Command {
 public:
  struct Member {
    QStringView key;
    QStringView value;
  };

  // Absent, a string, an object, or any other JSON value.
  enum ParamKind { NoParam, StringParam, ObjectParam, OtherParam };

  // The most members of "param" that a line read without Qt's parser may have.
  static const int kPlainMemberLimit = 16;

  Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  // The "method" string; empty when there is none or it is not a string.
  QStringView method() const { return methodText; }
  ParamKind paramKind() const { return paramType; }
  // The "param" string; empty unless paramKind() is StringParam.
  QStringView paramString() const { return paramText; }
  // The members of an object "param" whose values are strings, each key once; empty unless
  // paramKind() is ObjectParam.
  const QVarLengthArray<Member, kPlainMemberLimit>& paramMembers() const { return members; }
  // True when the line was read without QJsonDocument.
  bool isPlain() const { return plain; }

 private:
  friend bool readCommand(QStringView line, Command& command);
  class PlainReader;

  void clear();
  bool readWithQt(QStringView line);
  QStringView keep(QString text);

  bool plain = false;
  QStringView methodText;
  ParamKind paramType = NoParam;
  QStringView paramText;
  QVarLengthArray<Member, kPlainMemberLimit> members;
  // The texts of a line read by Qt's parser, which the views above point into.
  std::vector<QString> texts;
};

// Reads `line` into a fresh `command`; false when the line is not JSON. A line of the common shape
// is read straight from its UTF-16 text, without building a JSON document: one object whose member
// values are strings, or objects whose member values are strings, with JSON blanks (space, tab,
// LF, CR) wherever JSON allows them, strings of printable ASCII without escapes, "method" and
// "param" once each, and at most kPlainMemberLimit members in "param", each key once. Any other
// line goes to QJsonDocument. The command's views may point into the line, which must outlive it.
bool readCommand(QStringView line, Command& command);

#endif  // COMMAND_H
