// Copyright (c) Zefo. All rights reserved.

// Conversion of the browser's answers (CEF values) into V8 values for the page's functions.

#include "render/cef_js_bridge.h"

#include <utility>

namespace omek_cef {

namespace {

// Recurses through ToV8Value(), so nesting of any shape is rebuilt level by level: {"a": [1, 2]}
// passes through here, then ToV8Array(), then CreateInt() twice. V8 objects and arrays can only be
// created while a V8 context is entered, so the caller must have entered one.
CefRefPtr<CefV8Value> ToV8Object(CefRefPtr<CefDictionaryValue> dictionary) {
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr, nullptr);
  CefDictionaryValue::KeyList keys;
  dictionary->GetKeys(keys);
  for (const CefString& key : keys) {
    object->SetValue(key, CefJsBridge::ToV8Value(dictionary->GetValue(key)),
                     V8_PROPERTY_ATTRIBUTE_NONE);
  }
  return object;
}

CefRefPtr<CefV8Value> ToV8Array(CefRefPtr<CefListValue> list) {
  const int size = static_cast<int>(list->GetSize());
  // The array gets its full length first and each element keeps its index; a null in the list
  // becomes a JavaScript null rather than a gap.
  CefRefPtr<CefV8Value> array = CefV8Value::CreateArray(size);
  for (int index = 0; index < size; ++index)
    array->SetValue(index, CefJsBridge::ToV8Value(list->GetValue(index)));
  return array;
}

}  // namespace

CefRefPtr<CefV8Value> CefJsBridge::ToV8Value(CefRefPtr<CefValue> value) {
  switch (value->GetType()) {
    // Binary data is not converted; the page sees null in its place.
    case VTYPE_INVALID:
    case VTYPE_NULL:
    case VTYPE_BINARY:
      return CefV8Value::CreateNull();
    case VTYPE_BOOL:
      return CefV8Value::CreateBool(value->GetBool());
    case VTYPE_INT:
      return CefV8Value::CreateInt(value->GetInt());
    case VTYPE_DOUBLE:
      return CefV8Value::CreateDouble(value->GetDouble());
    case VTYPE_STRING:
      return CefV8Value::CreateString(value->GetString());
    case VTYPE_DICTIONARY:
      return ToV8Object(value->GetDictionary());
    case VTYPE_LIST:
      return ToV8Array(value->GetList());
  }
  return nullptr;
}

// Converts the entries from index 1 on; entry 0 is not passed to the page's function.
CefV8ValueList CefJsBridge::ToV8Arguments(const CefRefPtr<CefListValue>& arguments) {
  CefV8ValueList v8_arguments;
  const size_t size = arguments->GetSize();
  // The size is unsigned, so for an empty list size - 1 would wrap to a huge number. A list of
  // four entries reserves three.
  if (size > 1)
    v8_arguments.reserve(size - 1);
  for (size_t index = 1; index < size; ++index) {
    CefRefPtr<CefV8Value> v8_value = ToV8Value(arguments->GetValue(index));
    // Only a type outside the switch in ToV8Value() gives nullptr; a null value gives a V8 null
    // and so keeps its position among the arguments.
    if (v8_value)
      v8_arguments.push_back(std::move(v8_value));
  }
  return v8_arguments;
}

}  // namespace omek_cef
