#include "commandframer.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>

namespace {

// The whole line, NUL bytes included: QString::fromUtf8(QByteArray) would stop at the first one
// and so turn a line that is not JSON into one that is.
QString decodeLine(const char* begin, int size) {
  if (size > 0 && begin[size - 1] == '\r') {
    --size;
  }
  return QString::fromUtf8(begin, size);
}

bool isCompleteObject(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  return error.error == QJsonParseError::NoError && document.isObject();
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

void CommandFramer::ObjectShape::feed(char c) {
  switch (state) {
    case State::Before:
      if (c == '{') {
        state = State::Inside;
        depth = 1;
      } else if (!isBlank(c)) {
        state = State::Never;
      }
      return;
    case State::Closed:
      state = isBlank(c) ? State::Closed : State::Never;
      return;
    case State::Never:
      return;
    case State::Inside:
      break;
  }
  if (inString) {
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (c == '"') {
      inString = false;
    }
  } else if (c == '"') {
    inString = true;
  } else if (c == '{' || c == '[') {
    ++depth;
  } else if ((c == '}' || c == ']') && --depth == 0) {
    state = c == '}' ? State::Closed : State::Never;
  }
}

QStringList CommandFramer::take(const QByteArray& bytes) {
  QStringList lines;
  if (tooLong) {
    return lines;
  }
  const int scanned = tail.size();
  tail += bytes;
  const int dropped = dropOwedLineEnd();
  const char* data = tail.constData();
  const char* const end = data + tail.size();
  const char* from = data + qMax(0, scanned - dropped);
  int lineStart = 0;
  // Only the bytes after the last line end can be an open object's.
  while (const char* lineEnd =
             static_cast<const char*>(std::memchr(from, '\n', size_t(end - from)))) {
    lines << decodeLine(data + lineStart, int(lineEnd - data) - lineStart);
    lineStart = int(lineEnd - data) + 1;
    from = lineEnd + 1;
    shape = ObjectShape();
  }
  for (; from < end; ++from) {
    shape.feed(*from);
  }
  tail.remove(0, lineStart);
  if (tail.size() > kLineLimit) {
    tooLong = true;
    tail = QByteArray();
  } else if (shape.closed()) {
    takeObjectTail(lines);
  }
  return lines;
}

// The tail is tried as a whole object only once: on success it becomes a line, on failure it can
// no longer become one before its line end.
void CommandFramer::takeObjectTail(QStringList& lines) {
  if (!isCompleteObject(tail)) {
    shape.giveUp();
    return;
  }
  lines << decodeLine(tail.constData(), tail.size());
  tail.clear();
  shape = ObjectShape();
  lineEndOwed = true;
}

// Returns the number of bytes dropped from the front of the tail.
int CommandFramer::dropOwedLineEnd() {
  // A lone CR may be the first half of the CR LF still owed: wait for what follows it.
  if (!lineEndOwed || tail.isEmpty() || tail == "\r") {
    return 0;
  }
  lineEndOwed = false;
  const int size = tail.startsWith("\r\n") ? 2 : tail.startsWith('\n') ? 1 : 0;
  tail.remove(0, size);
  return size;
}
