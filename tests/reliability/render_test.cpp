// render under load, faults and hostile pages, as a real renderer process driven by the
// browser-side host: 100 000 calls and registrations, a host that vanishes, pages that go away
// with callbacks pending, callbacks that throw, and what one page can reach of another's.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "tests/render/test_values.h"
#include "zefo_cef_host/renderer_host.h"

namespace {

using render_test::Args;
using render_test::Describe;
using render_test::Int;
using render_test::String;
using render_test::ValueList;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kBrowser = 1;
constexpr int64_t kMainFrame = 10;
// Generous: under the sanitizers the renderer runs many times slower.
constexpr int kTimeoutMs = 120000;

// hit(tag) counts its runs in hits[tag]; reach(tag) instead calls the bridge, so its runs show as
// messages even after its page has gone.
const char kPageScript[] = R"(
var hits = {};
function hit(tag) { return function() { hits[tag] = (hits[tag] || 0) + 1; }; }
function reach(tag) { return function() { WebViewJavascriptBridge.callHandler('ran', tag); }; }
)";

void Load(zefo_cef_host::RendererHost& host, int browser, int64_t frame) {
  zefo_cef::ScriptResult result;
  ASSERT_TRUE(host.Navigate(browser, frame, "https://page/", kPageScript, &result)) << host.error();
  ASSERT_TRUE(result.ok) << result.exception;
}

void Start(zefo_cef_host::RendererHost& host) {
  zefo_cef_host::LaunchOptions options;
  options.executable = RENDER_EXECUTABLE;
  options.timeout_ms = kTimeoutMs;
  ASSERT_TRUE(host.Launch(options)) << host.error();
  ASSERT_TRUE(host.CreateBrowser(kBrowser, kMainFrame)) << host.error();
  Load(host, kBrowser, kMainFrame);
}

std::string Eval(zefo_cef_host::RendererHost& host,
                 const std::string& code,
                 int browser = kBrowser,
                 int64_t frame = kMainFrame) {
  zefo_cef::ScriptResult result;
  EXPECT_TRUE(host.Eval(browser, frame, code, &result)) << host.error();
  EXPECT_TRUE(result.ok) << code << " threw " << result.exception;
  return result.value;
}

class RenderReliabilityTest : public testing::Test {
 protected:
  void SetUp() override { Start(host_); }

  std::string Eval(const std::string& code, int browser = kBrowser, int64_t frame = kMainFrame) {
    return ::Eval(host_, code, browser, frame);
  }

  void Deliver(const std::string& name,
               const ValueList& args,
               int browser = kBrowser,
               int64_t frame = kMainFrame) {
    ASSERT_TRUE(host_.DeliverMessage(browser, frame, name, Args(args))) << host_.error();
  }

  std::vector<std::string> Sent() { return Describe(host_.TakeMessages()); }

  // The renderer still serves: a new call gets |next_id| and its answer reaches the page.
  void ExpectServing(int next_id) {
    Eval("hits.later = 0; WebViewJavascriptBridge.callHandler('later', {}, hit('later'))");
    EXPECT_THAT(Sent(),
                ElementsAre("JsCallback[\"later\",\"{}\"," + std::to_string(next_id) + "]@1:10"));
    Deliver("ExecuteJsCallback", {Int(next_id)});
    EXPECT_EQ("1", Eval("hits.later"));
  }

  zefo_cef_host::RendererHost host_;
};

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kib = -1;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

// Page call i of the load: i % 4 picks a call with a callback, a call without one, a
// registration with a callback, a registration without one.
const char kLoadScript[] = R"(
function load(from, to) {
  for (var i = from; i < to; i++) {
    switch (i % 4) {
      case 0: WebViewJavascriptBridge.callHandler('c', {i: i}, hit('c' + i)); break;
      case 1: OmekCefWebInstance.CallWinZefoFunc('n', i); break;
      case 2: WebViewJavascriptBridge.registerHandler('r', hit('f' + i), hit('r' + i)); break;
      case 3: OmekCefWebInstance.register('g', hit('g' + i)); break;
    }
  }
}
)";

constexpr int kLoadCalls = 100000;
constexpr int kLoadBatch = 10000;

// The ids of page call i, by the rules: each kind but the plain registration takes a callback id,
// each registration a function id.
struct LoadIds {
  int callback = -1;
  int function = -1;
};

LoadIds IdsOf(int i) {
  const int round = i / 4;
  switch (i % 4) {
    case 0:
      return {3 * round, -1};
    case 1:
      return {3 * round + 1, -1};
    case 2:
      return {3 * round + 2, 2 * round};
    default:
      return {-1, 2 * round + 1};
  }
}

std::string ExpectedMessage(int i) {
  const LoadIds ids = IdsOf(i);
  const std::string n = std::to_string(i);
  switch (i % 4) {
    case 0:
      return "JsCallback[\"c\",\"{\\\"i\\\":" + n + "}\"," + std::to_string(ids.callback) +
             "]@1:10";
    case 1:
      return "JsCallback[\"n\",\"" + n + "\"," + std::to_string(ids.callback) + "]@1:10";
    case 2:
      return "ExecuteJsRegisterToNative[\"r\"," + std::to_string(ids.function) + ',' +
             std::to_string(ids.callback) + "]@1:10";
    default:
      return "ExecuteJsRegisterToNative[\"g\"," + std::to_string(ids.function) + "]@1:10";
  }
}

TEST_F(RenderReliabilityTest, HundredThousandCallsAndRegistrationsKeepTheRules) {
  Eval(kLoadScript);
  const long before = ResidentKiB(host_.pid());
  for (int from = 0; from < kLoadCalls; from += kLoadBatch) {
    Eval("load(" + std::to_string(from) + ", " + std::to_string(from + kLoadBatch) + ")");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(size_t(kLoadBatch), sent.size());
    for (int i = from; i < from + kLoadBatch; ++i)
      ASSERT_EQ(ExpectedMessage(i), sent[i - from]);
  }
  const long after = ResidentKiB(host_.pid());

  // A sample of every kind, answered twice or called three times.
  std::string expected;
  for (int i = 0; i < kLoadCalls; i += 997) {
    const LoadIds ids = IdsOf(i);
    for (int answer = 0; answer < 2 && ids.callback >= 0; ++answer)
      Deliver("ExecuteJsCallback", {Int(ids.callback), Int(answer)});
    for (int call = 0; call < 3 && ids.function >= 0; ++call)
      Deliver("ExecuteJsFunction", {Int(ids.function)});
    const std::string n = std::to_string(i);
    const char* kinds[] = {"\"c%s\":1,", "", "\"r%s\":1,\"f%s\":3,", "\"g%s\":3,"};
    char line[64];
    std::snprintf(line, sizeof line, kinds[i % 4], n.c_str(), n.c_str());
    expected += line;
  }
  EXPECT_EQ('{' + expected.substr(0, expected.size() - 1) + '}', Eval("hits"));
  EXPECT_THAT(Sent(), IsEmpty());

  // 25 000 of each kind: 75 000 pending callbacks (50 000 with a function) and 50 000 functions.
  const double per_call = double(after - before) * 1024 / kLoadCalls;
  std::printf(
      "render: resident %ld KiB before, %ld KiB after 100 000 calls and registrations: "
      "%.0f bytes per call, %.0f per table entry\n",
      before, after, per_call, per_call * kLoadCalls / 125000);
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(per_call, 16 * 1024) << "far more than a table entry and its closure";
#endif
}

struct GoneCase {
  const char* name;
  int64_t frame;
  // Takes the page of the iframe |frame| of browser 1 away.
  bool (*away)(zefo_cef_host::RendererHost& host, int64_t frame);
};

bool Navigate(zefo_cef_host::RendererHost& host, int64_t frame) {
  return host.Navigate(kBrowser, frame, "https://other/", "var other = 1;");
}
bool RemoveFrame(zefo_cef_host::RendererHost& host, int64_t frame) {
  return host.RemoveFrame(kBrowser, frame);
}
bool DestroyBrowser(zefo_cef_host::RendererHost& host, int64_t /* frame */) {
  return host.DestroyBrowser(kBrowser) && host.CreateBrowser(kBrowser, kMainFrame) &&
         host.Navigate(kBrowser, kMainFrame, "https://page/", kPageScript);
}

TEST_F(RenderReliabilityTest, AnswersForAPageThatWentAwayDoNothing) {
  const GoneCase cases[] = {{"navigated", 11, Navigate},
                            {"frame removed", 12, RemoveFrame},
                            {"browser destroyed", 13, DestroyBrowser}};
  int callback = 0;
  int function = 0;
  for (const GoneCase& gone : cases) {
    SCOPED_TRACE(gone.name);
    ASSERT_TRUE(host_.CreateFrame(kBrowser, gone.frame, kMainFrame)) << host_.error();
    Load(host_, kBrowser, gone.frame);
    // 100 pending callbacks and 100 functions that would show if they ran.
    Eval(
        "for (var i = 0; i < 100; i++) {"
        "  WebViewJavascriptBridge.callHandler('c', {}, reach('c' + i));"
        "  WebViewJavascriptBridge.registerHandler('f', reach('f' + i));"
        "}",
        kBrowser, gone.frame);
    ASSERT_EQ(200u, Sent().size());
    ASSERT_TRUE(gone.away(host_, gone.frame)) << host_.error();
    Sent();
    for (int i = 0; i < 100; ++i) {
      Deliver("ExecuteJsCallback", {Int(callback + i), String("late")});
      Deliver("ExecuteJsFunction", {Int(function + i), String("late")});
    }
    EXPECT_THAT(Sent(), IsEmpty());
    callback += 100;
    function += 100;
    ExpectServing(callback++);
  }
}

TEST_F(RenderReliabilityTest, ThrowingCallbackIsConsumedAndNothingEscapes) {
  const char* throws[] = {
      "throw new Error('x')",      "throw 42", "throw undefined", "null.x",
      "(function f() { f(); })()",  // stack overflow
  };
  int callback = 0;
  int function = 0;
  for (const char* statement : throws) {
    SCOPED_TRACE(statement);
    const std::string body =
        std::string("function() { hits.n = (hits.n || 0) + 1; ") + statement + "; }";
    Eval("hits.n = 0; WebViewJavascriptBridge.callHandler('t', {}, " + body + ");" +
         "WebViewJavascriptBridge.registerHandler('t', " + body + ')');
    ASSERT_EQ(2u, Sent().size());
    for (int answer = 0; answer < 2; ++answer) {
      Deliver("ExecuteJsCallback", {Int(callback)});
      Deliver("ExecuteJsFunction", {Int(function)});
    }
    // The callback ran once, the function twice; neither sent anything nor ended the renderer.
    EXPECT_EQ("3", Eval("hits.n"));
    EXPECT_THAT(Sent(), IsEmpty());
    ExpectServing(callback + 1);
    callback += 2;
    ++function;
  }
}

TEST_F(RenderReliabilityTest, PageCannotReachAnotherPagesEntries) {
  constexpr int kOther = 2;
  ASSERT_TRUE(host_.CreateBrowser(kOther, 20)) << host_.error();
  Load(host_, kOther, 20);
  Eval(
      "WebViewJavascriptBridge.callHandler('b', {}, hit('b'));"
      "WebViewJavascriptBridge.registerHandler('bf', hit('bf'))",
      kOther, 20);
  EXPECT_THAT(Sent(), ElementsAre(R"(JsCallback["b","{}",0]@2:20)",
                                  R"(ExecuteJsRegisterToNative["bf",0]@2:20)"));
  // Everything page A can do with B's ids: it only ever talks to the messenger, from its own
  // browser, and the native functions stay out of its reach.
  EXPECT_EQ(R"(["undefined","undefined"])", Eval("[typeof call, typeof register]"));
  Eval(
      "for (var name of ['ExecuteJsCallback', 'ExecuteJsFunction', 'JsCallback']) {"
      "  WebViewJavascriptBridge.callHandler(name, 0, hit('a'));"
      "  OmekCefWebInstance.CallWinZefoFunc(name, [0, 'x']);"
      "  WebViewJavascriptBridge.registerHandler(name, hit('a'), hit('a'));"
      "}"
      "try { OmekCefWebInstance.CallWinZefoFunc.call(null, 'x', 0, 0, 0); } catch (e) {}");
  for (const std::string& message : Sent())
    EXPECT_THAT(message, testing::EndsWith("@1:10"));
  EXPECT_EQ("{}", Eval("hits", kOther, 20));

  // The bridge routes by id alone: an answer naming B's id runs B's entry whatever frame it is
  // delivered to. Only the messenger sends answers, so this is by design.
  Deliver("ExecuteJsCallback", {Int(0), String("from the messenger")});
  Deliver("ExecuteJsFunction", {Int(0)});
  EXPECT_EQ(R"({"b":1,"bf":1})", Eval("hits", kOther, 20));
}

TEST(RenderProcessIds, AnswerReachesOnlyTheProcessItIsSentTo) {
  zefo_cef_host::RendererHost first;
  zefo_cef_host::RendererHost second;
  for (zefo_cef_host::RendererHost* host : {&first, &second}) {
    Start(*host);
    Eval(*host, "WebViewJavascriptBridge.callHandler('x', {}, hit('x'))");
    EXPECT_THAT(Describe(host->TakeMessages()), ElementsAre(R"(JsCallback["x","{}",0]@1:10)"));
  }
  ASSERT_TRUE(first.DeliverMessage(kBrowser, kMainFrame, "ExecuteJsCallback", Args({Int(0)})));
  EXPECT_EQ(R"({"x":1})", Eval(first, "hits"));
  EXPECT_EQ("{}", Eval(second, "hits"));
}

// Gone once it has exited and been reaped, or is a zombie nobody reaps yet.
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  return !(stat >> number >> name >> state) || state == "Z";
}

// Kills the browser process that runs render; true when render then ends by itself.
bool RendererEndsWhenItsHostIsKilled() {
  int out[2];
  if (pipe(out) != 0)
    return false;
  const pid_t parent = fork();
  if (parent == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(RENDER_PARENT_PATH, RENDER_PARENT_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  int renderer = 0;
  const bool started = std::fscanf(lines, "%d", &renderer) == 1;
  std::fclose(lines);
  kill(parent, SIGKILL);
  waitpid(parent, nullptr, 0);
  if (!started)
    return false;
  // A bound, not a timing claim: render learns of the closed channel at once.
  for (int wait = 0; wait < 1200 && !Gone(renderer); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool gone = Gone(renderer);
  if (!gone)
    kill(renderer, SIGKILL);
  return gone;
}

TEST(RenderHostVanishes, RendererEndsWithoutItsHost) {
  zefo_cef_host::RendererHost host;
  Start(host);
  ASSERT_TRUE(host.CloseChannel());
  int exit_code = -1;
  ASSERT_TRUE(host.WaitForExit(&exit_code)) << host.error();
  EXPECT_EQ(0, exit_code);
  EXPECT_TRUE(RendererEndsWhenItsHostIsKilled());
}

}  // namespace
