#include "commandlinecheck.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

Command::ParamKind kindOf(const QJsonValue& param) {
  if (param.isUndefined()) {
    return Command::NoParam;
  }
  if (param.isString()) {
    return Command::StringParam;
  }
  return param.isObject() ? Command::ObjectParam : Command::OtherParam;
}

// The command's members against the string members of Qt's object, each once. Qt's members are
// taken as its iteration gives them, as the dispatcher used to take them: a key that holds a NUL
// is not found again by QJsonObject::value.
QString differenceInMembers(const Command& command, const QJsonObject& object) {
  QHash<QString, QString> strings;
  for (auto member = object.begin(); member != object.end(); ++member) {
    if (member.value().isString()) {
      strings.insert(member.key(), member.value().toString());
    }
  }
  QSet<QString> keys;
  for (const Command::Member& member : command.paramMembers()) {
    const QString key = member.key.toString();
    const auto string = strings.constFind(key);
    if (string == strings.constEnd() || *string != member.value || keys.contains(key)) {
      return QStringLiteral("param member \"%1\"").arg(member.key);
    }
    keys.insert(key);
  }
  return keys.size() == strings.size()
             ? QString()
             : QStringLiteral("Qt has %1 string members in param, the command %2")
                   .arg(strings.size())
                   .arg(keys.size());
}

QString differenceInParam(const Command& command, const QJsonValue& param) {
  const Command::ParamKind kind = kindOf(param);
  if (command.paramKind() != kind) {
    return QStringLiteral("param of kind %1, Qt's %2").arg(command.paramKind()).arg(kind);
  }
  const QString text = kind == Command::StringParam ? param.toString() : QString();
  if (command.paramString() != text) {
    return QStringLiteral("param string \"%1\", Qt's \"%2\"").arg(command.paramString(), text);
  }
  return differenceInMembers(command, param.toObject());
}

}  // namespace

QString differenceFromQt(bool read, const Command& command, const QString& line) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
  if (document.isNull() || !read) {
    return document.isNull() == !read
               ? QString()
               : QStringLiteral("read %1, Qt: %2").arg(read).arg(error.errorString());
  }
  // A document that holds an array gives an empty object, as in the dispatcher.
  const QJsonObject object = document.object();
  const QString method = object.value(QLatin1String("method")).toString();
  if (command.method() != method) {
    return QStringLiteral("method \"%1\", Qt's \"%2\"").arg(command.method(), method);
  }
  return differenceInParam(command, object.value(QLatin1String("param")));
}
