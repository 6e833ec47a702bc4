#include "commandlinecheck.h"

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

// The command's members against the string members of Qt's object, each once.
QString differenceInMembers(const Command& command, const QJsonObject& object) {
  QSet<QString> keys;
  for (const Command::Member& member : command.paramMembers()) {
    const QJsonValue value = object.value(member.key.toString());
    if (!value.isString() || value.toString() != member.value) {
      return QStringLiteral("param member \"%1\"").arg(member.key);
    }
    keys.insert(member.key.toString());
  }
  int strings = 0;
  for (const QJsonValue& value : object) {
    strings += value.isString() ? 1 : 0;
  }
  return keys.size() == strings && keys.size() == command.paramMembers().size()
             ? QString()
             : QStringLiteral("Qt has %1 string members in param, the command %2 (%3 keys)")
                   .arg(strings)
                   .arg(command.paramMembers().size())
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
