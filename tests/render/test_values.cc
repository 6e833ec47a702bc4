// Copyright (c) Zefo. All rights reserved.

#include "tests/render/test_values.h"

#include <sstream>

namespace render_test {

namespace {

// Only quotes and backslashes get a backslash; other bytes, including UTF-8 sequences, pass
// through unchanged. The text {"id":7} is written as "{\"id\":7}".
void AppendQuoted(const std::string& text, std::ostringstream& out) {
  out << '"';
  for (char c : text) {
    if (c == '"' || c == '\\')
      out << '\\';
    out << c;
  }
  out << '"';
}

// Declared ahead because lists and values call each other, which is how nested lists are printed.
void AppendValue(CefRefPtr<CefValue> value, std::ostringstream& out);

void AppendList(CefRefPtr<CefListValue> list, std::ostringstream& out) {
  out << '[';
  for (size_t i = 0; i < list->GetSize(); ++i) {
    // The comma goes in front of each item but the first, so an empty list prints as [].
    if (i)
      out << ',';
    AppendValue(list->GetValue(i), out);
  }
  out << ']';
}

void AppendValue(CefRefPtr<CefValue> value, std::ostringstream& out) {
  switch (value->GetType()) {
    case VTYPE_BOOL:
      out << (value->GetBool() ? "true" : "false");
      break;
    case VTYPE_INT:
      out << value->GetInt();
      break;
    case VTYPE_DOUBLE:
      // The suffix keeps a whole double apart from an int: 2.0 prints as 2d, while the int 2
      // prints as 2.
      out << value->GetDouble() << 'd';
      break;
    case VTYPE_STRING:
      AppendQuoted(value->GetString().ToString(), out);
      break;
    case VTYPE_LIST:
      AppendList(value->GetList(), out);
      break;
    // Null, binary and dictionary values end up here and show only their type number, not their
    // content.
    default:
      out << "<type " << value->GetType() << '>';
      break;
  }
}

}  // namespace

// A new CefValue that has been given nothing holds null.
CefRefPtr<CefValue> Null() {
  return CefValue::Create();
}

CefRefPtr<CefValue> Bool(bool value) {
  CefRefPtr<CefValue> result = CefValue::Create();
  result->SetBool(value);
  return result;
}

CefRefPtr<CefValue> Int(int value) {
  CefRefPtr<CefValue> result = CefValue::Create();
  result->SetInt(value);
  return result;
}

CefRefPtr<CefValue> Double(double value) {
  CefRefPtr<CefValue> result = CefValue::Create();
  result->SetDouble(value);
  return result;
}

CefRefPtr<CefValue> String(const std::string& utf8) {
  CefRefPtr<CefValue> result = CefValue::Create();
  result->SetString(utf8);
  return result;
}

CefRefPtr<CefValue> Binary(const std::string& bytes) {
  CefRefPtr<CefValue> result = CefValue::Create();
  // The size is passed explicitly, so zero bytes inside the data are kept.
  result->SetBinary(CefBinaryValue::Create(bytes.data(), bytes.size()));
  return result;
}

CefRefPtr<CefValue> List(const ValueList& items) {
  CefRefPtr<CefValue> result = CefValue::Create();
  result->SetList(Args(items));
  return result;
}

CefRefPtr<CefValue> Dictionary(const KeyedValues& items) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  for (const auto& item : items)
    dictionary->SetValue(item.first, item.second);
  CefRefPtr<CefValue> result = CefValue::Create();
  // Filled before it is handed over, because CEF may invalidate this dictionary reference once the
  // value has taken it.
  result->SetDictionary(dictionary);
  return result;
}

// Setting the index just past the end extends the list, so items land in their given order and an
// empty vector gives an empty list. List() uses this too, so nested lists are built the same way.
CefRefPtr<CefListValue> Args(const ValueList& items) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < items.size(); ++i)
    list->SetValue(i, items[i]);
  return list;
}

std::string Describe(const zefo_cef::ProcessMessage& message) {
  std::ostringstream out;
  out << message.name;
  // The list writes its own brackets directly after the name, which gives f[1]@1:10 for name f and
  // one int.
  AppendList(message.args, out);
  out << '@' << message.browser_id << ':' << message.frame_id;
  return out.str();
}

std::vector<std::string> Describe(const std::vector<zefo_cef::ProcessMessage>& messages) {
  std::vector<std::string> lines;
  for (const zefo_cef::ProcessMessage& message : messages)
    lines.push_back(Describe(message));
  return lines;
}

}  // namespace render_test
