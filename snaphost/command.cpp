#include "command.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>

#include <utility>

namespace {

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Printable ASCII that stands for itself inside a JSON string.
bool isPlain(char16_t c) {
  return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
}

// Walks the line's text, blanks skipped before every token.
class Scanner {
 public:
  explicit Scanner(QStringView text) : at(text.utf16()), end(text.utf16() + text.size()) {}

  // Takes `c` when it comes next.
  bool take(char16_t c) {
    if (!comes(c)) {
      return false;
    }
    ++at;
    return true;
  }

  bool comes(char16_t c) {
    skipBlanks();
    return at != end && *at == c;
  }

  bool atEnd() {
    skipBlanks();
    return at == end;
  }

  // A string of plain characters, its text without the quotes.
  bool string(QStringView& text) {
    if (!take(u'"')) {
      return false;
    }
    const char16_t* start = at;
    while (at != end && isPlain(*at)) {
      ++at;
    }
    if (at == end || *at != u'"') {
      return false;
    }
    text = QStringView(start, at - start);
    ++at;
    return true;
  }

  // "key":"value"
  bool stringMember(Command::Member& member) {
    return string(member.key) && take(u':') && string(member.value);
  }

  // {} or { member , member ... }, each member read by `readMember`.
  template <typename ReadMember>
  bool object(ReadMember readMember) {
    if (!take(u'{')) {
      return false;
    }
    if (take(u'}')) {
      return true;
    }
    do {
      if (!readMember()) {
        return false;
      }
    } while (take(u','));
    return take(u'}');
  }

 private:
  void skipBlanks() {
    while (at != end && isBlank(*at)) {
      ++at;
    }
  }

  const char16_t* at;
  const char16_t* end;
};

}  // namespace

// Reads a line of the common shape into the command, or declines it.
class Command::PlainReader {
 public:
  PlainReader(QStringView line, Command& command) : in(line), command(command) {}

  bool read() {
    return in.object([this] { return readMember(); }) && in.atEnd();
  }

 private:
  bool readMember() {
    QStringView key;
    if (!in.string(key) || !in.take(u':')) {
      return false;
    }
    const bool isMethod = key == QLatin1String("method");
    const bool isParam = key == QLatin1String("param");
    // Of two equal keys Qt's parser keeps the last; rather than follow it, leave such lines to it.
    if ((isMethod && methodSeen) || (isParam && command.paramType != NoParam)) {
      return false;
    }
    methodSeen = methodSeen || isMethod;
    if (in.comes(u'{')) {
      if (isParam) {
        command.paramType = ObjectParam;
        return readParamObject();
      }
      Member member;
      return in.object([&] { return in.stringMember(member); });
    }
    QStringView value;
    if (!in.string(value)) {
      return false;
    }
    if (isMethod) {
      command.methodText = value;
    } else if (isParam) {
      command.paramType = StringParam;
      command.paramText = value;
    }
    return true;
  }

  bool readParamObject() {
    return in.object([this] {
      Member member;
      if (!in.stringMember(member) || command.members.size() == kPlainMemberLimit) {
        return false;
      }
      for (const Member& earlier : qAsConst(command.members)) {
        if (earlier.key == member.key) {
          return false;
        }
      }
      command.members.append(member);
      return true;
    });
  }

  Scanner in;
  Command& command;
  bool methodSeen = false;
};

bool readCommand(QStringView line, Command& command) {
  command.clear();
  command.plain = Command::PlainReader(line, command).read();
  return command.plain || command.readWithQt(line);
}

void Command::clear() {
  methodText = QStringView();
  paramType = NoParam;
  paramText = QStringView();
  members.clear();
  texts.clear();
}

// The line as QJsonDocument reads it, over whatever the plain reader left: a document that holds
// an array gives an empty object.
bool Command::readWithQt(QStringView line) {
  clear();
  const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8());
  if (document.isNull()) {
    return false;
  }
  const QJsonObject object = document.object();
  methodText = keep(object.value(QLatin1String("method")).toString());
  const QJsonValue param = object.value(QLatin1String("param"));
  if (param.isString()) {
    paramType = StringParam;
    paramText = keep(param.toString());
  } else if (param.isObject()) {
    paramType = ObjectParam;
    const QJsonObject paramObject = param.toObject();
    texts.reserve(texts.size() + 2 * size_t(paramObject.size()));
    for (auto member = paramObject.begin(); member != paramObject.end(); ++member) {
      const QJsonValue value = member.value();
      if (value.isString()) {
        const QStringView key = keep(member.key());
        members.append(Member{key, keep(value.toString())});
      }
    }
  } else if (!param.isUndefined()) {
    paramType = OtherParam;
  }
  return true;
}

// Keeps the text for as long as the command lives; its characters stay where they are when the
// list grows, so the view stays valid.
QStringView Command::keep(QString text) {
  texts.push_back(std::move(text));
  return texts.back();
}
