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

// Whether the references handed out into one piece of storage may still be used.
struct ReferenceState {
  bool valid = true;
};

// Held by every piece of storage: the state shared by the writable references handed out into it
// (a container's child reached through GetBinary, GetDictionary, GetList or GetValue), made when
// the first of them is handed out. Sending the message that holds the storage ends them all at
// once, as CEF invalidates everything reached through a sent message. A copy of the storage
// starts without any.
class ReferenceGroup {
 public:
  ReferenceGroup() = default;
  ReferenceGroup(const ReferenceGroup&) {}
  ReferenceGroup& operator=(const ReferenceGroup&) { return *this; }

  // The state for one more reference.
  std::shared_ptr<const ReferenceState> Join();
  // Every reference handed out so far becomes invalid; later ones share a new state.
  void End();

 private:
  std::shared_ptr<ReferenceState> state_;
};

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
  // The references of the binary, dictionary or list storage; null for the other types.
  ReferenceGroup* references() const;
  template <class Storage>
  std::shared_ptr<Storage> share() const {
    return std::static_pointer_cast<Storage>(data);
  }
};

struct BinaryData {
  std::vector<uint8_t> bytes;
  ReferenceGroup references;
};
struct DictData {
  // Transparent comparison: lookups by a CefString's characters need no key copy.
  std::map<std::u16string, Slot, std::less<>> items;
  ReferenceGroup references;
};
struct ListData {
  std::vector<Slot> items;
  ReferenceGroup references;
};

// Wrapper objects over shared storage. |owned| marks a reference into another container, which
// joins the storage's references unless it is |read_only| (it then refuses every change, and
// read-only storage is never sent).
CefRefPtr<CefBinaryValue> WrapBinary(std::shared_ptr<BinaryData> data, bool owned);
CefRefPtr<CefDictionaryValue> WrapDictionary(std::shared_ptr<DictData> data,
                                             bool owned,
                                             bool read_only);
CefRefPtr<CefListValue> WrapList(std::shared_ptr<ListData> data, bool owned, bool read_only);

// The storage behind |list|, to be read in place; null for a null or invalid list.
const ListData* StorageOf(const CefRefPtr<CefListValue>& list);

// The storage of |list| under a new writable reference, as sending a message hands it on: |list|
// and every reference handed out into the storage, at any depth, become invalid (storage owned by
// another container is copied). Null for a null or invalid list.
CefRefPtr<CefListValue> TransferList(CefRefPtr<CefListValue> list);

// A deep, read-only copy of |list| (null gives an empty list): how received arguments look.
CefRefPtr<CefListValue> ReadOnlyCopy(CefRefPtr<CefListValue> list);

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_VALUES_H_
