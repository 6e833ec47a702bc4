// The host channel's framing, shared by the renderer and the host.
//
// A frame is a 32-bit little-endian body length followed by the body: one command byte and its
// fields. Fields: integers little-endian, doubles as their IEEE bits, text as a 32-bit length
// and UTF-8 bytes, value strings as a 32-bit count and UTF-16 code units (so every CefString
// crosses unchanged), values as a type byte (VTYPE_*) and their data.
//
// Host to renderer (each answered by one reply, after any messages the command made the
// application send):
//   kCreateBrowser  i32 browser, i64 main frame, u8 main frame in this process
//   kCreateFrame    i32 browser, i64 frame, i64 parent, text name
//   kRemoveFrame    i32 browser, i64 frame
//   kDestroyBrowser i32 browser
//   kNavigate       i32 browser, i64 frame, text url, text page script   -> kScriptReply
//   kEval           i32 browser, i64 frame, text code                    -> kScriptReply
//   kFocus          i32 browser, i64 frame, u8 FocusKind
//   kDeliver        i32 browser, i64 frame, text name, list args         -> kDeliverReply
//   kShutdown       (no reply: the renderer ends)
// Renderer to host:
//   kDoneReply      (no fields)
//   kScriptReply    u8 ok, text value, text exception
//   kDeliverReply   u8 handled
//   kMessage        i32 browser, i64 frame, text name, list args (at any time)
// A renderer that receives a frame it cannot read writes one line to stderr and exits non-zero.
#ifndef ZEFO_CEF_SRC_CHANNEL_WIRE_H_
#define ZEFO_CEF_SRC_CHANNEL_WIRE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "include/cef_values.h"

namespace zefo_cef {

struct DictData;
struct ListData;
struct Slot;

namespace wire {

enum Command : uint8_t {
  kCreateBrowser = 1,
  kCreateFrame = 2,
  kRemoveFrame = 3,
  kDestroyBrowser = 4,
  kNavigate = 5,
  kEval = 6,
  kFocus = 7,
  kDeliver = 8,
  kShutdown = 9,
  kDoneReply = 64,
  kScriptReply = 65,
  kDeliverReply = 66,
  kMessage = 67,
};

// Largest accepted body.
constexpr uint32_t kMaxBody = 64u << 20;
// Deepest accepted nesting of dictionaries and lists.
constexpr int kMaxDepth = 64;
// The switch (--NAME=FD) that tells a sub-process which inherited descriptor is its channel.
constexpr char kChannelSwitch[] = "zefo-cef-channel";

// Builds one frame, in a buffer of its own or at the end of a buffer that may hold frames before
// it (so that several frames leave in one write).
class Writer {
 public:
  explicit Writer(Command command);
  Writer(std::string* out, Command command);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void U8(uint8_t value);
  void I32(int32_t value);
  void I64(int64_t value);
  void F64(double value);
  void Text(const std::string& value);
  void List(CefRefPtr<CefListValue> list);
  // The buffer, with this frame finished at its end (length patched in).
  const std::string& Finish();

 private:
  void Raw(const void* data, size_t size);
  void U32(uint32_t value);
  void String16(const std::u16string& value);
  void Value(const Slot& slot);
  void ListBody(const ListData& list);
  void DictBody(const DictData& dict);

  std::string own_;
  std::string* buffer_;
  size_t start_;
};

// Reads the fields of one body (after its command byte); every read fails past the end.
class Reader {
 public:
  Reader(const char* data, size_t size) : data_(data), size_(size) {}
  bool U8(uint8_t* value);
  bool I32(int32_t* value);
  bool I64(int64_t* value);
  bool F64(double* value);
  bool Text(std::string* value);
  // A new list; read-only for the arguments of a received message.
  bool List(CefRefPtr<CefListValue>* list, bool read_only = false);
  bool AtEnd() const { return pos_ == size_; }

 private:
  bool Raw(void* out, size_t size);
  bool U32(uint32_t* value);
  bool String16(std::u16string* value);
  bool Value(Slot* slot, int depth);
  bool ListBody(ListData* list, int depth);
  bool DictBody(DictData* dict, int depth);

  const char* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Result of looking for a frame at the front of a buffer.
enum class Split { kFrame, kNeedMore, kBadLength };

// Looks at |buffer| from |*offset|: on kFrame, |*body| / |*body_size| describe the body and
// |*offset| moves past the frame.
Split NextFrame(const std::string& buffer, size_t* offset, const char** body, size_t* body_size);

}  // namespace wire
}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_CHANNEL_WIRE_H_
