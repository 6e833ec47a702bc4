#ifndef COMMAND_H
#define COMMAND_H

#include <QStringView>

// Reads the common shape of a command straight from the line's UTF-16 text, without building a
// JSON document: one object whose member values are strings, or objects whose member values are
// strings, with JSON blanks (space, tab, LF, CR) wherever JSON allows them. Strings hold printable
// ASCII only and no escapes. Any line of another shape is declined, however valid its JSON; so are
// a repeated "method" or "param" and a repeated key or more than kMemberLimit members in the
// "param" object. What a line that is read yields is what QJsonDocument yields for it.
// The results point into the line, which must outlive them.
class CommandLine {
 public:
  struct Member {
    QStringView key;
    QStringView value;
  };

  // The members of "param", in the order of the line.
  struct Members {
    const Member* first;
    const Member* last;
    const Member* begin() const { return first; }
    const Member* end() const { return last; }
  };

  enum ParamType { NoParam, StringParam, ObjectParam };

  static const int kMemberLimit = 16;

  // False when the line is not of the plain shape; it may still be JSON of another shape. The
  // results below count only after true.
  bool read(QStringView line);

  bool isRead() const { return readOk; }
  // The "method" string; empty when there is none or it is an object.
  QStringView method() const { return methodText; }
  ParamType paramType() const { return paramKind; }
  // The "param" string; empty unless paramType() is StringParam.
  QStringView paramString() const { return paramText; }
  // Empty unless paramType() is ObjectParam.
  Members paramMembers() const { return {members, members + memberCount}; }

 private:
  class Scanner;

  bool readMember(Scanner& in);
  bool readParamObject(Scanner& in);

  bool readOk = false;
  bool methodSeen = false;
  QStringView methodText;
  ParamType paramKind = NoParam;
  QStringView paramText;
  Member members[kMemberLimit];
  int memberCount = 0;
};

#endif  // COMMAND_H
