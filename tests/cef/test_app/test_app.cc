/*
 * Gives pages a small native API through a V8 extension and answers messages sent to the renderer,
 * so that values, exceptions and object lifetimes can be observed from outside. A page call goes
 * through the script wrapper to the handler, which picks the behaviour by function name. The
 * handler and the message callbacks share one TestApp: a function stored by a page call is run
 * later, when a message asks for it. Context callbacks count contexts and hold on to the first
 * one, and a probe message reports that state. Registration has to come before pages can call
 * anything.
 */
#include "test_app.h"

#include <cstdio>
#include <string>

namespace zefo_test {
namespace {

// Each wrapper declares its native function inside its own body. The name declared there is the
// string Execute receives, so renaming one means changing the matching comparison too.
const char kExtensionScript[] = R"JS(
var testExt = {};
(function() {
  testExt.echo = function(value) { native function echo(); return echo(value); };
  testExt.fail = function(text) { native function fail(); return fail(text); };
  testExt.refuse = function(text) { native function refuse(); return refuse(text); };
  testExt.noValue = function() { native function noValue(); return noValue(); };
  testExt.send = function(name) { native function send(); return send(name); };
  testExt.keep = function(fn) { native function keep(); return keep(fn); };
  testExt.print = function(text) { native function print(); return print(text); };
  testExt.info = function() { native function info(); return info(); };
})();
)JS";

// The message with one argument of every value type (and a double with an integral value).
CefRefPtr<CefProcessMessage> TypedMessage(const CefString& name) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  // The length is passed as sizeof, 3 here, so the leading zero byte is data and does not end the
  // value.
  const unsigned char bytes[] = {0, 1, 255};
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  CefRefPtr<CefListValue> inner = CefListValue::Create();
  // The nested containers are filled before they are handed to their parent: CEF moves an unowned
  // value into the container that takes it, and the old reference becomes invalid.
  inner->SetString(0, "a");
  inner->SetNull(1);
  dict->SetInt("n", 1);
  dict->SetList("list", inner);
  args->SetInt(0, 7);
  args->SetDouble(1, 2.5);
  args->SetDouble(2, 3.0);
  args->SetBool(3, true);
  args->SetString(4, u"h\u00e9llo \u2713");
  args->SetBinary(5, CefBinaryValue::Create(bytes, sizeof bytes));
  args->SetDictionary(6, dict);
  args->SetList(7, CefListValue::Create());
  args->SetNull(8);
  return message;
}

std::string InfoJson(CefRefPtr<CefV8Context> context) {
  CefRefPtr<CefFrame> frame = context->GetFrame();
  CefRefPtr<CefBrowser> browser = context->GetBrowser();
  CefRefPtr<CefFrame> parent = frame->GetParent();
  // A frame without a parent, such as the main frame, gets the JSON literal null instead of a
  // number.
  return "{\"browser\":" + std::to_string(browser->GetIdentifier()) +
         ",\"frame\":" + std::to_string(frame->GetIdentifier()) +
         ",\"isMain\":" + (frame->IsMain() ? "true" : "false") +
         ",\"hasMainFrame\":" + (browser->GetMainFrame() ? "true" : "false") +
         ",\"parent\":" + (parent ? std::to_string(parent->GetIdentifier()) : "null") +
         ",\"url\":\"" + frame->GetURL().ToString() + "\"}";
}

class TestHandler : public CefV8Handler {
 public:
  explicit TestHandler(CefRefPtr<TestApp> app) : app_(app) {}

  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value> /*object*/,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& exception) override {
    // A missing or non-string first argument becomes empty text, so send(5) creates a message with
    // an empty name.
    std::string text = !arguments.empty() && arguments[0]->IsString()
                           ? arguments[0]->GetStringValue().ToString()
                           : std::string();
    if (name == "echo") {
      // With no argument retval stays unset, and the page sees undefined.
      if (!arguments.empty())
        retval = arguments[0];
      return true;
    }
    if (name == "fail") {
      exception = text;
      return true;
    }
    if (name == "refuse") {
      exception = text;
      return false;
    }
    if (name == "noValue")
      return true;
    CefRefPtr<CefV8Context> context = CefV8Context::GetCurrentContext();
    if (name == "send") {
      CefRefPtr<CefProcessMessage> message = TypedMessage(text);
      // The list is fetched before sending, since sending hands the message over to CEF. The
      // result is true only if both references turned invalid; one that is still valid makes it
      // false.
      CefRefPtr<CefListValue> args = message->GetArgumentList();
      context->GetFrame()->SendProcessMessage(PID_BROWSER, message);
      retval = CefV8Value::CreateBool(!message->IsValid() && !args->IsValid());
      return true;
    }
    if (name == "keep") {
      // Calling keep() without an argument stores null, which replaces an earlier function and
      // makes RunKept skip the call.
      app_->Keep(context, arguments.empty() ? nullptr : arguments[0]);
      return true;
    }
    if (name == "print") {
      std::printf("test_app: %s\n", text.c_str());
      return true;
    }
    if (name == "info") {
      retval = CefV8Value::CreateString(InfoJson(context));
      return true;
    }
    return false;
  }

 private:
  CefRefPtr<TestApp> app_;
  IMPLEMENT_REFCOUNTING(TestHandler);
};

// Sends |message| through |frame|, or through the browser's main frame when there is no frame.
void Reply(CefRefPtr<CefBrowser> browser,
           CefRefPtr<CefFrame> frame,
           CefRefPtr<CefProcessMessage> message) {
  CefRefPtr<CefFrame> target = frame ? frame : browser->GetMainFrame();
  if (target)
    target->SendProcessMessage(PID_BROWSER, message);
}

}  // namespace

// CEF calls this in the render process, the place where extensions are to be registered. The
// handler gets this same object, so what keep() stores is what RunKept later finds.
void TestApp::OnWebKitInitialized() {
  CefRegisterExtension("test/ext", kExtensionScript, new TestHandler(this));
}

void TestApp::OnContextCreated(CefRefPtr<CefBrowser> /*browser*/,
                               CefRefPtr<CefFrame> /*frame*/,
                               CefRefPtr<CefV8Context> context) {
  // The increment comes first, so only the first context passes the test. Both references are held
  // past the context's release, which lets Probe ask whether they are still valid.
  if (++contexts_created_ == 1) {
    first_context_ = context;
    first_global_ = context->GetGlobal();
  }
}

void TestApp::OnContextReleased(CefRefPtr<CefBrowser> /*browser*/,
                                CefRefPtr<CefFrame> /*frame*/,
                                CefRefPtr<CefV8Context> /*context*/) {
  ++contexts_released_;
}

void TestApp::OnFocusedNodeChanged(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefDOMNode> node) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("Focus");
  message->GetArgumentList()->SetInt(0, node ? (node->IsEditable() ? 1 : 0) : -1);
  Reply(browser, frame, message);
}

bool TestApp::OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       CefProcessId /*source_process*/,
                                       CefRefPtr<CefProcessMessage> message) {
  std::string name = message->GetName().ToString();
  if (name == "Echo") {
    CefRefPtr<CefProcessMessage> echo = CefProcessMessage::Create("Echo");
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    // Values read from the received list may refer to data it owns, so each is copied before it
    // goes into the reply. Going through the generic value keeps the type of each argument without
    // a switch.
    for (size_t k = 0; k < args->GetSize(); ++k)
      echo->GetArgumentList()->SetValue(k, args->GetValue(k)->Copy());
    Reply(browser, frame, echo);
    return true;
  }
  if (name == "RunKept") {
    RunKept(frame);
    return true;
  }
  if (name == "Probe") {
    Probe(frame);
    return true;
  }
  return false;
}

void TestApp::Keep(CefRefPtr<CefV8Context> context, CefRefPtr<CefV8Value> function) {
  kept_context_ = context;
  kept_function_ = function;
}

void TestApp::RunKept(CefRefPtr<CefFrame> frame) {
  CefRefPtr<CefProcessMessage> result = CefProcessMessage::Create("RunKeptResult");
  CefRefPtr<CefListValue> args = result->GetArgumentList();
  // A message arrives outside any V8 context, so the kept one must be entered before the call.
  // Enter is tested last: it runs only when there is something to call, and each success is paired
  // with the Exit below. If any test fails, the reply goes out with an empty list.
  if (kept_context_ && kept_function_ && kept_context_->Enter()) {
    CefRefPtr<CefV8Value> value =
        kept_function_->ExecuteFunction(nullptr, {CefV8Value::CreateString("from app")});
    // ExecuteFunction returns null when the function throws. A function that returns normally
    // yields false, false and an empty string; one that throws yields true, true and the message.
    args->SetBool(0, value == nullptr);
    args->SetBool(1, kept_function_->HasException());
    args->SetString(2, kept_function_->HasException() ? kept_function_->GetException()->GetMessage()
                                                      : CefString());
    kept_context_->Exit();
  }
  frame->SendProcessMessage(PID_BROWSER, result);
}

void TestApp::Probe(CefRefPtr<CefFrame> frame) {
  CefRefPtr<CefProcessMessage> result = CefProcessMessage::Create("ProbeResult");
  CefRefPtr<CefListValue> args = result->GetArgumentList();
  args->SetInt(0, contexts_created_);
  args->SetInt(1, contexts_released_);
  // A reference that was never set reports false, the same as one that has become invalid.
  args->SetBool(2, first_context_ && first_context_->IsValid());
  args->SetBool(3, first_global_ && first_global_->IsValid());
  args->SetBool(4, kept_function_ && kept_function_->IsValid());
  frame->SendProcessMessage(PID_BROWSER, result);
}

}  // namespace zefo_test
