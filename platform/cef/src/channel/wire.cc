/*
 * Turns commands and CEF values into length-prefixed frames and back. A Writer reserves room for
 * the length, appends fields, and fills the length in when Finish() is called; NextFrame() finds a
 * whole frame in received bytes, and a Reader then takes the fields from its body in the order
 * they were written. Values recurse through lists and dictionaries on both sides. The Reader
 * checks each count against the bytes left before using it, and a failed read may already have
 * consumed part of a field, so the body should be given up after a failure.
 */
#include "wire.h"

#include <algorithm>
#include <cstring>

#include "values.h"

namespace zefo_cef {
namespace wire {
namespace {

// Most entries a list reserves room for before they are read.
constexpr size_t kReserveLimit = 1024;

// Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void StoreU32(uint32_t value, char* out) {
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

uint32_t LoadU32(const char* in) {
  // Read as unsigned bytes: where char is signed, a byte such as 0xFF would otherwise extend its
  // sign over the higher bytes.
  const auto* bytes = reinterpret_cast<const uint8_t*>(in);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

// own_ is declared before start_ and so is already constructed when the other constructor reads
// its size.
Writer::Writer(Command command) : Writer(&own_, command) {
  own_.reserve(64);
}

Writer::Writer(std::string* out, Command command) : buffer_(out), start_(out->size()) {
  // Four bytes hold the place of the length until Finish(); start_ marks them, since earlier
  // frames may precede this one in the buffer.
  buffer_->resize(start_ + 4);
  buffer_->push_back(static_cast<char>(command));
}

void Writer::Raw(const void* data, size_t size) {
  buffer_->append(static_cast<const char*>(data), size);
}

void Writer::U8(uint8_t value) {
  buffer_->push_back(static_cast<char>(value));
}

void Writer::U32(uint32_t value) {
  char bytes[4];
  StoreU32(value, bytes);
  Raw(bytes, 4);
}

void Writer::I32(int32_t value) {
  U32(static_cast<uint32_t>(value));
}

void Writer::I64(int64_t value) {
  auto bits = static_cast<uint64_t>(value);
  // Low half first, so that the eight bytes together are little-endian.
  U32(static_cast<uint32_t>(bits));
  U32(static_cast<uint32_t>(bits >> 32));
}

void Writer::F64(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  I64(static_cast<int64_t>(bits));
}

void Writer::Text(const std::string& value) {
  U32(static_cast<uint32_t>(value.size()));
  Raw(value.data(), value.size());
}

// The count is in code units, not bytes: "ab" becomes 02 00 00 00 61 00 62 00.
void Writer::String16(const std::u16string& value) {
  U32(static_cast<uint32_t>(value.size()));
  size_t at = buffer_->size();
  buffer_->resize(at + 2 * value.size());
  // For an empty string |at| equals the buffer's size, where operator[] still gives a valid
  // reference to the terminator; nothing is written through it.
  char* out = &(*buffer_)[at];
  for (char16_t unit : value) {
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  }
}

void Writer::Value(const Slot& slot) {
  U8(static_cast<uint8_t>(slot.type));
  switch (slot.type) {
    case VTYPE_BOOL:
      U8(slot.b ? 1 : 0);
      break;
    case VTYPE_INT:
      I32(slot.i);
      break;
    case VTYPE_DOUBLE:
      F64(slot.d);
      break;
    case VTYPE_STRING:
      String16(slot.s);
      break;
    case VTYPE_BINARY:
      U32(static_cast<uint32_t>(slot.binary()->bytes.size()));
      Raw(slot.binary()->bytes.data(), slot.binary()->bytes.size());
      break;
    case VTYPE_DICTIONARY:
      DictBody(*slot.dict());
      break;
    case VTYPE_LIST:
      ListBody(*slot.list());
      break;
    // Null and invalid values consist of the type byte alone.
    default:
      break;
  }
}

void Writer::ListBody(const ListData& list) {
  U32(static_cast<uint32_t>(list.items.size()));
  for (const Slot& item : list.items)
    Value(item);
}

void Writer::DictBody(const DictData& dict) {
  U32(static_cast<uint32_t>(dict.items.size()));
  for (const auto& item : dict.items) {
    String16(item.first);
    Value(item.second);
  }
}

void Writer::List(CefRefPtr<CefListValue> list) {
  const ListData* data = StorageOf(list);
  if (data)
    ListBody(*data);
  else
    U32(0);
}

const std::string& Writer::Finish() {
  // The length covers the body but not its own four bytes: a frame with a command and one I32
  // takes 9 bytes and stores 5. Call this after the last field, since bytes added later are not
  // counted.
  StoreU32(static_cast<uint32_t>(buffer_->size() - start_ - 4), &(*buffer_)[start_]);
  return *buffer_;
}

bool Reader::Raw(void* out, size_t size) {
  // pos_ never exceeds size_, so this subtraction cannot wrap, whereas pos_ + size could.
  if (size > size_ - pos_)
    return false;
  std::memcpy(out, data_ + pos_, size);
  pos_ += size;
  return true;
}

bool Reader::U8(uint8_t* value) {
  return Raw(value, 1);
}

bool Reader::U32(uint32_t* value) {
  char bytes[4];
  if (!Raw(bytes, 4))
    return false;
  *value = LoadU32(bytes);
  return true;
}

bool Reader::I32(int32_t* value) {
  uint32_t bits;
  if (!U32(&bits))
    return false;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool Reader::I64(int64_t* value) {
  uint32_t low, high;
  if (!U32(&low) || !U32(&high))
    return false;
  *value = static_cast<int64_t>(static_cast<uint64_t>(low) | (static_cast<uint64_t>(high) << 32));
  return true;
}

bool Reader::F64(double* value) {
  int64_t bits;
  if (!I64(&bits))
    return false;
  std::memcpy(value, &bits, sizeof *value);
  return true;
}

bool Reader::Text(std::string* value) {
  uint32_t size;
  if (!U32(&size) || size > size_ - pos_)
    return false;
  value->assign(data_ + pos_, size);
  pos_ += size;
  return true;
}

bool Reader::String16(std::u16string* value) {
  uint32_t count;
  // Dividing the bytes left avoids doubling a 32-bit count, which could wrap to a small number.
  // With 7 bytes left, at most 3 units are accepted.
  if (!U32(&count) || count > (size_ - pos_) / 2)
    return false;
  value->resize(count);
  const char* in = data_ + pos_;
  for (char16_t& unit : *value) {
    unit = static_cast<char16_t>(static_cast<uint8_t>(in[0]) | (static_cast<uint8_t>(in[1]) << 8));
    in += 2;
  }
  pos_ += 2 * static_cast<size_t>(count);
  return true;
}

bool Reader::Value(Slot* slot, int depth) {
  uint8_t type;
  if (!U8(&type))
    return false;
  switch (type) {
    case VTYPE_INVALID:
    case VTYPE_NULL:
      // An invalid value arrives as null, so the two are not told apart after crossing.
      slot->type = VTYPE_NULL;
      return true;
    case VTYPE_BOOL: {
      uint8_t value;
      // Bytes other than 0 and 1 are refused, as Writer::Value() produces no others.
      if (!U8(&value) || value > 1)
        return false;
      slot->type = VTYPE_BOOL;
      slot->b = value == 1;
      return true;
    }
    case VTYPE_INT:
      slot->type = VTYPE_INT;
      return I32(&slot->i);
    case VTYPE_DOUBLE:
      slot->type = VTYPE_DOUBLE;
      return F64(&slot->d);
    case VTYPE_STRING:
      slot->type = VTYPE_STRING;
      return String16(&slot->s);
    case VTYPE_BINARY: {
      uint32_t size;
      if (!U32(&size) || size > size_ - pos_)
        return false;
      const auto* bytes = reinterpret_cast<const uint8_t*>(data_ + pos_);
      pos_ += size;
      auto binary = std::make_shared<BinaryData>();
      binary->bytes.assign(bytes, bytes + size);
      slot->type = VTYPE_BINARY;
      slot->data = std::move(binary);
      return true;
    }
    case VTYPE_DICTIONARY:
      slot->type = VTYPE_DICTIONARY;
      slot->data = std::make_shared<DictData>();
      // Entries of the outermost list are read at depth 0, so 64 containers may nest inside it and
      // the next one fails. This bounds the recursion, and with it the stack that a received body
      // can use.
      return depth < kMaxDepth && DictBody(slot->dict(), depth + 1);
    case VTYPE_LIST:
      slot->type = VTYPE_LIST;
      slot->data = std::make_shared<ListData>();
      return depth < kMaxDepth && ListBody(slot->list(), depth + 1);
    default:
      // The size of an unknown type's data is unknown too, so nothing after it could be read.
      return false;
  }
}

bool Reader::ListBody(ListData* list, int depth) {
  uint32_t size;
  // Every entry takes at least one byte.
  if (!U32(&size) || size > size_ - pos_)
    return false;
  // Reserved only up to a bound: the count is not yet backed by entries that read.
  list->items.reserve(std::min<size_t>(size, kReserveLimit));
  for (uint32_t k = 0; k < size; ++k) {
    list->items.emplace_back();
    // The pointer is used only until the next emplace_back(), which may move the entries; nested
    // reads grow their own containers.
    if (!Value(&list->items.back(), depth))
      return false;
  }
  return true;
}

bool Reader::DictBody(DictData* dict, int depth) {
  uint32_t size;
  // A loose bound: an entry takes at least five bytes, four for the key's count and one for the
  // value's type. Shortfalls that pass here fail in the loop.
  if (!U32(&size) || size > size_ - pos_)
    return false;
  for (uint32_t k = 0; k < size; ++k) {
    std::u16string key;
    Slot value;
    if (!String16(&key) || !Value(&value, depth))
      return false;
    // A repeated key keeps its last value, as setting it again would.
    dict->items.insert_or_assign(std::move(key), std::move(value));
  }
  return true;
}

bool Reader::List(CefRefPtr<CefListValue>* list, bool read_only) {
  auto data = std::make_shared<zefo_cef::ListData>();
  // The caller's |list| is set only once the whole list has been read.
  if (!ListBody(data.get(), 0))
    return false;
  *list = WrapList(std::move(data), false, read_only);
  return true;
}

Split NextFrame(const std::string& buffer, size_t* offset, const char** body, size_t* body_size) {
  // |*offset| must not be past the end of the buffer, or this subtraction wraps.
  size_t available = buffer.size() - *offset;
  if (available < 4)
    return Split::kNeedMore;
  uint32_t size = LoadU32(buffer.data() + *offset);
  // Checked before waiting for the body, so a bad length is reported at once. Zero is bad because
  // a body has at least its command byte.
  if (size == 0 || size > kMaxBody)
    return Split::kBadLength;
  // |*offset| stays at the length, so the caller can retry from there when more bytes have
  // arrived. On success |*body| points into |buffer| and is valid only until that changes.
  if (available - 4 < size)
    return Split::kNeedMore;
  *body = buffer.data() + *offset + 4;
  *body_size = size;
  *offset += 4 + size;
  return Split::kFrame;
}

}  // namespace wire
}  // namespace zefo_cef
