/*
 * Compares what a CommandLine took from a line of JSON with Qt's own reading of the same line. The
 * line is parsed again with QJsonDocument; then the method, the kind of "param" and its content
 * are compared in that order, and the first mismatch is returned as a text for the test's message.
 */
#include "commandlinecheck.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Checks both directions: the loop finds members that Qt lacks or reads differently, and the count
// finds those that only Qt has. A key reported twice also shows up, as a QJsonObject holds it
// once.
QString differenceInMembers(const CommandLine& plain, const QJsonObject& members) {
  int count = 0;
  for (const CommandLine::Member& member : plain.paramMembers()) {
    const QJsonValue value = members.value(member.key.toString());
    if (!value.isString() || value.toString() != member.value) {
      return QStringLiteral("param member \"%1\"").arg(member.key);
    }
    ++count;
  }
  return count == members.size() ? QString()
                                 : QStringLiteral("Qt has %1 param members, the reader %2")
                                       .arg(members.size())
                                       .arg(count);
}

QString differenceInParam(const CommandLine& plain, const QJsonValue& param) {
  const bool noMembers = plain.paramMembers().begin() == plain.paramMembers().end();
  switch (plain.paramType()) {
    case CommandLine::NoParam:
      // Undefined means that the key is absent; a "param" of null is not undefined and counts as a
      // difference.
      return param.isUndefined() && noMembers && plain.paramString().isNull()
                 ? QString()
                 : QStringLiteral("param read as absent");
    case CommandLine::StringParam:
      return param.isString() && param.toString() == plain.paramString() && noMembers
                 ? QString()
                 : QStringLiteral("param read as string \"%1\"").arg(plain.paramString());
    case CommandLine::ObjectParam:
      if (!param.isObject() || !plain.paramString().isNull()) {
        return QStringLiteral("param read as object");
      }
      return differenceInMembers(plain, param.toObject());
  }
  return QStringLiteral("param of no kind");
}

}  // namespace

QString differenceFromQt(const CommandLine& plain, const QString& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
  if (!document.isObject()) {
    return QStringLiteral("Qt reads no object: ") + error.errorString();
  }
  const QJsonObject command = document.object();
  // A missing method, or one that is not a string, becomes an empty string here, so the plain
  // reader must have an empty method as well.
  const QString method = command.value(QLatin1String("method")).toString();
  if (plain.method() != method) {
    return QStringLiteral("method \"%1\", Qt's \"%2\"").arg(plain.method(), method);
  }
  return differenceInParam(plain, command.value(QLatin1String("param")));
}
