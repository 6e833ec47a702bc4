#include "process_message.h"

#include <utility>

#include "impl_of.h"
#include "values.h"

namespace zefo_cef {
namespace {

class ProcessMessageImpl final : public CefProcessMessage {
 public:
  ProcessMessageImpl(CefString name, CefRefPtr<CefListValue> args, bool read_only)
      : name_(std::move(name)), args_(std::move(args)), read_only_(read_only) {}

  bool IsValid() override { return args_ != nullptr; }
  bool IsReadOnly() override { return read_only_; }
  CefRefPtr<CefProcessMessage> Copy() override {
    if (!args_)
      return nullptr;
    return new ProcessMessageImpl(name_, args_->Copy(), false);
  }
  // Empty once the message was sent, like every getter of an invalid message.
  CefString GetName() override { return name_; }
  CefRefPtr<CefListValue> GetArgumentList() override { return args_; }

  bool Take(CefString* name, CefRefPtr<CefListValue>* args) {
    if (!args_)
      return false;
    *name = std::move(name_);
    *args = TransferList(std::move(args_));
    return *args != nullptr;
  }

 private:
  CefString name_;
  CefRefPtr<CefListValue> args_;
  bool read_only_;
  IMPLEMENT_REFCOUNTING(ProcessMessageImpl);
};

}  // namespace

CefRefPtr<CefProcessMessage> MakeReceivedMessage(CefString name, CefRefPtr<CefListValue> args) {
  return new ProcessMessageImpl(std::move(name), std::move(args), true);
}

bool TakeMessage(CefRefPtr<CefProcessMessage> message,
                 CefString* name,
                 CefRefPtr<CefListValue>* args) {
  auto* impl = ImplOf<ProcessMessageImpl>(message.get());
  return impl && impl->Take(name, args);
}

}  // namespace zefo_cef

CefRefPtr<CefProcessMessage> CefProcessMessage::Create(const CefString& name) {
  return new zefo_cef::ProcessMessageImpl(name, CefListValue::Create(), false);
}
