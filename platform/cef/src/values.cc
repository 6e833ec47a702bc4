/*
 * Implements CefValue, CefBinaryValue, CefDictionaryValue and CefListValue as thin wrappers over
 * shared storage. A Slot holds one value and reaches complex data through a shared pointer, so a
 * wrapper got from a container edits the container's own storage. Setting a binary, dictionary or
 * list goes through Take, which moves the storage out of a free-standing wrapper but deep-copies
 * it from one owned elsewhere. References into nested storage share a ReferenceState kept by that
 * storage; TransferList flips it, so references left behind turn invalid once the list changes
 * hands. Setters check writability before taking, because taking empties the wrapper passed in.
 */
#include "values.h"

#include <algorithm>
#include <cstring>

#include "impl_of.h"

namespace zefo_cef {

// The state is made on the first call, so storage that nobody refers to costs no allocation. Later
// callers share the same state until End.
std::shared_ptr<const ReferenceState> ReferenceGroup::Join() {
  if (!state_)
    state_ = std::make_shared<ReferenceState>();
  return state_;
}

void ReferenceGroup::End() {
  if (!state_)
    return;
  // Every holder of the state sees this flag. Dropping the state afterwards lets the next Join
  // start a fresh, valid one, so the new holder of the storage can hand out references again.
  state_->valid = false;
  state_.reset();
}

// The group lives in the shared storage, not in the slot, so copies of a slot that share the data
// reach the same group. Simple types have none and give null.
ReferenceGroup* Slot::references() const {
  switch (type) {
    case VTYPE_BINARY:
      return &binary()->references;
    case VTYPE_DICTIONARY:
      return &dict()->references;
    case VTYPE_LIST:
      return &list()->references;
    default:
      return nullptr;
  }
}

namespace {

constexpr size_t kFirstListCapacity = 4;

// Ends the references into the storage of |slot| and into everything nested in it.
void EndReferences(const Slot& slot) {
  // A simple value has no group and nothing nested, so the recursion stops here.
  ReferenceGroup* references = slot.references();
  if (!references)
    return;
  references->End();
  if (slot.type == VTYPE_DICTIONARY) {
    for (const auto& item : slot.dict()->items)
      EndReferences(item.second);
  } else if (slot.type == VTYPE_LIST) {
    for (const Slot& item : slot.list()->items)
      EndReferences(item);
  }
}

// The state a new reference into |references| shares: none for a reference that cannot change
// anything (see WrapDictionary).
std::shared_ptr<const ReferenceState> JoinIf(bool joins, ReferenceGroup* references) {
  // The group is touched only when joining, so it may be null when the flag is false, as WrapValue
  // relies on for simple values.
  return joins ? references->Join() : nullptr;
}

// A wrapper's share of the references of the storage it points into; empty for a wrapper of
// storage of its own, which only moving the storage away invalidates.
class Reference {
 public:
  explicit Reference(std::shared_ptr<const ReferenceState> state) : state_(std::move(state)) {}

  // False once the storage this reference points into was sent.
  bool live() const { return !state_ || state_->valid; }
  // The wrapper holds data of its own now; nothing ends it any more.
  void Detach() { state_.reset(); }

 private:
  // Null means that the reference is live for good, as far as this class is concerned.
  std::shared_ptr<const ReferenceState> state_;
};

// Copies the slot with all its nested storage, so that edits to the copy never reach the original.
Slot DeepCopy(const Slot& slot) {
  // This brings over the type and the simple fields, but still shares the data pointer. Each
  // complex branch below must replace that pointer, or the copy would alias the original.
  Slot copy = slot;
  if (slot.type == VTYPE_BINARY) {
    copy.data = std::make_shared<BinaryData>(*slot.binary());
  } else if (slot.type == VTYPE_DICTIONARY) {
    auto dict = std::make_shared<DictData>();
    for (const auto& item : slot.dict()->items)
      dict->items.emplace(item.first, DeepCopy(item.second));
    copy.data = std::move(dict);
  } else if (slot.type == VTYPE_LIST) {
    auto list = std::make_shared<ListData>();
    list->items.reserve(slot.list()->items.size());
    for (const Slot& item : slot.list()->items)
      list->items.push_back(DeepCopy(item));
    copy.data = std::move(list);
  }
  return copy;
}

// Compares by content, recursively and without conversion: the int 1 and the double 1.0 differ
// because their types do.
bool SlotsEqual(const Slot& a, const Slot& b) {
  if (a.type != b.type)
    return false;
  switch (a.type) {
    case VTYPE_BOOL:
      return a.b == b.b;
    case VTYPE_INT:
      return a.i == b.i;
    case VTYPE_DOUBLE:
      // Plain floating-point comparison: a NaN is unequal even to itself, so a container holding
      // one is not equal to its own copy.
      return a.d == b.d;
    case VTYPE_STRING:
      return a.s == b.s;
    case VTYPE_BINARY:
      return a.binary()->bytes == b.binary()->bytes;
    case VTYPE_DICTIONARY:
      // Passing both end iterators makes containers of different sizes unequal instead of reading
      // past the shorter one. Items are kept in key order, so the order of insertion does not
      // matter.
      return std::equal(a.dict()->items.begin(), a.dict()->items.end(), b.dict()->items.begin(),
                        b.dict()->items.end(), [](const auto& x, const auto& y) {
                          return x.first == y.first && SlotsEqual(x.second, y.second);
                        });
    case VTYPE_LIST:
      return std::equal(a.list()->items.begin(), a.list()->items.end(), b.list()->items.begin(),
                        b.list()->items.end(), SlotsEqual);
    default:
      // Types without data, such as null, are equal as soon as the types match.
      return true;
  }
}

Slot MakeSlot(bool value) {
  Slot slot;
  slot.type = VTYPE_BOOL;
  slot.b = value;
  return slot;
}

Slot MakeSlot(int value) {
  Slot slot;
  slot.type = VTYPE_INT;
  slot.i = value;
  return slot;
}

Slot MakeSlot(double value) {
  Slot slot;
  slot.type = VTYPE_DOUBLE;
  slot.d = value;
  return slot;
}

Slot MakeSlot(const CefString& value) {
  Slot slot;
  slot.type = VTYPE_STRING;
  slot.s = value.ToString16();
  return slot;
}

// Shares the storage rather than copying it. IsEqual and Copy use this to pass a whole container
// to SlotsEqual and DeepCopy, which work on slots.
Slot MakeSlot(std::shared_ptr<DictData> dict) {
  Slot slot;
  slot.type = VTYPE_DICTIONARY;
  slot.data = std::move(dict);
  return slot;
}

Slot MakeSlot(std::shared_ptr<ListData> list) {
  Slot slot;
  slot.type = VTYPE_LIST;
  slot.data = std::move(list);
  return slot;
}

bool IsEmptyContainer(const Slot& slot) {
  return (slot.type == VTYPE_DICTIONARY && slot.dict()->items.empty()) ||
         (slot.type == VTYPE_LIST && slot.list()->items.empty());
}

// Deep copy of a dictionary that leaves out empty dictionaries and lists (recursively).
std::shared_ptr<DictData> CopyWithoutEmptyChildren(const DictData& dict) {
  auto copy = std::make_shared<DictData>();
  for (const auto& item : dict.items) {
    // A dictionary child is copied shallowly here because its data is replaced just below; a deep
    // copy would be thrown away. Lists are copied whole, so empty containers inside a list stay.
    Slot child = item.second.type == VTYPE_DICTIONARY ? item.second : DeepCopy(item.second);
    if (child.type == VTYPE_DICTIONARY)
      child.data = CopyWithoutEmptyChildren(*item.second.dict());
    // Tested after the child was pruned, so emptiness travels upwards: in {a: {b: {}}} b is
    // dropped, which leaves a empty, so a is dropped too and the result is {}.
    if (!IsEmptyContainer(child))
      copy->items.emplace(item.first, std::move(child));
  }
  return copy;
}

class BinaryValueImpl final : public CefBinaryValue {
 public:
  // The storage must not be null. The reference is joined through the member, as the parameter has
  // been moved from by then; this depends on data_ being declared before reference_.
  BinaryValueImpl(std::shared_ptr<BinaryData> data, bool owned)
      : data_(std::move(data)), owned_(owned), reference_(JoinIf(owned, &data_->references)) {}

  bool IsValid() override { return valid(); }
  bool IsOwned() override { return valid() && owned_; }
  // Identity means the same storage, not the same wrapper: two references got separately for one
  // item are the same.
  bool IsSame(CefRefPtr<CefBinaryValue> that) override {
    auto* other = ImplOf<BinaryValueImpl>(that.get());
    return valid() && other && other->valid() && other->data_ == data_;
  }
  bool IsEqual(CefRefPtr<CefBinaryValue> that) override {
    auto* other = ImplOf<BinaryValueImpl>(that.get());
    return valid() && other && other->valid() && other->data_->bytes == data_->bytes;
  }
  CefRefPtr<CefBinaryValue> Copy() override {
    if (!valid())
      return nullptr;
    // The copy has storage of its own and is not owned, so it can be moved into a container
    // without another copy.
    return new BinaryValueImpl(std::make_shared<BinaryData>(*data_), false);
  }
  size_t GetSize() override { return valid() ? data_->bytes.size() : 0; }
  size_t GetData(void* buffer, size_t buffer_size, size_t data_offset) override {
    // Rejecting an offset at or past the end also keeps the subtraction below from wrapping
    // around.
    if (!valid() || !buffer || data_offset >= data_->bytes.size())
      return 0;
    // With 10 bytes, an offset of 8 and a buffer of 4, this gives min(4, 2), so 2 bytes are
    // copied.
    size_t count = std::min(buffer_size, data_->bytes.size() - data_offset);
    std::memcpy(buffer, data_->bytes.data() + data_offset, count);
    return count;
  }

  // The storage to put into a container: a copy when this reference is owned elsewhere,
  // otherwise this object's own storage, and this reference becomes invalid.
  std::shared_ptr<BinaryData> Take() {
    if (owned_)
      return std::make_shared<BinaryData>(*data_);
    // Leaves data_ null, which is what makes valid() false from now on. Callers must check
    // validity first, since the branch above dereferences data_.
    return std::move(data_);
  }

 private:
  // There are two ways to become invalid: Take moved the storage away, or the storage this
  // reference points into was sent.
  bool valid() const { return data_ && reference_.live(); }

  std::shared_ptr<BinaryData> data_;
  bool owned_;
  Reference reference_;
  IMPLEMENT_REFCOUNTING(BinaryValueImpl);
};

class DictionaryValueImpl;
class ListValueImpl;

// The characters of |key| as stored keys compare, without a copy.
std::u16string_view View(const CefString& key) {
  // The view points into the buffer of the key, so it must not outlive the key. It serves lookups,
  // which then need no temporary string.
  return std::u16string_view(reinterpret_cast<const char16_t*>(key.c_str()), key.length());
}

// Fills |slot| with the storage of a complex value being set into a container or a CefValue.
bool TakeBinary(CefRefPtr<CefBinaryValue> value, Slot* slot);
bool TakeDictionary(CefRefPtr<CefDictionaryValue> value, Slot* slot);
bool TakeList(CefRefPtr<CefListValue> value, Slot* slot);

CefRefPtr<CefValue> WrapValue(const Slot& slot, bool read_only);

// What dictionaries (by key) and lists (by index) share: their storage with its ownership and
// validity, and the typed getters and setters. |Derived| provides Find (null when missing) and Put
// (storing a slot, padding a list with nulls).
template <class Interface, class Derived, class KeyArg, class Data>
class ContainerImpl : public Interface {
 public:
  // The storage must not be null. As in BinaryValueImpl, the group is reached through data_, which
  // has to be initialized before reference_. A read-only reference joins no group and so stays
  // valid after the storage is sent.
  ContainerImpl(std::shared_ptr<Data> data, bool owned, bool read_only)
      : data_(std::move(data)),
        owned_(owned),
        read_only_(read_only),
        reference_(JoinIf(owned && !read_only, &data_->references)) {}

  bool IsValid() override { return valid(); }
  bool IsOwned() override { return valid() && owned_; }
  // An invalid container reports itself as read-only, in line with its setters, which fail.
  bool IsReadOnly() override { return read_only_ || !valid(); }
  bool IsSame(CefRefPtr<Interface> that) override {
    const ContainerImpl* other = ImplOf<Derived>(that.get());
    return valid() && other && other->valid() && other->data_ == data_;
  }
  bool IsEqual(CefRefPtr<Interface> that) override {
    const ContainerImpl* other = ImplOf<Derived>(that.get());
    if (!valid() || !other || !other->valid())
      return false;
    return SlotsEqual(MakeSlot(data_), MakeSlot(other->data_));
  }
  size_t GetSize() override { return valid() ? data_->items.size() : 0; }
  // Find gives null for an invalid container as well as for a missing item, so the getters need no
  // validity check of their own.
  CefValueType GetType(KeyArg key) override {
    const Slot* slot = self()->Find(key);
    return slot ? slot->type : VTYPE_INVALID;
  }
  CefRefPtr<CefValue> GetValue(KeyArg key) override {
    const Slot* slot = self()->Find(key);
    // Read-only passes down to the item, so a nested container cannot be edited by way of a
    // read-only parent.
    return slot ? WrapValue(*slot, self()->IsReadOnly()) : nullptr;
  }
  bool GetBool(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_BOOL);
    return slot ? slot->b : false;
  }
  // There is no conversion between types: a stored double 3.0 reads as 0 here, just like a missing
  // item.
  int GetInt(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_INT);
    return slot ? slot->i : 0;
  }
  double GetDouble(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_DOUBLE);
    return slot ? slot->d : 0.0;
  }
  CefString GetString(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_STRING);
    return slot ? CefString(slot->s) : CefString();
  }
  CefRefPtr<CefBinaryValue> GetBinary(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_BINARY);
    // The wrapper is marked as owned, so setting it into another container copies the bytes and
    // leaves this item in place.
    return slot ? WrapBinary(slot->share<BinaryData>(), true) : nullptr;
  }
  CefRefPtr<CefDictionaryValue> GetDictionary(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_DICTIONARY);
    // The wrapper shares the item's storage: unless it is read-only, edits made through it show up
    // in this container.
    return slot ? WrapDictionary(slot->share<DictData>(), true, self()->IsReadOnly()) : nullptr;
  }
  CefRefPtr<CefListValue> GetList(KeyArg key) override {
    const Slot* slot = Typed(key, VTYPE_LIST);
    return slot ? WrapList(slot->share<ListData>(), true, self()->IsReadOnly()) : nullptr;
  }

  bool SetValue(KeyArg key, CefRefPtr<CefValue> value) override;
  bool SetNull(KeyArg key) override { return Store(key, Slot()); }
  bool SetBool(KeyArg key, bool value) override { return Store(key, MakeSlot(value)); }
  bool SetInt(KeyArg key, int value) override { return Store(key, MakeSlot(value)); }
  bool SetDouble(KeyArg key, double value) override { return Store(key, MakeSlot(value)); }
  bool SetString(KeyArg key, const CefString& value) override {
    return Store(key, MakeSlot(value));
  }
  bool SetBinary(KeyArg key, CefRefPtr<CefBinaryValue> value) override {
    Slot slot;
    // The order matters: TakeBinary may empty the passed wrapper, so a read-only or invalid
    // container must refuse before that, or the caller would lose the data. SetDictionary and
    // SetList follow the same order.
    return writable() && TakeBinary(value, &slot) && Store(key, std::move(slot));
  }
  bool SetDictionary(KeyArg key, CefRefPtr<CefDictionaryValue> value) override {
    Slot slot;
    return writable() && TakeDictionary(value, &slot) && Store(key, std::move(slot));
  }
  bool SetList(KeyArg key, CefRefPtr<CefListValue> value) override {
    Slot slot;
    return writable() && TakeList(value, &slot) && Store(key, std::move(slot));
  }

 protected:
  bool valid() const { return data_ && reference_.live(); }
  bool writable() const { return valid() && !read_only_; }

  std::shared_ptr<Data> data_;
  bool owned_;

 private:
  Derived* self() { return static_cast<Derived*>(this); }
  // The pointer leads into the container's storage and holds only until the container is next
  // changed.
  const Slot* Typed(KeyArg key, cef_value_type_t type) {
    const Slot* slot = self()->Find(key);
    return slot && slot->type == type ? slot : nullptr;
  }
  bool Store(KeyArg key, Slot slot) {
    if (!writable())
      return false;
    // Put does not check validity itself, so the test above must come first.
    self()->Put(key, std::move(slot));
    return true;
  }

  bool read_only_;
  Reference reference_;
};

class DictionaryValueImpl final
    : public ContainerImpl<CefDictionaryValue, DictionaryValueImpl, const CefString&, DictData> {
 public:
  using ContainerImpl::ContainerImpl;

  CefRefPtr<CefDictionaryValue> Copy(bool exclude_empty_children) override {
    if (!valid())
      return nullptr;
    // Either way the copy is free-standing and writable, even when this dictionary is read-only.
    if (exclude_empty_children)
      return new DictionaryValueImpl(CopyWithoutEmptyChildren(*data_), false, false);
    return new DictionaryValueImpl(DeepCopy(MakeSlot(data_)).share<DictData>(), false, false);
  }
  bool Clear() override {
    if (!writable())
      return false;
    // Wrappers handed out earlier for nested items hold their own share of the storage: they stay
    // valid, but their edits no longer reach this dictionary.
    data_->items.clear();
    return true;
  }
  bool HasKey(const CefString& key) override { return Find(key) != nullptr; }
  bool GetKeys(KeyList& keys) override {
    if (!valid())
      return false;
    // Keys are appended to what the caller's vector already holds; it is not cleared.
    keys.reserve(keys.size() + data_->items.size());
    for (const auto& item : data_->items)
      keys.push_back(CefString(item.first));
    return true;
  }
  bool Remove(const CefString& key) override {
    if (!writable())
      return false;
    auto it = data_->items.find(View(key));
    if (it == data_->items.end())
      return false;
    data_->items.erase(it);
    return true;
  }

  Slot* Find(const CefString& key) {
    if (!valid())
      return nullptr;
    auto it = data_->items.find(View(key));
    return it == data_->items.end() ? nullptr : &it->second;
  }
  void Put(const CefString& key, Slot slot) {
    // One search serves both cases: it finds the key itself or the place to insert it. With keys a
    // and c, putting b finds c, and the hint inserts just before it. The key is copied to a string
    // only when it is new.
    auto it = data_->items.lower_bound(View(key));
    if (it != data_->items.end() && it->first == View(key))
      it->second = std::move(slot);
    else
      data_->items.emplace_hint(it, key.ToString16(), std::move(slot));
  }

  // Needs a valid wrapper. An owned dictionary is deep-copied so that two containers never end up
  // sharing it; a free-standing one gives up its storage and becomes invalid.
  std::shared_ptr<DictData> Take() {
    if (owned_)
      return DeepCopy(MakeSlot(data_)).share<DictData>();
    return std::move(data_);
  }

 private:
  IMPLEMENT_REFCOUNTING(DictionaryValueImpl);
};

class ListValueImpl final : public ContainerImpl<CefListValue, ListValueImpl, size_t, ListData> {
 public:
  using ContainerImpl::ContainerImpl;

  CefRefPtr<CefListValue> Copy() override {
    if (!valid())
      return nullptr;
    return new ListValueImpl(CopyData(), false, false);
  }
  bool SetSize(size_t size) override {
    if (!writable())
      return false;
    // Growing pads with default slots, which are nulls, and shrinking drops the items at the end.
    data_->items.resize(size);
    return true;
  }
  bool Clear() override { return SetSize(0); }
  bool Remove(size_t index) override {
    if (!writable() || index >= data_->items.size())
      return false;
    // Later items move down by one index, so a loop that removes several should run from the end.
    data_->items.erase(data_->items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }

  Slot* Find(size_t index) {
    return valid() && index < data_->items.size() ? &data_->items[index] : nullptr;
  }
  // Stores at any index, growing the list when needed. An empty list gets room for max(1, 0, 4) =
  // 4 items at index 0 and, if its capacity is exactly that, for max(5, 8, 4) = 8 at index 4.
  // Doubling keeps filling in order from reallocating on each call.
  void Put(size_t index, Slot slot) {
    std::vector<Slot>& items = data_->items;
    if (index < items.size()) {
      items[index] = std::move(slot);
      return;
    }
    // Lists are mostly filled one index after the other: room for a few at once.
    if (index >= items.capacity())
      items.reserve(std::max({index + 1, 2 * items.capacity(), kFirstListCapacity}));
    // Fills the gap with nulls: for a list of 2 items and index 5, indices 2 to 4 become null and
    // the new item lands at 5.
    items.resize(index);
    items.push_back(std::move(slot));
  }
  const ListData* data() const { return data_.get(); }

  // Works for owned and free-standing lists alike and leaves this wrapper usable, unlike Take. The
  // storage must still be there.
  std::shared_ptr<ListData> CopyData() const { return DeepCopy(MakeSlot(data_)).share<ListData>(); }
  std::shared_ptr<ListData> Take() {
    if (owned_)
      return CopyData();
    return std::move(data_);
  }

 private:
  IMPLEMENT_REFCOUNTING(ListValueImpl);
};

class ValueImpl final : public CefValue {
 public:
  // |reference|: the state of the storage that |slot| refers to when the value is a reference
  // into a container's complex data; null for a value of its own.
  ValueImpl(Slot slot, bool owned, bool read_only, std::shared_ptr<const ReferenceState> reference)
      : slot_(std::move(slot)),
        owned_(owned),
        read_only_(read_only),
        reference_(std::move(reference)) {}

  // Unlike the containers, a value never gives its slot away, so only the reference can end it.
  bool IsValid() override { return reference_.live(); }
  bool IsOwned() override { return IsValid() && owned_; }
  bool IsReadOnly() override { return !writable(); }
  bool IsSame(CefRefPtr<CefValue> that) override {
    auto* other = ImplOf<ValueImpl>(that.get());
    if (!other || !IsValid() || !other->IsValid())
      return false;
    if (other == this)
      return true;
    const Slot& o = other->slot_;
    // Two distinct value objects are the same only when they share complex storage. Simple data
    // has no storage, so equal ints in two objects are not the same.
    return slot_.type == o.type && slot_.data && slot_.data == o.data;
  }
  bool IsEqual(CefRefPtr<CefValue> that) override {
    auto* other = ImplOf<ValueImpl>(that.get());
    return other && IsValid() && other->IsValid() && SlotsEqual(slot_, other->slot_);
  }
  CefRefPtr<CefValue> Copy() override {
    return IsValid() ? new ValueImpl(DeepCopy(slot_), false, false, nullptr) : nullptr;
  }
  CefValueType GetType() override { return IsValid() ? slot_.type : VTYPE_INVALID; }
  // The simple getters skip the validity check because a value with simple data holds no reference
  // state: WrapValue joins none for it, and Store detaches.
  bool GetBool() override { return slot_.type == VTYPE_BOOL && slot_.b; }
  int GetInt() override { return slot_.type == VTYPE_INT ? slot_.i : 0; }
  double GetDouble() override { return slot_.type == VTYPE_DOUBLE ? slot_.d : 0.0; }
  CefString GetString() override {
    return slot_.type == VTYPE_STRING ? CefString(slot_.s) : CefString();
  }
  CefRefPtr<CefBinaryValue> GetBinary() override {
    // Marked as owned even when this value is free-standing, because the storage belongs to the
    // value and Take must not move it out.
    return Holds(VTYPE_BINARY) ? WrapBinary(slot_.share<BinaryData>(), true) : nullptr;
  }
  CefRefPtr<CefDictionaryValue> GetDictionary() override {
    return Holds(VTYPE_DICTIONARY) ? WrapDictionary(slot_.share<DictData>(), true, read_only_)
                                   : nullptr;
  }
  CefRefPtr<CefListValue> GetList() override {
    return Holds(VTYPE_LIST) ? WrapList(slot_.share<ListData>(), true, read_only_) : nullptr;
  }

  bool SetNull() override { return Store(Slot()); }
  bool SetBool(bool value) override { return Store(MakeSlot(value)); }
  bool SetInt(int value) override { return Store(MakeSlot(value)); }
  bool SetDouble(double value) override { return Store(MakeSlot(value)); }
  bool SetString(const CefString& value) override { return Store(MakeSlot(value)); }
  bool SetBinary(CefRefPtr<CefBinaryValue> value) override {
    Slot slot;
    // As in the containers, writability is tested before the passed wrapper can be emptied.
    return writable() && TakeBinary(value, &slot) && Store(std::move(slot));
  }
  bool SetDictionary(CefRefPtr<CefDictionaryValue> value) override {
    Slot slot;
    return writable() && TakeDictionary(value, &slot) && Store(std::move(slot));
  }
  bool SetList(CefRefPtr<CefListValue> value) override {
    Slot slot;
    return writable() && TakeList(value, &slot) && Store(std::move(slot));
  }

  const Slot& slot() const { return slot_; }

  // The value's complex data now lives in a container as well: the value is owned by it and
  // follows its references from here on, as a reference handed out by the container would.
  void ReferToStorage() {
    ReferenceGroup* references = slot_.references();
    // Simple data was copied into the container, so the value stays independent of it.
    if (!references)
      return;
    owned_ = true;
    // Joins the group of the storage that the container now shares, so EndReferences on the
    // container's item ends this value too.
    reference_ = Reference(references->Join());
  }

 private:
  bool writable() const { return !read_only_ && reference_.live(); }
  bool Holds(cef_value_type_t type) const { return slot_.type == type && reference_.live(); }
  bool Store(Slot slot) {
    if (!writable())
      return false;
    // Only this object's slot is replaced. If it referred to an item of a container, the container
    // keeps the old item.
    slot_ = std::move(slot);
    // Without this, sending the old container would invalidate a value that no longer has anything
    // to do with it.
    reference_.Detach();
    return true;
  }

  Slot slot_;
  bool owned_;
  bool read_only_;
  Reference reference_;
  IMPLEMENT_REFCOUNTING(ValueImpl);
};

template <class Interface, class Derived, class KeyArg, class Data>
bool ContainerImpl<Interface, Derived, KeyArg, Data>::SetValue(KeyArg key,
                                                               CefRefPtr<CefValue> value) {
  // Differs from SetDictionary and the like in that the passed value is not emptied: its slot is
  // copied, and complex data is then shared by both.
  auto* impl = ImplOf<ValueImpl>(value.get());
  // Simple data is copied; complex data is referenced, so editing |value| edits the container.
  if (!impl || !impl->IsValid() || !Store(key, impl->slot()))
    return false;
  // Done only after the store succeeded; a refused value must not be marked as owned.
  impl->ReferToStorage();
  return true;
}

bool TakeBinary(CefRefPtr<CefBinaryValue> value, Slot* slot) {
  auto* impl = ImplOf<BinaryValueImpl>(value.get());
  // Take dereferences the storage, so validity is checked first. On failure the slot is left
  // untouched.
  if (!impl || !impl->IsValid())
    return false;
  slot->type = VTYPE_BINARY;
  // The type and the data must be set together, since the type decides how the data pointer is
  // read.
  slot->data = impl->Take();
  return true;
}

bool TakeDictionary(CefRefPtr<CefDictionaryValue> value, Slot* slot) {
  auto* impl = ImplOf<DictionaryValueImpl>(value.get());
  if (!impl || !impl->IsValid())
    return false;
  slot->type = VTYPE_DICTIONARY;
  slot->data = impl->Take();
  return true;
}

bool TakeList(CefRefPtr<CefListValue> value, Slot* slot) {
  auto* impl = ImplOf<ListValueImpl>(value.get());
  if (!impl || !impl->IsValid())
    return false;
  slot->type = VTYPE_LIST;
  slot->data = impl->Take();
  return true;
}

CefRefPtr<CefValue> WrapValue(const Slot& slot, bool read_only) {
  ReferenceGroup* references = slot.references();
  // Complex data becomes an owned reference into the container. Simple data becomes an independent
  // copy, so setting it later does not change the container.
  return new ValueImpl(slot, references != nullptr, read_only,
                       JoinIf(references && !read_only, references));
}

}  // namespace

CefRefPtr<CefBinaryValue> WrapBinary(std::shared_ptr<BinaryData> data, bool owned) {
  return new BinaryValueImpl(std::move(data), owned);
}

CefRefPtr<CefDictionaryValue> WrapDictionary(std::shared_ptr<DictData> data,
                                             bool owned,
                                             bool read_only) {
  return new DictionaryValueImpl(std::move(data), owned, read_only);
}

CefRefPtr<CefListValue> WrapList(std::shared_ptr<ListData> data, bool owned, bool read_only) {
  return new ListValueImpl(std::move(data), owned, read_only);
}

// The pointer is borrowed and holds only while something keeps the storage alive. It is null once
// the list's storage was taken.
const ListData* StorageOf(const CefRefPtr<CefListValue>& list) {
  auto* impl = ImplOf<ListValueImpl>(list.get());
  return impl ? impl->data() : nullptr;
}

CefRefPtr<CefListValue> TransferList(CefRefPtr<CefListValue> list) {
  auto* impl = ImplOf<ListValueImpl>(list.get());
  if (!impl || !impl->IsValid())
    return nullptr;
  // A free-standing list is emptied and becomes invalid for the sender. For an owned list a deep
  // copy is sent, and the original stays valid in its container.
  std::shared_ptr<ListData> data = impl->Take();
  for (const Slot& item : data->items) {
    // Simple items have no data and nothing to end.
    if (item.data)
      EndReferences(item);
  }
  // The list's own group is separate from those of its items. Ending it also clears the state, so
  // references made by the receiver start out valid.
  data->references.End();
  return WrapList(std::move(data), false, false);
}

// The argument stays usable, and later edits to it do not show in the copy. An unusable list gives
// an empty read-only list rather than null, so callers need no null check.
CefRefPtr<CefListValue> ReadOnlyCopy(CefRefPtr<CefListValue> list) {
  auto* impl = ImplOf<ListValueImpl>(list.get());
  if (!impl || !impl->IsValid())
    return WrapList(std::make_shared<ListData>(), false, true);
  return WrapList(impl->CopyData(), false, true);
}

}  // namespace zefo_cef

CefRefPtr<CefValue> CefValue::Create() {
  // Starts as a null value that is writable and belongs to no container.
  return new zefo_cef::ValueImpl(zefo_cef::Slot(), false, false, nullptr);
}

CefRefPtr<CefBinaryValue> CefBinaryValue::Create(const void* data, size_t data_size) {
  auto storage = std::make_shared<zefo_cef::BinaryData>();
  // A null pointer or a size of zero gives a valid, empty binary. Otherwise the bytes are copied,
  // so the caller may free its buffer right away.
  if (data && data_size > 0) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    storage->bytes.assign(bytes, bytes + data_size);
  }
  return zefo_cef::WrapBinary(std::move(storage), false);
}

CefRefPtr<CefDictionaryValue> CefDictionaryValue::Create() {
  // Neither owned nor read-only, so the first container it is set into takes over this storage
  // without copying.
  return zefo_cef::WrapDictionary(std::make_shared<zefo_cef::DictData>(), false, false);
}

CefRefPtr<CefListValue> CefListValue::Create() {
  return zefo_cef::WrapList(std::make_shared<zefo_cef::ListData>(), false, false);
}
