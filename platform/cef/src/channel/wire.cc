#include "wire.h"

#include <cstring>
#include <vector>

namespace zefo_cef {
namespace wire {
namespace {

void StoreU32(uint32_t value, char* out) {
  for (int k = 0; k < 4; ++k)
    out[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

uint32_t LoadU32(const char* in) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(in);
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

}  // namespace

Writer::Writer(Command command) {
  buffer_.reserve(64);
  buffer_.resize(4);
  buffer_.push_back(static_cast<char>(command));
}

void Writer::Raw(const void* data, size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
}

void Writer::U8(uint8_t value) {
  buffer_.push_back(static_cast<char>(value));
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

void Writer::String16(const CefString& value) {
  U32(static_cast<uint32_t>(value.length()));
  for (size_t k = 0; k < value.length(); ++k) {
    auto unit = static_cast<uint16_t>(value.c_str()[k]);
    uint8_t bytes[2] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)};
    Raw(bytes, 2);
  }
}

template <class Container, class Key>
void Writer::Entry(Container& container, Key key) {
  cef_value_type_t type = container->GetType(key);
  U8(static_cast<uint8_t>(type));
  switch (type) {
    case VTYPE_BOOL:
      U8(container->GetBool(key) ? 1 : 0);
      break;
    case VTYPE_INT:
      I32(container->GetInt(key));
      break;
    case VTYPE_DOUBLE:
      F64(container->GetDouble(key));
      break;
    case VTYPE_STRING:
      String16(container->GetString(key));
      break;
    case VTYPE_BINARY: {
      CefRefPtr<CefBinaryValue> binary = container->GetBinary(key);
      std::vector<char> bytes(binary->GetSize());
      binary->GetData(bytes.data(), bytes.size(), 0);
      U32(static_cast<uint32_t>(bytes.size()));
      Raw(bytes.data(), bytes.size());
      break;
    }
    case VTYPE_DICTIONARY:
      DictBody(container->GetDictionary(key));
      break;
    case VTYPE_LIST:
      List(container->GetList(key));
      break;
    default:
      break;
  }
}

void Writer::List(CefRefPtr<CefListValue> list) {
  size_t size = list ? list->GetSize() : 0;
  U32(static_cast<uint32_t>(size));
  for (size_t k = 0; k < size; ++k)
    Entry(list, k);
}

void Writer::DictBody(CefRefPtr<CefDictionaryValue> dict) {
  CefDictionaryValue::KeyList keys;
  dict->GetKeys(keys);
  U32(static_cast<uint32_t>(keys.size()));
  for (const CefString& key : keys) {
    String16(key);
    Entry(dict, key);
  }
}

const std::string& Writer::Finish() {
  StoreU32(static_cast<uint32_t>(buffer_.size() - 4), &buffer_[0]);
  return buffer_;
}

bool Reader::Raw(void* out, size_t size) {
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

bool Reader::String16(CefString* value) {
  uint32_t count;
  if (!U32(&count) || count > (size_ - pos_) / 2)
    return false;
  std::u16string units(count, u'\0');
  for (uint32_t k = 0; k < count; ++k) {
    auto low = static_cast<uint8_t>(data_[pos_ + 2 * k]);
    auto high = static_cast<uint8_t>(data_[pos_ + 2 * k + 1]);
    units[k] = static_cast<char16_t>(low | (high << 8));
  }
  pos_ += 2 * static_cast<size_t>(count);
  *value = units;
  return true;
}

template <class Container, class Key>
bool Reader::Entry(Container& container, Key key, int depth) {
  uint8_t type;
  if (!U8(&type))
    return false;
  switch (type) {
    case VTYPE_INVALID:
    case VTYPE_NULL:
      return container->SetNull(key);
    case VTYPE_BOOL: {
      uint8_t value;
      return U8(&value) && value <= 1 && container->SetBool(key, value == 1);
    }
    case VTYPE_INT: {
      int32_t value;
      return I32(&value) && container->SetInt(key, value);
    }
    case VTYPE_DOUBLE: {
      double value;
      return F64(&value) && container->SetDouble(key, value);
    }
    case VTYPE_STRING: {
      CefString value;
      return String16(&value) && container->SetString(key, value);
    }
    case VTYPE_BINARY: {
      uint32_t size;
      if (!U32(&size) || size > size_ - pos_)
        return false;
      pos_ += size;
      return container->SetBinary(key, CefBinaryValue::Create(data_ + pos_ - size, size));
    }
    case VTYPE_DICTIONARY: {
      CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
      return depth < kMaxDepth && DictBody(dict, depth + 1) && container->SetDictionary(key, dict);
    }
    case VTYPE_LIST: {
      CefRefPtr<CefListValue> list = CefListValue::Create();
      return depth < kMaxDepth && ListBody(list, depth + 1) && container->SetList(key, list);
    }
    default:
      return false;
  }
}

bool Reader::ListBody(CefRefPtr<CefListValue> list, int depth) {
  uint32_t size;
  // Every entry takes at least one byte.
  if (!U32(&size) || size > size_ - pos_)
    return false;
  for (uint32_t k = 0; k < size; ++k) {
    if (!Entry(list, static_cast<size_t>(k), depth))
      return false;
  }
  return true;
}

bool Reader::DictBody(CefRefPtr<CefDictionaryValue> dict, int depth) {
  uint32_t size;
  if (!U32(&size) || size > size_ - pos_)
    return false;
  for (uint32_t k = 0; k < size; ++k) {
    CefString key;
    if (!String16(&key) || !Entry(dict, key, depth))
      return false;
  }
  return true;
}

bool Reader::List(CefRefPtr<CefListValue>* list) {
  *list = CefListValue::Create();
  return ListBody(*list, 0);
}

Split NextFrame(const std::string& buffer, size_t* offset, const char** body, size_t* body_size) {
  size_t available = buffer.size() - *offset;
  if (available < 4)
    return Split::kNeedMore;
  uint32_t size = LoadU32(buffer.data() + *offset);
  if (size == 0 || size > kMaxBody)
    return Split::kBadLength;
  if (available - 4 < size)
    return Split::kNeedMore;
  *body = buffer.data() + *offset + 4;
  *body_size = size;
  *offset += 4 + size;
  return Split::kFrame;
}

}  // namespace wire
}  // namespace zefo_cef
