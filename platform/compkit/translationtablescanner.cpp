#include "compkit/translationtablescanner.h"

#include <string_view>
#include <utility>

namespace compkit {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A byte a plain text may hold as it is: no markup, no character reference, no carriage return
// (which XML reading turns into a line feed) and no control character XML forbids.
bool IsPlainTextByte(char c) {
  return c != '&' && c != '>' && c != '\r' &&
         (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
}

// Malformed UTF-8 decodes to U+FFFD; U+FFFE and U+FFFF are not XML characters.
bool HasOnlyXmlCharacters(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0xFFFD)
      return false;
  }
  return true;
}

class Scanner {
 public:
  explicit Scanner(const QByteArray& xml) : text_(xml.constData(), xml.size()) {}

  bool Scan(std::vector<TranslationEntry>* entries) {
    Take(kByteOrderMark);
    Take(kDeclaration);
    if (!TakeTag(false, "root"))
      return false;
    for (;;) {
      bool closing = false;
      std::string_view name;
      if (!ReadTag(&closing, &name))
        return false;
      if (closing)
        return name == "root" && SkipSpace().empty();
      if (name != "translation") {
        if (!ReadText(name, nullptr))
          return false;
        continue;
      }
      entries->emplace_back();
      if (!ReadEntry(&entries->back()))
        return false;
    }
  }

 private:
  std::string_view SkipSpace() {
    while (!text_.empty() && IsSpace(text_.front()))
      text_.remove_prefix(1);
    return text_;
  }

  bool Take(std::string_view literal) {
    if (text_.substr(0, literal.size()) != literal)
      return false;
    text_.remove_prefix(literal.size());
    return true;
  }

  // `<name>` or `</name>` after optional white space.
  bool ReadTag(bool* closing, std::string_view* name) {
    SkipSpace();
    if (!Take("<"))
      return false;
    *closing = Take("/");
    std::size_t length = 0;
    while (length < text_.size() && IsNameChar(text_[length]))
      ++length;
    if (length == 0 || !IsNameStart(text_.front()) || length == text_.size() ||
        text_[length] != '>') {
      return false;
    }
    *name = text_.substr(0, length);
    text_.remove_prefix(length + 1);
    return true;
  }

  bool TakeTag(bool closing, std::string_view expected) {
    bool is_closing = false;
    std::string_view name;
    return ReadTag(&is_closing, &name) && is_closing == closing && name == expected;
  }

  // The plain text of the element just opened, and its end tag; text may be null to skip it.
  bool ReadText(std::string_view name, QString* text) {
    std::size_t length = 0;
    while (length < text_.size() && text_[length] != '<') {
      if (!IsPlainTextByte(text_[length]))
        return false;
      ++length;
    }
    const std::string_view bytes = text_.substr(0, length);
    text_.remove_prefix(length);
    if (!Take("</") || !Take(name) || !Take(">"))
      return false;
    QString decoded = QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
    if (!HasOnlyXmlCharacters(decoded))
      return false;
    if (text)
      *text = std::move(decoded);
    return true;
  }

  bool ReadEntry(TranslationEntry* entry) {
    for (;;) {
      bool closing = false;
      std::string_view name;
      if (!ReadTag(&closing, &name))
        return false;
      if (closing)
        return name == "translation";
      QString* text = name == "source"    ? &entry->key
                      : name == "english" ? &entry->english
                      : name == "chinese" ? &entry->chinese
                                          : nullptr;
      if (!ReadText(name, text))
        return false;
    }
  }

  std::string_view text_;
};

}  // namespace

bool ScanTranslationTable(const QByteArray& xml, std::vector<TranslationEntry>* entries) {
  entries->clear();
  return Scanner(xml).Scan(entries);
}

}  // namespace compkit
