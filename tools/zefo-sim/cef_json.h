// Conversions between JSON text and typed CEF values, as the messenger's side of the bridge
// builds and reads them.
#pragma once

#include <QJsonValue>
#include <QString>

#include "include/cef_values.h"

namespace sim {

// Objects become dictionaries, arrays lists, whole numbers within 32 bits ints, other numbers
// doubles, null null.
CefRefPtr<CefValue> toCefValue(const QJsonValue& json);

// Shows a list's elements with their CEF types, e.g. [int 0, string "x", dict {"a": int 1}].
QString describe(CefRefPtr<CefListValue> list);

}  // namespace sim
