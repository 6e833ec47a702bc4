#include "debugline.h"

#include <QDebug>
#include <QObject>

namespace {

char16_t unitOf(QChar c) {
  return c.unicode();
}

char16_t unitOf(char c) {
  return static_cast<unsigned char>(c);
}

// The quoted form, or a null string when the text holds anything but printable ASCII, CR, LF and
// TAB: QDebug looks every character up in the Unicode tables. Text is a QString or UTF-8 bytes:
// for printable ASCII both read the same.
template <typename Text>
QString quotedAscii(const Text& text) {
  QString quoted(2 * text.size() + 2, Qt::Uninitialized);
  QChar* out = quoted.data();
  *out++ = QLatin1Char('"');
  for (const auto c : text) {
    const char16_t u = unitOf(c);
    if (u >= 0x20 && u < 0x7f) {
      if (u == '"' || u == '\\') {
        *out++ = QLatin1Char('\\');
      }
      *out++ = QChar(u);
    } else if (u == '\r' || u == '\n' || u == '\t') {
      *out++ = QLatin1Char('\\');
      *out++ = QLatin1Char(u == '\r' ? 'r' : u == '\n' ? 'n' : 't');
    } else {
      return QString();
    }
  }
  *out++ = QLatin1Char('"');
  quoted.resize(int(out - quoted.constData()));
  return quoted;
}

// What QDebug writes for the item, without the space after it.
template <typename Item>
QString byQDebug(const Item& item) {
  QString text;
  QDebug(&text).nospace() << item;
  return text;
}

}  // namespace

DebugLine::~DebugLine() {
  if (message_.endsWith(QLatin1Char(' '))) {
    message_.chop(1);
  }
  qt_message_output(QtDebugMsg, QMessageLogContext(nullptr, 0, nullptr, "default"), message_);
}

void DebugLine::item(const QString& text) {
  message_ += text;
  message_ += QLatin1Char(' ');
}

DebugLine& DebugLine::operator<<(const char* text) {
  item(QString::fromUtf8(text));
  return *this;
}

DebugLine& DebugLine::operator<<(int number) {
  item(QString::number(number));
  return *this;
}

DebugLine& DebugLine::operator<<(const QObject* object) {
  if (!object || !object->objectName().isEmpty()) {
    item(byQDebug(object));
    return *this;
  }
  item(QLatin1String(object->metaObject()->className()) + QLatin1String("(0x") +
       QString::number(reinterpret_cast<quintptr>(object), 16) + QLatin1Char(')'));
  return *this;
}

DebugLine& DebugLine::quoted(const QString& text) {
  const QString ascii = quotedAscii(text);
  item(ascii.isNull() ? byQDebug(text) : ascii);
  return *this;
}

DebugLine& DebugLine::quotedUtf8(const QByteArray& utf8) {
  const QString ascii = quotedAscii(utf8);
  item(ascii.isNull() ? byQDebug(QString::fromUtf8(utf8)) : ascii);
  return *this;
}

DebugLine& DebugLine::endLine() {
  message_ += QLatin1Char('\n');
  return *this;
}
