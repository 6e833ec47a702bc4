/*
 * Appends JSON pieces behind whatever the caller's byte array already holds, keeping no state
 * between calls. Objects are merged member by member through appendValue, which hands strings to
 * appendString. Both fall back on appendByQt.
 */
#include "jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace jsontext {
namespace {

// Qt's own text for the value: the one element of a compact array, brackets left out.
void appendByQt(QByteArray& out, const QJsonValue& value) {
  // A document's top level must be an array or object: 5 becomes [5], and one byte is copied.
  const QByteArray element = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  out.append(element.constData() + 1, element.size() - 2);
}

bool isPlainAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

}  // namespace

void appendString(QByteArray& out, const QString& text) {
  if (!isPlainAscii(text)) {
    appendByQt(out, text);
    return;
  }
  const int start = out.size();
  // Room for every character escaped plus two quotes: a"b reserves 8 bytes, fills 6, and the last
  // resize cuts the rest.
  out.resize(start + 2 * text.size() + 2);
  char* cursor = out.data() + start;
  *cursor++ = '"';
  for (const QChar c : text) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      *cursor++ = '\\';
    }
    *cursor++ = char(c.unicode());
  }
  *cursor++ = '"';
  out.resize(int(cursor - out.constData()));
}

void appendValue(QByteArray& out, const QJsonValue& value) {
  if (value.isString()) {
    appendString(out, value.toString());
  } else {
    appendByQt(out, value);
  }
}

void appendObject(QByteArray& out,
                  const QJsonObject& object,
                  std::vector<std::pair<QString, QString>> added) {
  // The merge below needs ascending keys; keys within `added` must differ, or both copies are
  // written.
  std::sort(added.begin(), added.end());
  out += '{';
  bool first = true;
  const auto member = [&](const QString& key, const auto& value) {
    if (!first) {
      out += ',';
    }
    first = false;
    appendString(out, key);
    out += ':';
    appendValue(out, value);
  };
  auto next = added.begin();
  // Object keys b, d with a, b added: a goes first, the added b replaces the object's, d follows.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QString key = it.key();
    for (; next != added.end() && next->first < key; ++next) {
      member(next->first, next->second);
    }
    if (next != added.end() && next->first == key) {
      member(next->first, next->second);
      ++next;
    } else {
      member(key, it.value());
    }
  }
  // Added keys past the object's last one.
  for (; next != added.end(); ++next) {
    member(next->first, next->second);
  }
  out += '}';
}

}  // namespace jsontext
