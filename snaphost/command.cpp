#include "command.h"

#include <QLatin1String>

namespace {

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Printable ASCII that stands for itself inside a JSON string.
bool isPlain(char16_t c) {
  return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\';
}

}  // namespace

// Walks the line's text, blanks skipped before every token.
class CommandLine::Scanner {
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
  bool stringMember(Member& member) {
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

bool CommandLine::read(QStringView line) {
  *this = CommandLine();
  Scanner in(line);
  readOk = in.object([&] { return readMember(in); }) && in.atEnd();
  return readOk;
}

bool CommandLine::readMember(Scanner& in) {
  QStringView key;
  if (!in.string(key) || !in.take(u':')) {
    return false;
  }
  const bool isMethod = key == QLatin1String("method");
  const bool isParam = key == QLatin1String("param");
  // Of two equal keys Qt's parser keeps the last; rather than follow it, leave such lines to it.
  if ((isMethod && methodSeen) || (isParam && paramKind != NoParam)) {
    return false;
  }
  methodSeen = methodSeen || isMethod;
  if (in.comes(u'{')) {
    if (isParam) {
      paramKind = ObjectParam;
      return readParamObject(in);
    }
    Member member;
    return in.object([&] { return in.stringMember(member); });
  }
  QStringView value;
  if (!in.string(value)) {
    return false;
  }
  if (isMethod) {
    methodText = value;
  } else if (isParam) {
    paramKind = StringParam;
    paramText = value;
  }
  return true;
}

bool CommandLine::readParamObject(Scanner& in) {
  return in.object([&] {
    Member member;
    if (!in.stringMember(member) || memberCount == kMemberLimit) {
      return false;
    }
    for (const Member& earlier : paramMembers()) {
      if (earlier.key == member.key) {
        return false;
      }
    }
    members[memberCount++] = member;
    return true;
  });
}
