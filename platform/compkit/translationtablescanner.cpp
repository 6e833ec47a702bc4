#include "compkit/translationtablescanner.h"

#include <QTextCodec>

#include <string_view>
#include <utility>

namespace compkit {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A byte a plain text may hold as it is: no markup, no character reference, no carriage return
// (which XML reading turns into a line feed) and no control character XML forbids.
bool isPlainTextByte(char c) {
  return c != '&' && c != '>' && c != '\r' &&
         (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
}

// Malformed UTF-8 decodes to U+FFFD; U+FFFE and U+FFFF are not XML characters.
bool hasOnlyXmlCharacters(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0xFFFD)
      return false;
  }
  return true;
}

// The characters of a text's bytes. QString::fromUtf8 drops a byte-order mark at the start of
// what it decodes; the XML reader keeps one that starts a text, so the decoder is told to keep it
// as U+FEFF. False unless the bytes are XML characters in UTF-8 throughout: a sequence cut off at
// the end is left over in the decoder's state rather than decoded.
bool decodeText(std::string_view bytes, QString* text) {
  static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
  QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
  *text = utf8->toUnicode(bytes.data(), static_cast<int>(bytes.size()), &state);
  return state.remainingChars == 0 && hasOnlyXmlCharacters(*text);
}

class Scanner {
 public:
  explicit Scanner(const QByteArray& xml) : rest(xml.constData(), xml.size()) {}

  bool scan(std::vector<TranslationEntry>* entries) {
    take(kByteOrderMark);
    take(kDeclaration);
    if (!takeTag(false, "root"))
      return false;
    for (;;) {
      bool closing = false;
      std::string_view name;
      if (!readTag(&closing, &name))
        return false;
      if (closing)
        return name == "root" && skipSpace().empty();
      if (name != "translation") {
        if (!readText(name, nullptr))
          return false;
        continue;
      }
      entries->emplace_back();
      if (!readEntry(&entries->back()))
        return false;
    }
  }

 private:
  std::string_view skipSpace() {
    while (!rest.empty() && isSpace(rest.front()))
      rest.remove_prefix(1);
    return rest;
  }

  bool take(std::string_view literal) {
    if (rest.substr(0, literal.size()) != literal)
      return false;
    rest.remove_prefix(literal.size());
    return true;
  }

  // `<name>` or `</name>` after optional white space.
  bool readTag(bool* closing, std::string_view* name) {
    skipSpace();
    if (!take("<"))
      return false;
    *closing = take("/");
    std::size_t length = 0;
    while (length < rest.size() && isNameChar(rest[length]))
      ++length;
    if (length == 0 || !isNameStart(rest.front()) || length == rest.size() || rest[length] != '>') {
      return false;
    }
    *name = rest.substr(0, length);
    rest.remove_prefix(length + 1);
    return true;
  }

  bool takeTag(bool closing, std::string_view expected) {
    bool isClosing = false;
    std::string_view name;
    return readTag(&isClosing, &name) && isClosing == closing && name == expected;
  }

  // The plain text of the element just opened, and its end tag; text may be null to skip it.
  bool readText(std::string_view name, QString* text) {
    std::size_t length = 0;
    while (length < rest.size() && rest[length] != '<') {
      if (!isPlainTextByte(rest[length]))
        return false;
      ++length;
    }
    const std::string_view bytes = rest.substr(0, length);
    rest.remove_prefix(length);
    if (!take("</") || !take(name) || !take(">"))
      return false;
    QString decoded;
    if (!decodeText(bytes, &decoded))
      return false;
    if (text)
      *text = std::move(decoded);
    return true;
  }

  bool readEntry(TranslationEntry* entry) {
    for (;;) {
      bool closing = false;
      std::string_view name;
      if (!readTag(&closing, &name))
        return false;
      if (closing)
        return name == "translation";
      QString* text = name == "source"    ? &entry->key
                      : name == "english" ? &entry->english
                      : name == "chinese" ? &entry->chinese
                                          : nullptr;
      if (!readText(name, text))
        return false;
    }
  }

  std::string_view rest;  // what is left to read
};

}  // namespace

bool ScanTranslationTable(const QByteArray& xml, std::vector<TranslationEntry>* entries) {
  entries->clear();
  return Scanner(xml).scan(entries);
}

}  // namespace compkit
