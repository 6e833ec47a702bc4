// The runtime in-process: the test application's CefApp runs in this process over real V8.
#include <gtest/gtest.h>

#include <functional>

#include "include/cef_app.h"
#include "include/cef_process_message.h"
#include "include/cef_values.h"
#include "include/zefo_cef/in_process.h"
#include "test_app.h"

namespace {

using zefo_cef::FocusKind;
using zefo_cef::InProcessRenderer;
using zefo_cef::ProcessMessage;
using zefo_cef::ScriptResult;

// The ids show up as literals in the JSON expected from testExt.info(), such as "browser":1,
// "frame":11 and "parent":10, so changing one here means changing those texts too.
constexpr int kBrowser = 1;
constexpr int64_t kMain = 10;
constexpr int64_t kChild = 11;

// gtest builds a new fixture for each test, so every test starts with its own renderer and its own
// TestApp. Context counts, kept functions and page globals therefore do not carry over from one
// test to the next.
class InProcessTest : public ::testing::Test {
 protected:
  // The browser has to exist before its main frame can be navigated. A failed ASSERT in SetUp
  // makes gtest skip the test body, so the tests can rely on a loaded page whose global "where" is
  // 'main'.
  void SetUp() override {
    ASSERT_TRUE(renderer_.ok()) << renderer_.error();
    ASSERT_TRUE(renderer_.CreateBrowser(kBrowser, kMain)) << renderer_.error();
    ASSERT_TRUE(renderer_.Navigate(kBrowser, kMain, "https://main/", "var where = 'main';"))
        << renderer_.error();
  }

  // The returned bool tells whether the code could be run in that frame at all. A script that
  // throws still counts as run: the exception is then reported through result.ok and
  // result.exception, which the callers check.
  ScriptResult Eval(const std::string& code, int64_t frame = kMain) {
    ScriptResult result;
    EXPECT_TRUE(renderer_.Eval(kBrowser, frame, code, &result)) << renderer_.error();
    return result;
  }

  // The only message sent since the last call, which must be named |name|.
  ProcessMessage OnlyMessage(const std::string& name) {
    std::vector<ProcessMessage> messages = renderer_.TakeMessages();
    EXPECT_EQ(1u, messages.size());
    // The size check above is not fatal, so an empty list has to be caught here before messages[0]
    // is read.
    if (messages.empty())
      return ProcessMessage();
    EXPECT_EQ(name, messages[0].name);
    return messages[0];
  }

  InProcessRenderer renderer_{new zefo_test::TestApp()};
};

// Counts its calls and answers each with its first argument plus one.
class AddOneHandler : public CefV8Handler {
 public:
  bool Execute(const CefString& name,
               CefRefPtr<CefV8Value> /*object*/,
               const CefV8ValueList& arguments,
               CefRefPtr<CefV8Value>& retval,
               CefString& /*exception*/) override {
    ++calls;
    last_name = name.ToString();
    retval = CefV8Value::CreateInt(arguments.empty() ? 0 : arguments[0]->GetIntValue() + 1);
    return true;
  }

  int calls = 0;
  std::string last_name;

 private:
  IMPLEMENT_REFCOUNTING(AddOneHandler);
};

struct ScriptCase {
  const char* name;
  const char* code;
  bool ok;
  // A value is JSON text, so the page string main is expected with its quotes and the number 42
  // without. An exception is plain text, such as Error: boom.
  const char* text;  // the value when ok, else the exception
};

// gtest finds this function by argument-dependent lookup, so it must stay in the namespace of
// ScriptCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class PageScriptTest : public InProcessTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(PageScriptTest, SeesWhatTheHandlerDecided) {
  const ScriptCase& c = GetParam();
  ScriptResult result = Eval(c.code);
  EXPECT_EQ(c.ok, result.ok) << result.exception;
  // c.ok selects which field is compared, so a case that ends the wrong way fails both checks. The
  // check above also prints the exception, which explains an unexpected throw.
  EXPECT_EQ(c.text, c.ok ? result.value : result.exception);
}

// The lambda at the end makes the case name part of the gtest name, so names must be unique and
// hold only letters, digits and underscores. Each case has its own renderer, so a global such as
// "o" in the cyclic case is not seen by the others.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    PageScriptTest,
    ::testing::Values(
        // Native functions are reachable from the extension's script...
        ScriptCase{"EchoReturnsItsArgument", "testExt.echo(41) + 1", true, "42"},
        ScriptCase{"EchoReturnsObjects", "testExt.echo({a: [1, 'x']})", true, "{\"a\":[1,\"x\"]}"},
        // ...and not as page globals.
        ScriptCase{"NativesAreNotPageGlobals", "[typeof echo, typeof fail, typeof noValue].join()",
                   true, "\"undefined,undefined,undefined\""},
        ScriptCase{"NativeCallFromPageFails", "echo(1)", false,
                   "ReferenceError: echo is not defined"},
        // Handler outcomes: true + exception throws, false or no retval give undefined.
        ScriptCase{"TrueWithExceptionThrows", "testExt.fail('boom')", false, "Error: boom"},
        ScriptCase{"ThrownErrorIsAnError",
                   "try { testExt.fail('x'); } catch (e) { e instanceof Error; }", true, "true"},
        ScriptCase{"FalseGivesUndefined", "typeof testExt.refuse('no')", true, "\"undefined\""},
        ScriptCase{"NoRetvalGivesUndefined", "typeof testExt.noValue()", true, "\"undefined\""},
        // Real V8 underneath.
        ScriptCase{"CyclicJsonThrowsTypeError", "var o = {}; o.self = o; JSON.stringify(o)", false,
                   "TypeError: Converting circular structure to JSON\n"
                   "    --> starting at object with constructor 'Object'\n"
                   "    --- property 'self' closes the circle"},
        ScriptCase{"ArrowFunctions", "[1, 2, 3].map(x => x * 2)", true, "[2,4,6]"},
        ScriptCase{"PageGlobals", "where", true, "\"main\""}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// The page hands a throwing function to the app, and the app calls it later from a message, with
// no page script on the stack to catch the error. The exception has to end up on the function
// object instead of spreading into the runtime or the page.
TEST_F(InProcessTest, ExceptionInFunctionRunByTheAppDoesNotEscape) {
  ASSERT_TRUE(Eval("testExt.keep(function(a) { throw new TypeError('bad ' + a); }); 1").ok);
  bool handled = false;
  // "RunKept" reads no arguments, so null is passed for them.
  ASSERT_TRUE(renderer_.DeliverMessage(kBrowser, kMain, "RunKept", nullptr, &handled))
      << renderer_.error();
  EXPECT_TRUE(handled);
  ProcessMessage result = OnlyMessage("RunKeptResult");
  // This check is fatal because the lines below read through args.
  ASSERT_TRUE(result.args);
  EXPECT_TRUE(result.args->GetBool(0)) << "ExecuteFunction returned null";
  EXPECT_TRUE(result.args->GetBool(1)) << "the exception is kept on the function";
  // The app passes 'from app' as the parameter a, so 'bad ' + a gives "bad from app". V8 puts
  // "Uncaught TypeError: " in front of it in the message.
  EXPECT_EQ("Uncaught TypeError: bad from app", result.args->GetString(2).ToString());
  EXPECT_EQ("2", Eval("1 + 1").value) << "the page goes on";
}

TEST_F(InProcessTest, NavigationReleasesTheOldContextAndItsHandles) {
  CefRefPtr<CefV8Context> old_context = renderer_.GetFrame(kBrowser, kMain)->GetV8Context();
  ASSERT_TRUE(old_context && old_context->IsValid());
  // V8 objects can be created only while a context is entered. Each Enter needs its matching Exit,
  // which comes after the object and the global have been fetched.
  ASSERT_TRUE(old_context->Enter());
  CefRefPtr<CefV8Value> object = CefV8Value::CreateObject(nullptr, nullptr);
  ASSERT_TRUE(object &&
              object->SetValue("x", CefV8Value::CreateInt(1), V8_PROPERTY_ATTRIBUTE_NONE));
  CefRefPtr<CefV8Value> global = old_context->GetGlobal();
  ASSERT_TRUE(old_context->Exit());
  // This gives the app a function from the old page as well, so that the last field of "Probe" has
  // a handle to report on.
  ASSERT_TRUE(Eval("testExt.keep(function() {}); 1").ok);

  // The test still holds references to the context, the object and the global here. Holding them
  // keeps the wrappers alive but not the V8 data behind them, so all three must report themselves
  // invalid.
  ASSERT_TRUE(renderer_.Navigate(kBrowser, kMain, "https://next/", "1"));
  EXPECT_FALSE(old_context->IsValid());
  EXPECT_FALSE(object->IsValid());
  EXPECT_FALSE(global->IsValid());
  EXPECT_FALSE(old_context->Enter());
  EXPECT_EQ(nullptr, object->GetValue("x")) << "an invalid handle is harmless";
  CefRefPtr<CefV8Context> new_context = renderer_.GetFrame(kBrowser, kMain)->GetV8Context();
  EXPECT_TRUE(new_context->IsValid());
  EXPECT_FALSE(new_context->IsSame(old_context));
  // typeof gives "undefined" for a name that does not exist, where a plain read of it would throw
  // a ReferenceError.
  EXPECT_EQ("\"undefined\"", Eval("typeof where").value) << "the old page's globals are gone";

  ASSERT_TRUE(renderer_.DeliverMessage(kBrowser, kMain, "Probe", nullptr));
  ProcessMessage probe = OnlyMessage("ProbeResult");
  // The page from SetUp and the one loaded above make two contexts. One release leaves just the
  // new one alive.
  EXPECT_EQ(2, probe.args->GetInt(0)) << "contexts created";
  EXPECT_EQ(1, probe.args->GetInt(1)) << "contexts released";
  EXPECT_FALSE(probe.args->GetBool(2)) << "first context";
  EXPECT_FALSE(probe.args->GetBool(3)) << "first context's global";
  EXPECT_FALSE(probe.args->GetBool(4)) << "function kept from the old page";
}

TEST_F(InProcessTest, IframesHaveTheirOwnContexts) {
  ASSERT_TRUE(renderer_.CreateFrame(kBrowser, kChild, kMain, "child")) << renderer_.error();
  ASSERT_TRUE(renderer_.Navigate(kBrowser, kChild, "https://child/", "var where = 'child';"));
  EXPECT_EQ("\"child\"", Eval("where", kChild).value);
  EXPECT_EQ("\"main\"", Eval("where", kMain).value);
  EXPECT_EQ(
      "\"{\\\"browser\\\":1,\\\"frame\\\":11,\\\"isMain\\\":false,\\\"hasMainFrame\\\":true,"
      "\\\"parent\\\":10,\\\"url\\\":\\\"https://child/\\\"}\"",
      Eval("testExt.info()", kChild).value);

  EXPECT_EQ("true", Eval("testExt.send('FromChild')", kChild).value)
      << "the sender's message and argument list become invalid";
  ProcessMessage message = OnlyMessage("FromChild");
  EXPECT_EQ(kBrowser, message.browser_id);
  EXPECT_EQ(kChild, message.frame_id);
  ASSERT_TRUE(message.args && message.args->IsValid()) << "the arguments moved to the receiver";
  EXPECT_EQ(9u, message.args->GetSize());
  EXPECT_EQ("a", message.args->GetDictionary(6)->GetList("list")->GetString(0).ToString());

  CefRefPtr<CefV8Context> child_context = renderer_.GetFrame(kBrowser, kChild)->GetV8Context();
  EXPECT_FALSE(child_context->IsSame(renderer_.GetFrame(kBrowser, kMain)->GetV8Context()));
  ASSERT_TRUE(renderer_.RemoveFrame(kBrowser, kChild));
  EXPECT_FALSE(child_context->IsValid());
  EXPECT_EQ(nullptr, renderer_.GetFrame(kBrowser, kChild));
  EXPECT_TRUE(renderer_.GetFrame(kBrowser, kMain)->GetV8Context()->IsValid());
}

TEST_F(InProcessTest, FunctionsMadeByTheAppCallTheirHandlerWhileTheirContextLives) {
  ASSERT_TRUE(renderer_.CreateFrame(kBrowser, kChild, kMain, "child")) << renderer_.error();
  ASSERT_TRUE(renderer_.Navigate(kBrowser, kChild, "https://child/", "1"));
  CefRefPtr<CefV8Context> child_context = renderer_.GetFrame(kBrowser, kChild)->GetV8Context();
  CefRefPtr<CefV8Context> main_context = renderer_.GetFrame(kBrowser, kMain)->GetV8Context();
  CefRefPtr<AddOneHandler> handler = new AddOneHandler();
  EXPECT_EQ(nullptr, CefV8Value::CreateFunction("addOne", handler)) << "outside any context";

  ASSERT_TRUE(child_context->Enter());
  CefRefPtr<CefV8Value> function = CefV8Value::CreateFunction("addOne", handler);
  ASSERT_TRUE(function);
  EXPECT_TRUE(child_context->GetGlobal()->SetValue("addOne", function, V8_PROPERTY_ATTRIBUTE_NONE));
  ASSERT_TRUE(child_context->Exit());
  // The parent page gets the child's function, which it can still reach once the child is gone.
  ASSERT_TRUE(main_context->Enter());
  EXPECT_TRUE(
      main_context->GetGlobal()->SetValue("childAddOne", function, V8_PROPERTY_ATTRIBUTE_NONE));
  ASSERT_TRUE(main_context->Exit());

  EXPECT_TRUE(function->IsFunction());
  EXPECT_TRUE(function->IsUserCreated());
  EXPECT_EQ(CefRefPtr<CefV8Handler>(handler), function->GetFunctionHandler());
  EXPECT_EQ("addOne", function->GetFunctionName().ToString());
  EXPECT_EQ("42", Eval("addOne(41)", kChild).value);
  EXPECT_EQ("8", Eval("childAddOne(7)").value);
  EXPECT_EQ(2, handler->calls);
  EXPECT_EQ("addOne", handler->last_name);

  ASSERT_TRUE(renderer_.RemoveFrame(kBrowser, kChild));
  EXPECT_FALSE(function->IsValid());
  // Nothing of the runtime holds the child's context now but the function in the parent's heap.
  function = nullptr;
  child_context = nullptr;
  EXPECT_EQ("\"undefined\"", Eval("typeof childAddOne(7)").value)
      << "a call after the context's release does nothing";
  EXPECT_EQ(2, handler->calls);
}

TEST_F(InProcessTest, MainFrameCanLiveInAnotherProcess) {
  // The last argument says that the main frame is not local. Id 20 is still accepted as the parent
  // of frame 21, but it has no frame object here, so info() reports a null parent and no main
  // frame.
  ASSERT_TRUE(renderer_.CreateBrowser(2, 20, false));
  ASSERT_TRUE(renderer_.CreateFrame(2, 21, 20));
  EXPECT_EQ(nullptr, renderer_.GetBrowser(2)->GetMainFrame());
  ScriptResult info;
  // Frame 21 was never navigated, yet it can run script. Its URL is the empty string.
  ASSERT_TRUE(renderer_.Eval(2, 21, "testExt.info()", &info));
  EXPECT_EQ(
      "\"{\\\"browser\\\":2,\\\"frame\\\":21,\\\"isMain\\\":false,\\\"hasMainFrame\\\":false,"
      "\\\"parent\\\":null,\\\"url\\\":\\\"\\\"}\"",
      info.value);
  EXPECT_FALSE(renderer_.Eval(2, 20, "1", &info)) << "the main frame is not here";
  EXPECT_NE(std::string::npos, renderer_.error().find("no frame 20"));
}

TEST_F(InProcessTest, FocusChangesReachTheHandler) {
  const struct {
    FocusKind kind;
    int reported;
  } cases[] = {{FocusKind::kEditable, 1}, {FocusKind::kNotEditable, 0}, {FocusKind::kNone, -1}};
  // OnlyMessage takes the pending messages in each round, so a focus change that sent none or two
  // would fail in its own round.
  for (const auto& c : cases) {
    ASSERT_TRUE(renderer_.Focus(kBrowser, kMain, c.kind));
    ProcessMessage message = OnlyMessage("Focus");
    EXPECT_EQ(c.reported, message.args->GetInt(0));
    EXPECT_EQ(kMain, message.frame_id);
  }
  // The last change was kNone, which leaves no focused node, but the frame itself still counts as
  // focused.
  EXPECT_TRUE(renderer_.GetFrame(kBrowser, kMain)->IsFocused());
}

TEST_F(InProcessTest, MessageNamesArriveAsCefStringGivesThemInUtf8) {
  // Page text, and the name as the page writes it (the test application sends a lone surrogate
  // on as U+FFFD).
  const std::pair<const char*, std::u16string> names[] = {
      {"'JsCallback'", u"JsCallback"},
      {"'a name longer than sixteen bytes'", u"a name longer than sixteen bytes"},
      {"'Gr\\u00fc\\u00dfe \\u2713'", u"Gr\u00fc\u00dfe \u2713"},
      {"'x\\ud83d\\ude00'", u"x\U0001F600"},
      {"'ab\\ud800c'",
       u"ab\xd800"
       u"c"},
      {"''", u""},
  };
  for (const auto& name : names) {
    SCOPED_TRACE(name.first);
    ASSERT_TRUE(Eval(std::string("testExt.send(") + name.first + ")").ok);
    OnlyMessage(CefString(name.second).ToString());
  }
}

// A reference into a message's arguments that the sender keeps, and a change made through it
// with a number of the test's choosing.
struct KeptReference {
  const char* name;
  std::function<bool()> valid;
  std::function<bool(int)> change;
};

TEST_F(InProcessTest, EverythingReachedThroughASentMessageEndsWithIt) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("Sent");
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  ASSERT_TRUE(args->SetList(0, CefListValue::Create()));
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  ASSERT_TRUE(dict->SetList("inner", CefListValue::Create()));
  ASSERT_TRUE(args->SetDictionary(1, dict));
  const unsigned char bytes[] = {1, 2};
  ASSERT_TRUE(args->SetBinary(2, CefBinaryValue::Create(bytes, sizeof bytes)));
  CefRefPtr<CefValue> set_value = CefValue::Create();
  ASSERT_TRUE(set_value->SetDictionary(CefDictionaryValue::Create()));
  ASSERT_TRUE(args->SetValue(3, set_value));
  // A reference into a dictionary taken before the dictionary moved into the arguments.
  CefRefPtr<CefDictionaryValue> outer = CefDictionaryValue::Create();
  ASSERT_TRUE(outer->SetList("l", CefListValue::Create()));
  CefRefPtr<CefListValue> moved_in = outer->GetList("l");
  ASSERT_TRUE(args->SetDictionary(4, outer));

  CefRefPtr<CefListValue> list = args->GetList(0);
  CefRefPtr<CefDictionaryValue> child = args->GetDictionary(1);
  CefRefPtr<CefListValue> grandchild = child->GetList("inner");
  CefRefPtr<CefValue> list_value = args->GetValue(0);
  CefRefPtr<CefBinaryValue> binary = args->GetBinary(2);
  const KeptReference kept[] = {
      {"list", [&] { return list->IsValid(); }, [&](int n) { return list->SetInt(0, n); }},
      {"dictionary", [&] { return child->IsValid(); },
       [&](int n) { return child->SetInt("n", n); }},
      {"list in a dictionary", [&] { return grandchild->IsValid(); },
       [&](int n) { return grandchild->SetInt(0, n); }},
      {"value of a list", [&] { return list_value->IsValid(); },
       [&](int n) {
         CefRefPtr<CefListValue> through = list_value->GetList();
         return through && through->SetInt(1, n);
       }},
      {"value set into the arguments", [&] { return set_value->IsValid(); },
       [&](int n) {
         CefRefPtr<CefDictionaryValue> through = set_value->GetDictionary();
         return through && through->SetInt("v", n);
       }},
      {"list of a dictionary that moved in", [&] { return moved_in->IsValid(); },
       [&](int n) { return moved_in->SetInt(0, n); }},
      {"binary", [&] { return binary->IsValid(); },
       [&](int n) { return CefListValue::Create()->SetBinary(n, binary); }},
  };
  for (const KeptReference& reference : kept) {
    SCOPED_TRACE(reference.name);
    EXPECT_TRUE(reference.valid());
    EXPECT_TRUE(reference.change(1));
  }
  CefRefPtr<CefListValue> expected = args->Copy();

  renderer_.GetFrame(kBrowser, kMain)->SendProcessMessage(PID_BROWSER, message);
  EXPECT_FALSE(message->IsValid());
  EXPECT_FALSE(args->IsValid());
  for (const KeptReference& reference : kept) {
    SCOPED_TRACE(reference.name);
    EXPECT_FALSE(reference.valid());
    EXPECT_FALSE(reference.change(2));
  }
  EXPECT_TRUE(list->IsReadOnly());
  EXPECT_TRUE(child->IsReadOnly());
  EXPECT_EQ(VTYPE_INVALID, list_value->GetType());

  ProcessMessage received = OnlyMessage("Sent");
  ASSERT_TRUE(received.args && received.args->IsValid());
  EXPECT_TRUE(received.args->IsEqual(expected)) << "the kept references changed what was sent";
  // What the receiver reaches through its own arguments is live.
  CefRefPtr<CefDictionaryValue> received_child = received.args->GetDictionary(1);
  ASSERT_TRUE(received_child && received_child->IsValid());
  EXPECT_EQ(1, received_child->GetInt("n"));
  EXPECT_TRUE(received_child->SetInt("n", 3));
}

TEST_F(InProcessTest, UnknownTargetsAreErrorsNotCrashes) {
  ScriptResult result;
  EXPECT_FALSE(renderer_.Eval(9, kMain, "1", &result));
  EXPECT_EQ("no browser 9", renderer_.error());
  // In order, these calls use a browser id already taken, a parent frame that does not exist, the
  // main frame as the one to remove, and an unknown frame. Each must return false.
  EXPECT_FALSE(renderer_.CreateBrowser(kBrowser, 30));
  EXPECT_FALSE(renderer_.CreateFrame(kBrowser, 12, 99));
  EXPECT_FALSE(renderer_.RemoveFrame(kBrowser, kMain));
  EXPECT_FALSE(renderer_.Focus(kBrowser, 77, FocusKind::kEditable));
}

TEST(CefExecuteProcessTest, WithoutTypeReturnsMinusOne) {
  char program[] = "test_app";
  char other[] = "--some-switch";
  // argv ends with a null pointer as in main(), and the count of 2 leaves it out. The strings are
  // arrays because argv needs writable char pointers.
  char* argv[] = {program, other, nullptr};
  CefRefPtr<zefo_test::TestApp> app(new zefo_test::TestApp());
  // With no --type switch the process is the browser process, and -1 tells the caller to go on
  // with its own startup.
  EXPECT_EQ(-1, CefExecuteProcess(CefMainArgs(2, argv), app, nullptr));
}

}  // namespace
