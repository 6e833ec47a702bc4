// Copyright (c) Zefo. All rights reserved.

#include "render/cef_js_bridge.h"

#include <utility>

namespace omek_cef {

namespace {

// Message names are converted to UTF-16 once per process; every page call reuses them.
const CefString& JsCallbackName() {
  static const CefString name("JsCallback");
  return name;
}

const CefString& RegisterToNativeName() {
  static const CefString name("ExecuteJsRegisterToNative");
  return name;
}

// Ids travel as 32-bit ints with the same bits: ids from 2^31 on are sent as negative ints.
int ToMessageId(uint32_t id) {
  return static_cast<int>(id);
}

uint32_t FromMessageId(int id) {
  return static_cast<uint32_t>(id);
}

}  // namespace

CefJsBridge::CefJsBridge() : next_callback_id_(0), next_function_id_(0) {}

CefJsBridge::~CefJsBridge() {
  pending_callbacks_.clear();
  page_functions_.clear();
}

bool CefJsBridge::SendNativeCall(const CefString& function_name,
                                 const CefString& params,
                                 CefRefPtr<CefV8Value> callback) {
  // One lookup serves the held-id test and, as the hint, the insertion: ids mostly grow, so the
  // new entry usually goes right before the end.
  const auto slot = pending_callbacks_.lower_bound(next_callback_id_);
  if (slot != pending_callbacks_.end() && slot->first == next_callback_id_)
    return false;

  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  CefRefPtr<CefFrame> target = SendingFrame(context);
  if (!target)
    return false;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(JsCallbackName());
  CefRefPtr<CefListValue> message_args = message->GetArgumentList();
  message_args->SetString(0, function_name);
  message_args->SetString(1, params);
  message_args->SetInt(2, ToMessageId(next_callback_id_));

  const uint32_t id = next_callback_id_++;
  pending_callbacks_.emplace_hint(slot, id,
                                  ContextFunction{std::move(context), std::move(callback)});
  target->SendProcessMessage(PID_BROWSER, std::move(message));
  return true;
}

bool CefJsBridge::RegisterPageFunction(const CefString& function_name,
                                       CefRefPtr<CefV8Value> page_function,
                                       CefRefPtr<CefV8Value> callback) {
  if (!page_function || !page_function->IsFunction())
    return false;
  if (page_functions_.count(next_function_id_))
    return false;

  CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
  CefRefPtr<CefFrame> target = SendingFrame(context);
  if (!target)
    return false;
  page_functions_.emplace(next_function_id_, ContextFunction{context, std::move(page_function)});

  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(RegisterToNativeName());
  CefRefPtr<CefListValue> message_args = message->GetArgumentList();
  message_args->SetString(0, function_name);
  message_args->SetInt(1, ToMessageId(next_function_id_));

  // A held callback id only drops the registration callback; the registration itself goes on.
  if (callback && callback->IsFunction() && !pending_callbacks_.count(next_callback_id_)) {
    pending_callbacks_.emplace(next_callback_id_, ContextFunction{context, std::move(callback)});
    message_args->SetInt(2, ToMessageId(next_callback_id_));
    ++next_callback_id_;
  }

  target->SendProcessMessage(PID_BROWSER, std::move(message));
  ++next_function_id_;
  return true;
}

bool CefJsBridge::RunPageCallback(CefRefPtr<CefListValue> arguments) {
  const uint32_t id = FromMessageId(arguments->GetInt(0));
  const auto it = pending_callbacks_.find(id);
  if (it == pending_callbacks_.end())
    return false;
  // The entry is copied: the callback may call into the bridge, and a nested answer for this id
  // would erase the table slot while the callback still runs.
  const ContextFunction entry = it->second;
  if (!RunEntry(entry, arguments))
    return false;
  // By key, not by iterator: the callback may have added entries of its own.
  pending_callbacks_.erase(id);
  return true;
}

bool CefJsBridge::RunPageFunction(CefRefPtr<CefListValue> arguments) {
  const auto it = page_functions_.find(FromMessageId(arguments->GetInt(0)));
  if (it == page_functions_.end())
    return false;
  // Page functions are never removed, so the table slot outlives the call.
  return RunEntry(it->second, arguments);
}

void CefJsBridge::SetNextIdsForTesting(uint32_t next_callback_id, uint32_t next_function_id) {
  next_callback_id_ = next_callback_id;
  next_function_id_ = next_function_id;
}

bool CefJsBridge::RunEntry(const ContextFunction& entry, const CefRefPtr<CefListValue>& arguments) {
  const CefRefPtr<CefV8Value>& function = entry.function;
  if (!function || !function->IsValid() || !function->IsFunction() || !entry.context->IsValid())
    return false;

  entry.context->Enter();
  function->ExecuteFunction(nullptr, ToV8Arguments(arguments));
  entry.context->Exit();
  return true;
}

void CefJsBridge::SendToBrowser(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                CefRefPtr<CefProcessMessage> message) {
  CefRefPtr<CefFrame> target = SendingFrame(std::move(browser), std::move(frame));
  if (target)
    target->SendProcessMessage(PID_BROWSER, std::move(message));
}

CefRefPtr<CefFrame> CefJsBridge::SendingFrame(CefRefPtr<CefBrowser> browser,
                                              CefRefPtr<CefFrame> frame) {
  if (!browser)
    return nullptr;
  CefRefPtr<CefFrame> target = browser->GetMainFrame();
  return target ? target : frame;
}

CefRefPtr<CefFrame> CefJsBridge::SendingFrame(const CefRefPtr<CefV8Context>& context) {
  return context ? SendingFrame(context->GetBrowser(), context->GetFrame()) : nullptr;
}

}  // namespace omek_cef
