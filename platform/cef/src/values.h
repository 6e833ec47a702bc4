// Plain C++ storage behind CefValue, CefBinaryValue, CefDictionaryValue and CefListValue.
#ifndef ZEFO_CEF_SRC_VALUES_H_
#define ZEFO_CEF_SRC_VALUES_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "include/cef_values.h"

namespace zefo_cef {

struct BinaryData;
struct DictData;
struct ListData;

// One stored value. Simple types are held inline; the storage of a binary, dictionary or list
// value is shared, so that a reference handed out by a container edits the container.
struct Slot {
  cef_value_type_t type = VTYPE_NULL;
  union {
    bool b;
    int i;
    double d = 0.0;
  };
  std::u16string s;
  // A BinaryData, DictData or ListData as |type| says; null for the other types.
  std::shared_ptr<void> data;

  BinaryData* binary() const { return static_cast<BinaryData*>(data.get()); }
  DictData* dict() const { return static_cast<DictData*>(data.get()); }
  ListData* list() const { return static_cast<ListData*>(data.get()); }
  template <class Storage>
  std::shared_ptr<Storage> share() const {
    return std::static_pointer_cast<Storage>(data);
  }
};

struct BinaryData {
  std::vector<uint8_t> bytes;
};
struct DictData {
  // Transparent comparison: lookups by a CefString's characters need no key copy.
  std::map<std::u16string, Slot, std::less<>> items;
};
struct ListData {
  std::vector<Slot> items;
};

// Wrapper objects over shared storage. |owned| marks a reference into another container;
// |read_only| refuses every change.
CefRefPtr<CefBinaryValue> WrapBinary(std::shared_ptr<BinaryData> data, bool owned);
CefRefPtr<CefDictionaryValue> WrapDictionary(std::shared_ptr<DictData> data,
                                             bool owned,
                                             bool read_only);
CefRefPtr<CefListValue> WrapList(std::shared_ptr<ListData> data, bool owned, bool read_only);

// The storage behind |list|, to be read in place; null for a null or invalid list.
const ListData* StorageOf(const CefRefPtr<CefListValue>& list);

// The storage of |list| under a new writable reference, as sending a message hands it on: |list|
// becomes invalid (storage owned by another container is copied). Null for a null or invalid list.
CefRefPtr<CefListValue> TransferList(CefRefPtr<CefListValue> list);

// A deep, read-only copy of |list| (null gives an empty list): how received arguments look.
CefRefPtr<CefListValue> ReadOnlyCopy(CefRefPtr<CefListValue> list);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_VALUES_H_
