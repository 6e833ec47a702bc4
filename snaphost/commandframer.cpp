#include "commandframer.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QString decodeLine(QByteArray line) {
  if (line.endsWith('\r')) {
    line.chop(1);
  }
  return QString::fromUtf8(line);
}

bool isCompleteObject(const QByteArray& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  return error.error == QJsonParseError::NoError && document.isObject();
}

}  // namespace

QStringList CommandFramer::take(const QByteArray& bytes) {
  tail += bytes;
  dropOwedLineEnd();
  QStringList lines;
  for (int end = tail.indexOf('\n'); end >= 0; end = tail.indexOf('\n')) {
    lines << decodeLine(tail.left(end));
    tail.remove(0, end + 1);
  }
  if (!tail.isEmpty() && isCompleteObject(tail)) {
    lines << decodeLine(tail);
    tail.clear();
    lineEndOwed = true;
  }
  return lines;
}

void CommandFramer::dropOwedLineEnd() {
  // A lone CR may be the first half of the CR LF still owed: wait for what follows it.
  if (!lineEndOwed || tail.isEmpty() || tail == "\r") {
    return;
  }
  lineEndOwed = false;
  if (tail.startsWith("\r\n")) {
    tail.remove(0, 2);
  } else if (tail.startsWith('\n')) {
    tail.remove(0, 1);
  }
}
