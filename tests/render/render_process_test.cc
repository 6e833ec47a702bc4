// Copyright (c) Zefo. All rights reserved.

// The real render executable, started as a renderer and driven by the browser-side host: page
// calls and registrations, the browser's answers, value conversion, focus and process exits.

#include <ostream>
#include <string>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/render/test_values.h"
#include "zefo_cef_host/renderer_host.h"

namespace render_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zefo_cef::FocusKind;

// These two ids make up the "@1:10" suffix in the expected message lines.
constexpr int kBrowser = 1;
constexpr int64_t kMainFrame = 10;

// Every page gets these helpers: recorder(tag) makes a function that keeps the arguments of each
// call in calls[tag]; shapes(tag) tells what kind of value each argument was.
const char kPageScript[] = R"(
var calls = {};
function recorder(tag) {
  calls[tag] = [];
  return function() { calls[tag].push(Array.from(arguments)); };
}
function shape(v) { return v === null ? 'null' : Array.isArray(v) ? 'array' : typeof v; }
function shapes(tag) { return calls[tag].map(args => args.map(shape)); }
)";

// gtest builds a new fixture for each test and SetUp launches a renderer for it, so callback ids
// start again at 0 every time. Within one test the process, its id counters and the messages not
// yet taken carry over from step to step, which is why the order of calls matters in the tests
// below.
class RenderProcessTest : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(host_.Launch(RENDER_EXECUTABLE)) << host_.error();
    ASSERT_TRUE(host_.CreateBrowser(kBrowser, kMainFrame)) << host_.error();
    LoadPage(kBrowser, kMainFrame);
  }

  void TearDown() override {
    // Starting from -1 means that an exit code left unset cannot pass for the expected 0.
    int exit_code = -1;
    ASSERT_TRUE(host_.Shutdown(&exit_code)) << host_.error();
    EXPECT_EQ(0, exit_code);
  }

  // Navigating runs kPageScript in the frame, which gives the page a new, empty calls object. The
  // assertions leave only this helper, so a test body calling it runs on after a failure.
  void LoadPage(int browser, int64_t frame) {
    zefo_cef::ScriptResult result;
    ASSERT_TRUE(host_.Navigate(browser, frame, "https://page/", kPageScript, &result))
        << host_.error();
    ASSERT_TRUE(result.ok) << result.exception;
  }

  // The JSON form of what |code| evaluates to; a thrown exception is a test failure.
  std::string Eval(const std::string& code, int browser = kBrowser, int64_t frame = kMainFrame) {
    // The checks are EXPECT because ASSERT needs a function that returns void. After a failure the
    // caller still gets result.value and its own comparison runs too.
    zefo_cef::ScriptResult result;
    EXPECT_TRUE(host_.Eval(browser, frame, code, &result)) << host_.error();
    EXPECT_TRUE(result.ok) << code << " threw " << result.exception;
    return result.value;
  }

  // Delivers a browser message to the main frame; the dispatch's result.
  bool Deliver(const std::string& name, const ValueList& args) {
    // Stays false if the delivery itself fails. Otherwise it tells whether the renderer's dispatch
    // claimed the message, which the tests below expect for ExecuteJsCallback and not for
    // ExecuteJsFunction.
    bool handled = false;
    EXPECT_TRUE(host_.DeliverMessage(kBrowser, kMainFrame, name, Args(args), &handled))
        << host_.error();
    return handled;
  }

  // Taking the messages also removes them from the host, so each call describes only what arrived
  // since the one before. A test that skips this step finds older lines in its next comparison.
  std::vector<std::string> Sent() { return Describe(host_.TakeMessages()); }

  zefo_cef_host::RendererHost host_;
};

// One page call and the single line that Sent() must give for it.
struct PageCall {
  const char* script;
  const char* message;
};

TEST_F(RenderProcessTest, PageCallsReachTheBrowserWithConsecutiveCallbackIds) {
  // The rows run in order in one process, so the third value in each message counts 0 to 4 whether
  // or not a callback was given. Left-out data is sent as {}, while an explicit null is sent as
  // null. In the third row 5 is not a function, yet the call is accepted and takes id 2. Its
  // string data travels as JSON, so the quotes around it show up escaped in the described line.
  const PageCall cases[] = {
      {"WebViewJavascriptBridge.callHandler('getUserInfo', {id: 7}, recorder('a'))",
       R"(JsCallback["getUserInfo","{\"id\":7}",0]@1:10)"},
      {"OmekCefWebInstance.CallWinZefoFunc('open', recorder('b'))",
       R"(JsCallback["open","{}",1]@1:10)"},
      {"WebViewJavascriptBridge.callHandler('say', 'h\u00e9', 5)",
       "JsCallback[\"say\",\"\\\"h\xc3\xa9\\\"\",2]@1:10"},
      {"OmekCefWebInstance.CallWinZefoFunc('nothing', null)",
       R"(JsCallback["nothing","null",3]@1:10)"},
      {"WebViewJavascriptBridge.callHandler('list', [1, 'x'])",
       R"(JsCallback["list","[1,\"x\"]",4]@1:10)"},
  };
  for (const PageCall& call : cases) {
    SCOPED_TRACE(call.script);
    // Every accepted call gives the page undefined.
    EXPECT_EQ("\"undefined\"", Eval(std::string("typeof ") + call.script));
    EXPECT_THAT(Sent(), ElementsAre(call.message));
  }
}

TEST_F(RenderProcessTest, RefusedCallsSendNothingAndUseNoId) {
  // One row for each reason to refuse: no data, a name that is not a string, undefined data in
  // front of a callback, and a handler that is not a function, tried through both registration
  // calls.
  const char* refused[] = {
      "WebViewJavascriptBridge.callHandler('onlyName')",
      "WebViewJavascriptBridge.callHandler(5, 'text')",
      "OmekCefWebInstance.CallWinZefoFunc('f', undefined, recorder('x'))",
      "WebViewJavascriptBridge.registerHandler('f', 'notAFunction', recorder('y'))",
      "OmekCefWebInstance.register('f', 5)",
  };
  for (const char* script : refused) {
    SCOPED_TRACE(script);
    // The page gets undefined and no exception.
    EXPECT_EQ("\"undefined\"", Eval(std::string("typeof ") + script));
  }
  // An object that contains itself cannot be turned into JSON. Unlike the refused calls above,
  // this one must throw in the page, so it goes through host_.Eval directly, as the Eval helper
  // would count the exception as a failure.
  zefo_cef::ScriptResult cyclic;
  ASSERT_TRUE(host_.Eval(kBrowser, kMainFrame,
                         "var o = {}; o.o = o; WebViewJavascriptBridge.callHandler('c', o)",
                         &cyclic));
  EXPECT_FALSE(cyclic.ok);
  EXPECT_THAT(cyclic.exception, testing::StartsWith("TypeError"));

  // Taken once for all the calls above, the cyclic one included: none of them may have sent a
  // message, and nothing may have been printed on standard output.
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ("", host_.ReadStdout());
  // Id 0 here proves that no earlier call used up a number.
  Eval("WebViewJavascriptBridge.callHandler('next', {})");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["next","{}",0]@1:10)"));
}

TEST_F(RenderProcessTest, AnswerReachesTheCallbackOnceAsAnObject) {
  Eval("WebViewJavascriptBridge.callHandler('getUserInfo', {id: 7}, recorder('cb'))");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["getUserInfo","{\"id\":7}",0]@1:10)"));

  // The first element picks the callback and is not passed on. The elements after it become the
  // callback's arguments, here a single dictionary.
  const ValueList answer = {Int(0),
                            Dictionary({{"name", String("x")}, {"tags", List({Int(1), Int(2)})}})};
  EXPECT_TRUE(Deliver("ExecuteJsCallback", answer));
  // The outer list holds the calls, the next one the arguments of a call. One call with one object
  // therefore reads [[{...}]].
  EXPECT_EQ(R"([[{"name":"x","tags":[1,2]}]])", Eval("calls.cb"));
  EXPECT_EQ(R"([["object"]])", Eval("shapes('cb')"));

  // A callback answers once.
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), String("again")}));
  // The second delivery for id 0 is still reported as handled, but it must not add a call.
  EXPECT_EQ("1", Eval("calls.cb.length"));
  EXPECT_THAT(Sent(), IsEmpty());
}

// A call without a callback still consumes an id. Answers to id 0 count as handled each time
// although there is nothing to run, and the next call gets 1.
TEST_F(RenderProcessTest, CallWithoutCallbackKeepsItsIdButNothingRuns) {
  Eval("OmekCefWebInstance.CallWinZefoFunc('fire', 1)");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["fire","1",0]@1:10)"));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0)}));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0)}));
  Eval("WebViewJavascriptBridge.callHandler('next', 2)");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["next","2",1]@1:10)"));
}

TEST_F(RenderProcessTest, RegistrationsShareTheCallbackCounterWithCalls) {
  // Functions and callbacks are numbered separately. The four registrations take function ids 0,
  // 1, 2 and 3. callHandler takes callback id 0, so the callback of withCb gets 1 and appears as a
  // second number in its message. The 'x' given for dropped is not a function, so that
  // registration is sent without a callback id.
  Eval("OmekCefWebInstance.register('plain', recorder('plain'))");
  Eval("WebViewJavascriptBridge.callHandler('call', {})");
  Eval("WebViewJavascriptBridge.registerHandler('withCb', recorder('withCb'), recorder('regCb'))");
  Eval("WebViewJavascriptBridge.registerHandler('dropped', recorder('dropped'), 'x')");
  Eval("OmekCefWebInstance.register('plain', recorder('plain2'))");
  EXPECT_THAT(Sent(), ElementsAre(R"(ExecuteJsRegisterToNative["plain",0]@1:10)",
                                  R"(JsCallback["call","{}",0]@1:10)",
                                  R"(ExecuteJsRegisterToNative["withCb",1,1]@1:10)",
                                  R"(ExecuteJsRegisterToNative["dropped",2]@1:10)",
                                  R"(ExecuteJsRegisterToNative["plain",3]@1:10)"));

  // Both registrations of the same name stay callable; the registration callback answers once.
  EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(0), String("first")}));
  // Id 3 belongs to the second registration of plain, so "second" must land in plain2 and leave
  // the first recorder alone.
  EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(3), String("second")}));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(1), Bool(true)}));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(1), Bool(false)}));
  EXPECT_EQ(R"([[["first"]],[["second"]],[[true]]])",
            Eval("[calls.plain, calls.plain2, calls.regCb]"));
}

TEST_F(RenderProcessTest, PageFunctionRunsEveryTimeAndIdsOfTheTwoTablesStayApart) {
  // Both tables start at 0, so the callback and the function now share an id. Only the message
  // name can tell them apart.
  Eval("WebViewJavascriptBridge.callHandler('call', {}, recorder('callback'))");
  Eval("OmekCefWebInstance.register('fn', recorder('fn'))");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["call","{}",0]@1:10)",
                                  R"(ExecuteJsRegisterToNative["fn",0]@1:10)"));

  for (int run = 0; run < 3; ++run)
    EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(0), Int(run)}));
  // Three deliveries to function 0 run it three times, since a registered function is not used up,
  // and the callback with the same id stays untouched.
  EXPECT_EQ("[[0],[1],[2]]", Eval("calls.fn"));
  EXPECT_EQ("[]", Eval("calls.callback"));

  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), String("cb")}));
  EXPECT_EQ(R"([["cb"]])", Eval("calls.callback"));
  // The count is still 3, so the answer sent to callback 0 did not reach function 0.
  EXPECT_EQ("3", Eval("calls.fn.length"));
}

TEST_F(RenderProcessTest, CallbackMayCallTheBridgeAgain) {
  // The inner call is made while the outer answer is being dispatched, so the bridge must cope
  // with a new callback being added during that time. The answer 42 arrives as a number and goes
  // out again as the JSON text 42, under the next id, 1.
  Eval(R"(WebViewJavascriptBridge.callHandler('outer', {}, function(answer) {
            WebViewJavascriptBridge.callHandler('inner', answer, recorder('inner'));
          }))");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["outer","{}",0]@1:10)"));

  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), Int(42)}));
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["inner","42",1]@1:10)"));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(1), String("done")}));
  EXPECT_EQ(R"([["done"]])", Eval("calls.inner"));
}

TEST_F(RenderProcessTest, DispatchAnswersByExactName) {
  Eval("WebViewJavascriptBridge.callHandler('f', {}, recorder('cb'))");
  // The near misses differ in the first letter's case, by a trailing space, by a missing last
  // letter, by being the name of an outgoing message, and by the case of one inner letter. Each
  // must be left unhandled without spending callback 0.
  for (const char* near_miss : {"executeJsCallback", "ExecuteJsCallback ", "ExecuteJsCallbac",
                                "JsCallback", "ExecuteJSFunction"}) {
    SCOPED_TRACE(near_miss);
    EXPECT_FALSE(Deliver(near_miss, {Int(0), Int(1)}));
  }
  EXPECT_EQ("[]", Eval("calls.cb"));
  // An unknown id changes nothing about the result: a function message still gives false and a
  // callback message still gives true. Callback 0 then answers normally, which shows that it
  // survived everything above.
  EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(7)}));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(9)}));
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), Int(1)}));
  EXPECT_EQ("[[1]]", Eval("calls.cb"));
}

// A row of the conversion test. The JSON in received fixes the values and their order, and shapes
// tells apart what typeof alone would call "object": null, arrays and plain objects.
struct Conversion {
  const char* label;
  ValueList answer;  // after the id
  std::string received;
  const char* shapes;
};

TEST_F(RenderProcessTest, AnswersAreConvertedForThePage) {
  // The literal is split after \x9f because the following e is a hex digit and would otherwise be
  // read as part of the escape.
  const std::string non_ascii =
      "Gr\xc3\xbc\xc3\x9f"
      "e \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80";
  const std::string quoted = "\"" + non_ascii + "\"";
  // Values with no page equivalent become null instead of being left out. In the row with
  // top-level null and binary, the list must therefore stay third and the dictionary fourth. The
  // two-byte binary is given with its length, since its first byte is zero and would end a plain C
  // string.
  const Conversion cases[] = {
      {"scalars in order",
       {Int(1), Double(2.5), String("s"), Bool(true)},
       R"([1,2.5,"s",true])",
       R"(["number","number","string","boolean"])"},
      {"nested list of dictionaries",
       {Dictionary({{"items", List({Dictionary({{"a", Int(1)}}), Dictionary({{"b", Int(2)}})})}})},
       R"([{"items":[{"a":1},{"b":2}]}])",
       R"(["object"])"},
      {"null and binary inside a dictionary",
       {Dictionary({{"bin", Binary(std::string("\0\1", 2))}, {"n", Null()}})},
       R"([{"bin":null,"n":null}])",
       R"(["object"])"},
      {"empty containers",
       {Dictionary({}), Dictionary({{"list", List({})}}), String("")},
       R"([{},{"list":[]},""])",
       R"(["object","object","string"])"},
      {"non-ASCII text",
       {String(non_ascii), Dictionary({{non_ascii, String(non_ascii)}})},
       "[" + quoted + ",{" + quoted + ":" + quoted + "}]",
       R"(["string","object"])"},
      {"top-level null, binary and list hold their places",
       {Null(), Binary("xyz"), List({Int(1), String("a")}), Dictionary({{"k", Int(3)}})},
       R"([null,null,[1,"a"],{"k":3}])",
       R"(["null","null","array","object"])"},
      {"only the id", {}, "[]", "[]"},
  };
  // The sink overwrites calls.last, so each case sees only its own arguments. A registered
  // function can run repeatedly, so one registration with id 0 serves the whole loop.
  Eval("OmekCefWebInstance.register('sink', function() { calls.last = Array.from(arguments); })");
  EXPECT_THAT(Sent(), ElementsAre(R"(ExecuteJsRegisterToNative["sink",0]@1:10)"));
  for (const Conversion& conversion : cases) {
    SCOPED_TRACE(conversion.label);
    // The id goes first and the case's values follow. With no values the message is just the id,
    // and the page function must get no arguments at all.
    ValueList answer = {Int(0)};
    answer.insert(answer.end(), conversion.answer.begin(), conversion.answer.end());
    EXPECT_FALSE(Deliver("ExecuteJsFunction", answer));
    EXPECT_EQ(conversion.received, Eval("calls.last"));
    EXPECT_EQ(conversion.shapes, Eval("calls.last.map(shape)"));
  }
}

TEST_F(RenderProcessTest, FocusChangesAreReportedThroughTheMainFrame) {
  constexpr int64_t kChildFrame = 11;
  ASSERT_TRUE(host_.CreateFrame(kBrowser, kChildFrame, kMainFrame)) << host_.error();
  // A message is due only when the editable state changes, and the state starts as not editable.
  // Step one is therefore silent, step two reports true, and step three is silent because focus
  // moves from one editable node to another. Kind kNone counts as not editable. Reports carry
  // frame 10 even when the change happened in the child frame.
  const struct {
    int64_t frame;
    FocusKind kind;
    std::vector<std::string> sent;
  } steps[] = {
      {kMainFrame, FocusKind::kNotEditable, {}},
      {kMainFrame, FocusKind::kEditable, {"FocusedNodeChanged[true]@1:10"}},
      {kChildFrame, FocusKind::kEditable, {}},
      {kChildFrame, FocusKind::kNotEditable, {"FocusedNodeChanged[false]@1:10"}},
      {kMainFrame, FocusKind::kNone, {}},
      {kChildFrame, FocusKind::kEditable, {"FocusedNodeChanged[true]@1:10"}},
      {kMainFrame, FocusKind::kNone, {"FocusedNodeChanged[false]@1:10"}},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(host_.Focus(kBrowser, step.frame, step.kind)) << host_.error();
    // A call after each step orders the focus message, if any, before its own.
    Eval("WebViewJavascriptBridge.callHandler('mark', 0)");
    std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The last line is the mark's own message. What remains is whatever the focus step sent, and
    // pop_back needs the vector to be non-empty.
    sent.pop_back();
    EXPECT_EQ(step.sent, sent);
  }
}

TEST_F(RenderProcessTest, IframeCallsArriveFromTheMainFrame) {
  constexpr int64_t kChildFrame = 11;
  ASSERT_TRUE(host_.CreateFrame(kBrowser, kChildFrame, kMainFrame)) << host_.error();
  // The child frame needs its own load: it has a separate calls object and its own recorder
  // helpers.
  LoadPage(kBrowser, kChildFrame);
  Eval("WebViewJavascriptBridge.callHandler('fromChild', 1, recorder('cb'))", kBrowser,
       kChildFrame);
  Eval("OmekCefWebInstance.register('childFn', recorder('fn'))", kBrowser, kChildFrame);
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["fromChild","1",0]@1:10)",
                                  R"(ExecuteJsRegisterToNative["childFn",0]@1:10)"));

  // The answers run in the iframe's context, wherever they are delivered.
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), Int(5)}));
  EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(0), Int(6)}));
  // The results are read in the child frame, because the recorders stored them in that page's
  // calls object.
  EXPECT_EQ("[[[5]],[[6]]]", Eval("[calls.cb, calls.fn]", kBrowser, kChildFrame));
}

TEST_F(RenderProcessTest, MainFrameInAnotherProcessSendsThroughTheCallingFrame) {
  constexpr int kRemoteBrowser = 2;
  constexpr int64_t kRemoteMain = 20;
  constexpr int64_t kLocalFrame = 21;
  // The last argument, false, creates the browser without a main frame in this renderer. With
  // frame 20 out of reach, the messages below leave through frame 21 and end in @2:21.
  ASSERT_TRUE(host_.CreateBrowser(kRemoteBrowser, kRemoteMain, false)) << host_.error();
  ASSERT_TRUE(host_.CreateFrame(kRemoteBrowser, kLocalFrame, kRemoteMain)) << host_.error();
  LoadPage(kRemoteBrowser, kLocalFrame);

  Eval("WebViewJavascriptBridge.callHandler('remote', 3, recorder('cb'))", kRemoteBrowser,
       kLocalFrame);
  // Function ids start at 0, but callback id 0 already belongs to the call above, so the
  // registration callback gets 1.
  Eval("WebViewJavascriptBridge.registerHandler('fn', recorder('fn'), recorder('reg'))",
       kRemoteBrowser, kLocalFrame);
  ASSERT_TRUE(host_.Focus(kRemoteBrowser, kLocalFrame, FocusKind::kEditable)) << host_.error();
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["remote","3",0]@2:21)",
                                  R"(ExecuteJsRegisterToNative["fn",0,1]@2:21)",
                                  "FocusedNodeChanged[true]@2:21"));

  // The Deliver helper always addresses browser 1 and frame 10, so this message is sent through
  // the host directly.
  bool handled = false;
  ASSERT_TRUE(host_.DeliverMessage(kRemoteBrowser, kLocalFrame, "ExecuteJsCallback",
                                   Args({Int(0), String("ok")}), &handled))
      << host_.error();
  EXPECT_TRUE(handled);
  EXPECT_EQ(R"([["ok"]])", Eval("calls.cb", kRemoteBrowser, kLocalFrame));
}

TEST_F(RenderProcessTest, AnswersForAPageThatHasGoneAreIgnored) {
  Eval("WebViewJavascriptBridge.callHandler('old', {}, recorder('cb'))");
  Eval("OmekCefWebInstance.register('oldFn', recorder('fn'))");
  // Loading again replaces the page, and with it the context that the callback and the function
  // with id 0 were created in. Late answers must neither fail nor run anything in the new page.
  LoadPage(kBrowser, kMainFrame);
  EXPECT_TRUE(Deliver("ExecuteJsCallback", {Int(0), Int(1)}));
  EXPECT_FALSE(Deliver("ExecuteJsFunction", {Int(0), Int(1)}));
  // The new page has its own, untouched state, and the bridge keeps counting.
  EXPECT_EQ("{}", Eval("calls"));
  // Drops the two messages sent by the old page, so that the next check sees the new call alone.
  Sent();
  Eval("WebViewJavascriptBridge.callHandler('new', {})");
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["new","{}",1]@1:10)"));
}

// The label doubles as the test name suffix, so it must be unique and use only letters, digits or
// underscores.
struct ExitCase {
  const char* label;
  const char* process_type;
  bool other_runtime;
  int exit_code;
};

// gtest finds this overload through the type's namespace and prints the label in its messages.
// Without it the struct would appear as raw bytes.
void PrintTo(const ExitCase& exit_case, std::ostream* out) {
  *out << exit_case.label;
}

class RenderExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(RenderExitTest, ExitCodeIsThatOfTheRuntime) {
  zefo_cef_host::LaunchOptions options;
  options.executable = RENDER_EXECUTABLE;
  options.process_type = GetParam().process_type;
  // The dynamic loader searches LD_LIBRARY_PATH before its default directories, which lets the
  // same executable start with a different runtime library.
  if (GetParam().other_runtime)
    options.environment.emplace_back("LD_LIBRARY_PATH", ALT_HASH_RUNTIME_DIR);
  zefo_cef_host::RendererHost host;
  host.Launch(options);
  // Neither case expects -1, so a value that was never filled in fails the comparison. Launch's
  // own result is not examined; the wait and the exit code decide.
  int exit_code = -1;
  ASSERT_TRUE(host.WaitForExit(&exit_code)) << host.error();
  EXPECT_EQ(GetParam().exit_code, exit_code);
}

// The lambda names each case after its label instead of its index, so a case can be picked by name
// in a test filter.
INSTANTIATE_TEST_SUITE_P(
    Runtime,
    RenderExitTest,
    testing::Values(ExitCase{"NoProcessTypeIsTheBrowserProcess", "", false, 255},
                    ExitCase{"RuntimeOfAnotherApiHash", "renderer", true, 0}),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace render_test
