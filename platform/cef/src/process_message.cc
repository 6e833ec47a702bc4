#include "process_message.h"

#include <string>
#include <utility>

#include "impl_of.h"
#include "string_util.h"
#include "values.h"

namespace zefo_cef {
namespace {

// The name is kept in UTF-8, as both readers of sent messages take it: a short ASCII name then
// needs no allocation of its own.
class ProcessMessageImpl final : public CefProcessMessage {
 public:
  ProcessMessageImpl(std::string name, CefRefPtr<CefListValue> args, bool read_only)
      : name_(std::move(name)), args_(std::move(args)), read_only_(read_only) {}

  bool IsValid() override { return args_ != nullptr; }
  bool IsReadOnly() override { return read_only_; }
  CefRefPtr<CefProcessMessage> Copy() override {
    if (!args_)
      return nullptr;
    return new ProcessMessageImpl(name_, args_->Copy(), false);
  }
  // Empty once the message was sent, like every getter of an invalid message.
  CefString GetName() override { return CefString(name_); }
  CefRefPtr<CefListValue> GetArgumentList() override { return args_; }

  bool Take(std::string* name, CefRefPtr<CefListValue>* args) {
    if (!args_)
      return false;
    *name = std::move(name_);
    *args = TransferList(std::move(args_));
    return *args != nullptr;
  }

 private:
  std::string name_;
  CefRefPtr<CefListValue> args_;
  bool read_only_;
  IMPLEMENT_REFCOUNTING(ProcessMessageImpl);
};

}  // namespace

CefRefPtr<CefProcessMessage> MakeReceivedMessage(std::string name, CefRefPtr<CefListValue> args) {
  return new ProcessMessageImpl(std::move(name), std::move(args), true);
}

bool TakeMessage(CefRefPtr<CefProcessMessage> message,
                 std::string* name,
                 CefRefPtr<CefListValue>* args) {
  auto* impl = ImplOf<ProcessMessageImpl>(message.get());
  return impl && impl->Take(name, args);
}

}  // namespace zefo_cef

CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  return new zefo_cef::ProcessMessageImpl(zefo_cef::Utf8Of(name), CefListValue::Create(), false);
}
