/*
 * Translates JSON into typed CEF values and prints CEF lists as text that names each element's
 * type. toCefValue calls itself for the contents of arrays and objects. In the other direction
 * describeValue picks the form by type and shares the recursion with describeList and
 * describeDictionary, so nesting of any kind is followed to its end.
 */
#include "cef_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace sim {
namespace {

// Both directions go through UTF-8 in a std::string, so text outside ASCII survives.
CefString toCefString(const QString& text) {
  return CefString(text.toStdString());
}

QString fromCefString(const CefString& text) {
  return QString::fromStdString(text.ToString());
}

bool isInt32(double number) {
  return std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
         number <= std::numeric_limits<int>::max();
}

// Borrows the JSON writer for quoting and escaping. A document needs an array or object at the
// top, so the text is wrapped in an array and the brackets are cut off again: ["x"] becomes "x".
QString quoted(const CefString& text) {
  return QJsonDocument(QJsonArray{fromCefString(text)})
      .toJson(QJsonDocument::Compact)
      .mid(1)
      .chopped(1);
}

// Declared early because the dictionary and list forms below call it and it calls them.
QString describeValue(CefRefPtr<CefValue> value);

QString describeDictionary(CefRefPtr<CefDictionaryValue> dictionary) {
  CefDictionaryValue::KeyList keys;
  dictionary->GetKeys(keys);
  QStringList entries;
  for (const CefString& key : keys)
    entries << quoted(key) + ": " + describeValue(dictionary->GetValue(key));
  return "{" + entries.join(", ") + "}";
}

QString describeList(CefRefPtr<CefListValue> list) {
  QStringList entries;
  for (size_t i = 0; i < list->GetSize(); ++i)
    entries << describeValue(list->GetValue(i));
  return "[" + entries.join(", ") + "]";
}

QString describeValue(CefRefPtr<CefValue> value) {
  switch (value->GetType()) {
    case VTYPE_NULL:
      return QStringLiteral("null");
    case VTYPE_BOOL:
      return value->GetBool() ? QStringLiteral("bool true") : QStringLiteral("bool false");
    case VTYPE_INT:
      return QStringLiteral("int %1").arg(value->GetInt());
    case VTYPE_DOUBLE:
      // The leading word matters here, since a double holding 3 would otherwise look the same as
      // the int 3.
      return QStringLiteral("double %1").arg(value->GetDouble());
    case VTYPE_STRING:
      return "string " + quoted(value->GetString());
    case VTYPE_BINARY:
      return QStringLiteral("binary (%1 bytes)").arg(value->GetBinary()->GetSize());
    case VTYPE_DICTIONARY:
      return "dict " + describeDictionary(value->GetDictionary());
    case VTYPE_LIST:
      return "list " + describeList(value->GetList());
    default:
      return QStringLiteral("invalid");
  }
}

}  // namespace

CefRefPtr<CefValue> toCefValue(const QJsonValue& json) {
  CefRefPtr<CefValue> value = CefValue::Create();
  switch (json.type()) {
    case QJsonValue::Bool:
      value->SetBool(json.toBool());
      break;
    case QJsonValue::Double:
      if (isInt32(json.toDouble()))
        value->SetInt(static_cast<int>(json.toDouble()));
      else
        value->SetDouble(json.toDouble());
      break;
    case QJsonValue::String:
      value->SetString(toCefString(json.toString()));
      break;
    case QJsonValue::Array: {
      CefRefPtr<CefListValue> list = CefListValue::Create();
      const QJsonArray array = json.toArray();
      for (int i = 0; i < array.size(); ++i)
        list->SetValue(i, toCefValue(array.at(i)));
      value->SetList(list);
      break;
    }
    case QJsonValue::Object: {
      CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
      const QJsonObject object = json.toObject();
      for (auto it = object.begin(); it != object.end(); ++it)
        dictionary->SetValue(toCefString(it.key()), toCefValue(it.value()));
      value->SetDictionary(dictionary);
      break;
    }
    // Takes in JSON null and also an undefined QJsonValue, such as the result of looking up an
    // absent key.
    default:
      value->SetNull();
  }
  return value;
}

// The outer list prints as bare brackets; only lists nested inside it get the word "list" in
// front, which describeValue adds.
QString describe(CefRefPtr<CefListValue> list) {
  return describeList(list);
}

}  // namespace sim
