// Copyright (c) Zefo. All rights reserved.

// CefJSHandler and CefJsBridge in the runtime's in-process mode: the argument checks and texts of
// Execute, the ids issued, the 32-bit wrap-around and ids still held, stale contexts.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "include/zefo_cef/in_process.h"
#include "render/cef_js_bridge.h"
#include "render/cef_js_handler.h"
#include "tests/render/test_values.h"

namespace render_test {
namespace {

using omek_cef::CefJsBridge;
using omek_cef::CefJSHandler;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kBrowser = 1;
constexpr int64_t kMainFrame = 10;
// As a signed 32-bit int this id reads -1, which is how it shows up in message texts and in Int()
// arguments below.
constexpr uint32_t kLastId = std::numeric_limits<uint32_t>::max();
// Put into the exception text before each Execute, so a handler that leaves the text alone can be
// told from one that writes something, even an empty string.
constexpr char kUntouched[] = "untouched";

// recorder(tag) makes a function that logs its tag and first argument, so recorder('a') run with
// "x" adds "a:x" to calls; fn does nothing and serves where only the presence of a function
// matters.
const char kPageScript[] = R"(
var fn = function() {};
var calls = [];
function recorder(tag) { return function(v) { calls.push(tag + ':' + v); }; }
)";

struct Outcome {
  bool accepted;
  std::string exception;
};

// Calls the handler directly instead of through page script, while the bridge is shared with the
// test so that answers can be fed to it by hand. GoogleTest builds a new fixture for each test, so
// the id counters start afresh every time.
class CefJsHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(renderer_.ok()) << renderer_.error();
    ASSERT_TRUE(renderer_.CreateBrowser(kBrowser, kMainFrame)) << renderer_.error();
    LoadPage();
  }

  // Also used in mid-test to replace the page: the context must then be fetched again, because the
  // old one belongs to the page that went away. A failed assertion here leaves only this function,
  // so a test that calls it carries on.
  void LoadPage() {
    zefo_cef::ScriptResult result;
    ASSERT_TRUE(renderer_.Navigate(kBrowser, kMainFrame, "https://page/", kPageScript, &result))
        << renderer_.error();
    ASSERT_TRUE(result.ok) << result.exception;
    context_ = renderer_.GetFrame(kBrowser, kMainFrame)->GetV8Context();
    ASSERT_TRUE(context_);
  }

  // Calls the native function |name| as page script would, with the elements of the JavaScript
  // array |arguments|, inside the page's context.
  Outcome Execute(CefJSHandler* handler, const std::string& name, const std::string& arguments) {
    CefRefPtr<CefV8Value> array;
    CefRefPtr<CefV8Exception> exception;
    EXPECT_TRUE(context_->Eval(arguments, "", 0, array, exception)) << arguments;
    CefV8ValueList list;
    // A failed Eval does not stop the helper, so the null check turns it into an empty argument
    // list instead of a crash.
    for (int i = 0; array && i < array->GetArrayLength(); ++i)
      list.push_back(array->GetValue(i));

    Outcome outcome;
    CefRefPtr<CefV8Value> retval;
    CefString exception_text(kUntouched);
    // No script is running when the test calls the handler, so the page's context has to be made
    // current by hand and left again afterwards.
    context_->Enter();
    outcome.accepted = handler->Execute(name, nullptr, list, retval, exception_text);
    context_->Exit();
    EXPECT_FALSE(retval) << "the return value is never set";
    outcome.exception = exception_text.ToString();
    return outcome;
  }

  Outcome Execute(const std::string& name, const std::string& arguments) {
    return Execute(handler_.get(), name, arguments);
  }

  std::string PageCalls() {
    zefo_cef::ScriptResult result;
    EXPECT_TRUE(renderer_.Eval(kBrowser, kMainFrame, "calls", &result)) << renderer_.error();
    return result.value;
  }

  // Takes the messages out of the renderer, so each check sees only what was sent since the
  // previous one. The suffix is browser and frame: "@1:10" is kBrowser and kMainFrame.
  std::vector<std::string> Sent() { return Describe(renderer_.TakeMessages()); }

  // Members are destroyed in reverse order, so the renderer outlives the context, bridge and
  // handler. The bridge must also stay ahead of the handler, whose initializer uses it.
  zefo_cef::InProcessRenderer renderer_{nullptr};
  CefRefPtr<CefV8Context> context_;
  std::shared_ptr<CefJsBridge> bridge_ = std::make_shared<CefJsBridge>();
  CefRefPtr<CefJSHandler> handler_ = new CefJSHandler(bridge_);
};

struct ExecuteCase {
  const char* name;
  const char* arguments;
  bool accepted;
  const char* exception;
  const char* sent;  // null: nothing
};

TEST_F(CefJsHandlerTest, ExecuteChecksArgumentsBeforeHandingThemOn) {
  const char kInvalid[] = "Invalid arguments.";
  // The rows share one bridge and run in order, so the expected ids depend on the accepted rows
  // above; a new accepted row shifts the later ones. Refused rows use up no id: the first accepted
  // call still gets 0. With fewer than two arguments even an unknown name gets the
  // invalid-arguments text; with two, it is refused with the text untouched.
  const ExecuteCase cases[] = {
      {"call", "[]", false, kInvalid, nullptr},
      {"call", "['f']", false, kInvalid, nullptr},
      {"other", "['f']", false, kInvalid, nullptr},
      {"other", "['f', 'p']", false, kUntouched, nullptr},
      {"Call", "['f', fn]", false, kUntouched, nullptr},
      {"call", "['f', fn]", true, kUntouched, R"(JsCallback["f","{}",0]@1:10)"},
      {"call", "['f', 'p']", false, kInvalid, nullptr},
      {"call", "[1, fn]", false, kInvalid, nullptr},
      {"call", "['f', 'p', 5]", true, kUntouched, R"(JsCallback["f","p",1]@1:10)"},
      {"call", "['f', 'p', undefined]", true, kUntouched, R"(JsCallback["f","p",2]@1:10)"},
      {"call", "['f', 5, fn]", false, kInvalid, nullptr},
      {"call", "['f', 'p', fn, fn]", false, kInvalid, nullptr},
      {"register", "['r', fn]", true, kUntouched, R"(ExecuteJsRegisterToNative["r",0]@1:10)"},
      {"register", "['r', fn, fn]", true, kUntouched, R"(ExecuteJsRegisterToNative["r",1,3]@1:10)"},
      {"register", "['r', fn, fn, 1]", true, kUntouched,
       R"(ExecuteJsRegisterToNative["r",2]@1:10)"},
      {"register", "['r', fn, 'x']", true, kUntouched, R"(ExecuteJsRegisterToNative["r",3]@1:10)"},
      {"register", "['r', 'x', fn]", false, kInvalid, nullptr},
      {"register", "[1, fn]", false, kInvalid, nullptr},
      {"register", "['r']", false, kInvalid, nullptr},
  };
  for (const ExecuteCase& test : cases) {
    SCOPED_TRACE(std::string(test.name) + test.arguments);
    const Outcome outcome = Execute(test.name, test.arguments);
    EXPECT_EQ(test.accepted, outcome.accepted);
    EXPECT_EQ(test.exception, outcome.exception);
    const std::vector<std::string> sent = Sent();
    if (test.sent)
      EXPECT_THAT(sent, ElementsAre(test.sent));
    else
      EXPECT_THAT(sent, IsEmpty());
  }
  // Callback ids 0 and 3 hold functions; 1 and 2 were issued without one.
  const bool expected_run[] = {true, false, false, true};
  // Id 3 comes from the registration with two functions: calls and registration callbacks draw on
  // the same counter, while function ids have their own.
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(expected_run[id], bridge_->RunPageCallback(Args({Int(id)})));
  }
}

TEST_F(CefJsHandlerTest, HandlerWithoutBridgeRefusesCallsAndRegistrations) {
  // The arguments used below are valid, so the refusals come from the missing bridge and not from
  // the argument checks.
  CefRefPtr<CefJSHandler> handler = new CefJSHandler(nullptr);
  testing::internal::CaptureStdout();
  const Outcome call = Execute(handler.get(), "call", "['f', fn]");
  EXPECT_EQ("Failed to call function\n", testing::internal::GetCapturedStdout());
  testing::internal::CaptureStdout();
  const Outcome registration = Execute(handler.get(), "register", "['r', fn, fn]");
  // Only a refused call prints to stdout; a refused registration reports through the exception
  // text alone.
  EXPECT_EQ("", testing::internal::GetCapturedStdout());

  EXPECT_FALSE(call.accepted);
  EXPECT_EQ("Failed to call function", call.exception);
  EXPECT_FALSE(registration.accepted);
  EXPECT_EQ("Failed to register function", registration.exception);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(CefJsHandlerTest, IdsWrapAroundAndHeldIdsAreNotIssuedTwice) {
  // The next callback id comes first, the next function id second. Callback ids then run
  // 4294967294, 4294967295, 0, 1 and function ids 4294967295, 0, which the messages show as -2,
  // -1, 0, 1 and -1, 0.
  bridge_->SetNextIdsForTesting(kLastId - 1, kLastId);
  EXPECT_TRUE(Execute("call", "['a', 'p', recorder('a')]").accepted);
  EXPECT_TRUE(Execute("call", "['b', 'p', 0]").accepted);
  EXPECT_TRUE(Execute("call", "['c', 'p', 0]").accepted);
  EXPECT_TRUE(Execute("register", "['f', recorder('f'), recorder('fcb')]").accepted);
  EXPECT_TRUE(Execute("register", "['g', recorder('g')]").accepted);
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["a","p",-2]@1:10)",
                                  R"(JsCallback["b","p",-1]@1:10)", R"(JsCallback["c","p",0]@1:10)",
                                  R"(ExecuteJsRegisterToNative["f",-1,1]@1:10)",
                                  R"(ExecuteJsRegisterToNative["g",0]@1:10)"));

  // Callback id 4294967295 (call "b") and function id 0 ("g") are still held.
  bridge_->SetNextIdsForTesting(kLastId, 0);
  testing::internal::CaptureStdout();
  const Outcome call = Execute("call", "['d', 'p', fn]");
  const Outcome registration = Execute("register", "['h', fn]");
  // One capture spans both attempts, so the single line also shows that the registration printed
  // nothing.
  EXPECT_EQ("Failed to call function\n", testing::internal::GetCapturedStdout());
  EXPECT_FALSE(call.accepted);
  EXPECT_EQ("Failed to call function", call.exception);
  EXPECT_FALSE(registration.accepted);
  EXPECT_EQ("Failed to register function", registration.exception);
  EXPECT_THAT(Sent(), IsEmpty());

  // A held callback id only drops the registration callback, and the counter stays.
  bridge_->SetNextIdsForTesting(kLastId, 5);
  EXPECT_TRUE(Execute("register", "['i', recorder('i'), recorder('icb')]").accepted);
  testing::internal::CaptureStdout();
  // Refused because the counter still stands at the held id: the registration before it did not
  // step past it.
  EXPECT_FALSE(Execute("call", "['e', 'p', 0]").accepted);
  EXPECT_EQ("Failed to call function\n", testing::internal::GetCapturedStdout());
  EXPECT_THAT(Sent(), ElementsAre(R"(ExecuteJsRegisterToNative["i",5]@1:10)"));

  // Ids from 2^31 on come back as negative ints and find their entries.
  EXPECT_TRUE(bridge_->RunPageCallback(Args({Int(-2), String("x")})));
  // The first run removed the entry, so a second answer finds nothing.
  EXPECT_FALSE(bridge_->RunPageCallback(Args({Int(-2), String("y")})));
  // Call "b" passed 0 instead of a function: its id is taken, but there is nothing to run.
  EXPECT_FALSE(bridge_->RunPageCallback(Args({Int(-1), String("z")})));
  // Function entries, unlike callbacks, survive being run and can be called again.
  EXPECT_TRUE(bridge_->RunPageFunction(Args({Int(-1), Int(1)})));
  EXPECT_TRUE(bridge_->RunPageFunction(Args({Int(-1), Int(2)})));
  EXPECT_TRUE(bridge_->RunPageCallback(Args({Int(1), Int(3)})));
  EXPECT_TRUE(bridge_->RunPageFunction(Args({Int(0), Int(4)})));
  EXPECT_TRUE(bridge_->RunPageFunction(Args({Int(5), Int(5)})));
  // "icb" is missing because its registration callback was dropped, and "y" and "z" because those
  // answers were refused.
  EXPECT_EQ(R"(["a:x","f:1","f:2","fcb:3","g:4","i:5"])", PageCalls());
}

TEST_F(CefJsHandlerTest, EntriesOfAReleasedContextAreNotRunAndStay) {
  EXPECT_TRUE(Execute("call", "['a', 'p', recorder('a')]").accepted);
  EXPECT_TRUE(Execute("register", "['f', recorder('f')]").accepted);
  LoadPage();
  // The second round shows that a refused run fails the same way again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(bridge_->RunPageCallback(Args({Int(0), Int(1)})));
    EXPECT_FALSE(bridge_->RunPageFunction(Args({Int(0), Int(1)})));
  }
  // Both ids stay taken: the counters moved on and the tables kept the old entries.
  bridge_->SetNextIdsForTesting(0, 0);
  // With both counters back at 0, a new call and a new registration can be refused only if the old
  // page's entries still occupy that id.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Execute("call", "['b', 'p', 0]").accepted);
  EXPECT_EQ("Failed to call function\n", testing::internal::GetCapturedStdout());
  EXPECT_FALSE(Execute("register", "['g', fn]").accepted);
  // The new page has its own calls array, and nothing may have been logged there.
  EXPECT_EQ("[]", PageCalls());
}

}  // namespace
}  // namespace render_test
