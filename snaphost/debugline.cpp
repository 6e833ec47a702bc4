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

// Appends the quoted form and returns true, or leaves `out` as it was and returns false when the
// text holds anything but printable ASCII, CR, LF and TAB: QDebug looks every character up in the
// Unicode tables. Text is a QString or UTF-8 bytes: for printable ASCII both read the same.
template <typename Text>
bool appendQuotedAscii(QString& out, const Text& text) {
  const int start = out.size();
  out.resize(start + 2 * text.size() + 2);
  QChar* cursor = out.data() + start;
  *cursor++ = QLatin1Char('"');
  for (const auto c : text) {
    const char16_t u = unitOf(c);
    if (u >= 0x20 && u < 0x7f) {
      if (u == '"' || u == '\\') {
        *cursor++ = QLatin1Char('\\');
      }
      *cursor++ = QChar(u);
    } else if (u == '\r' || u == '\n' || u == '\t') {
      *cursor++ = QLatin1Char('\\');
      *cursor++ = QLatin1Char(u == '\r' ? 'r' : u == '\n' ? 'n' : 't');
    } else {
      out.resize(start);
      return false;
    }
  }
  *cursor++ = QLatin1Char('"');
  out.resize(int(cursor - out.constData()));
  return true;
}

// What QDebug writes for the item, without the space after it.
template <typename Item>
QString byQDebug(const Item& item) {
  QString text;
  QDebug(&text).nospace() << item;
  return text;
}

}  // namespace

// Room for a protocol line with a short command or reply, so that the items rarely grow it.
DebugLine::DebugLine() {
  message_.reserve(512);
}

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
  const char* end = text;
  bool ascii = true;
  for (; *end; ++end) {
    ascii = ascii && static_cast<unsigned char>(*end) < 0x80;
  }
  const int size = int(end - text);
  if (ascii) {
    message_ += QLatin1String(text, size);
  } else {
    message_ += QString::fromUtf8(text, size);
  }
  message_ += QLatin1Char(' ');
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
  message_ += QLatin1String(object->metaObject()->className());
  message_ += QLatin1String("(0x");
  message_ += QString::number(reinterpret_cast<quintptr>(object), 16);
  message_ += QLatin1String(") ");
  return *this;
}

DebugLine& DebugLine::quoted(const QString& text) {
  if (!appendQuotedAscii(message_, text)) {
    message_ += byQDebug(text);
  }
  message_ += QLatin1Char(' ');
  return *this;
}

DebugLine& DebugLine::quotedUtf8(const QByteArray& utf8) {
  if (!appendQuotedAscii(message_, utf8)) {
    message_ += byQDebug(QString::fromUtf8(utf8));
  }
  message_ += QLatin1Char(' ');
  return *this;
}

DebugLine& DebugLine::endLine() {
  message_ += QLatin1Char('\n');
  return *this;
}
