// Copyright (c) Zefo. All rights reserved.

// Small builders and printers of CEF values for the render tests.

#ifndef TESTS_RENDER_TEST_VALUES_H_
#define TESTS_RENDER_TEST_VALUES_H_

#include <string>
#include <utility>
#include <vector>

#include "include/cef_values.h"
#include "include/zefo_cef/renderer_types.h"

namespace render_test {

using ValueList = std::vector<CefRefPtr<CefValue>>;
using KeyedValues = std::vector<std::pair<std::string, CefRefPtr<CefValue>>>;

CefRefPtr<CefValue> Null();
CefRefPtr<CefValue> Bool(bool value);
CefRefPtr<CefValue> Int(int value);
CefRefPtr<CefValue> Double(double value);
CefRefPtr<CefValue> String(const std::string& utf8);
CefRefPtr<CefValue> Binary(const std::string& bytes);
CefRefPtr<CefValue> List(const ValueList& items);
CefRefPtr<CefValue> Dictionary(const KeyedValues& items);

// The argument list of a message: |items| in order.
CefRefPtr<CefListValue> Args(const ValueList& items);

// A message as one line: name, arguments in JSON-like form (ints bare, doubles with a "d"
// suffix, strings quoted), then "@browser:frame". Example: JsCallback["f","{}",0]@1:10
std::string Describe(const zefo_cef::ProcessMessage& message);
std::vector<std::string> Describe(const std::vector<zefo_cef::ProcessMessage>& messages);

}  // namespace render_test

#endif  // TESTS_RENDER_TEST_VALUES_H_
