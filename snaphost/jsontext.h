#ifndef JSONTEXT_H
#define JSONTEXT_H

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

// Compact JSON text, byte for byte as QJsonDocument::toJson(QJsonDocument::Compact) writes it,
// appended to a reply without building a document first. Strings of printable ASCII are written
// here; any other text and every other value is left to Qt's writer.
namespace jsontext {

void appendString(QByteArray& out, const QString& text);
void appendValue(QByteArray& out, const QJsonValue& value);
inline void appendValue(QByteArray& out, const QString& text) {
  appendString(out, text);
}
// The object with `added` members put in (replacing members of the same key), in the key order
// QJsonObject keeps: as toJson writes `object` after inserting them.
void appendObject(QByteArray& out,
                  const QJsonObject& object,
                  std::vector<std::pair<QString, QString>> added);

}  // namespace jsontext

#endif  // JSONTEXT_H
