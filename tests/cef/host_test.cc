// The test application as a separate renderer process driven by the host library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zefo_cef_host/renderer_host.h"

namespace {

using zefo_cef_host::FocusKind;
using zefo_cef_host::LaunchOptions;
using zefo_cef_host::ProcessMessage;
using zefo_cef_host::RendererHost;
using zefo_cef_host::ScriptResult;

constexpr int kBrowser = 1;
constexpr int64_t kMain = 10;

LaunchOptions TestAppOptions() {
  LaunchOptions options;
  options.executable = ZEFO_TEST_APP;
  options.timeout_ms = 20000;
  return options;
}

// Gives each test its own renderer with one browser and a main frame whose page has defined x as
// 1. A failed ASSERT in SetUp keeps the test body from running.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Launch(TestAppOptions())) << host_.error();
    ASSERT_TRUE(host_.CreateBrowser(kBrowser, kMain)) << host_.error();
    ASSERT_TRUE(host_.Navigate(kBrowser, kMain, "https://main/", "var x = 1;")) << host_.error();
  }

  // Uses EXPECT because ASSERT returns without a value and cannot be used in a function that
  // returns one. After a failure the test therefore goes on with whatever message it got.
  ProcessMessage Next(const std::string& name) {
    ProcessMessage message;
    EXPECT_TRUE(host_.WaitForMessage(&message)) << host_.error();
    EXPECT_EQ(name, message.name);
    return message;
  }

  RendererHost host_;
};

// One argument of every type, including an int and a double of the same value.
CefRefPtr<CefListValue> EveryType() {
  CefRefPtr<CefListValue> args = CefListValue::Create();
  // The 0 and the 255 would reveal a transfer that stops at a zero byte or mishandles the high
  // bit.
  const unsigned char bytes[] = {0, 1, 2, 255};
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  CefRefPtr<CefListValue> inner = CefListValue::Create();
  // A whole number held as a double, nested inside a dictionary; the test checks that it does not
  // come back as an int.
  inner->SetDouble(0, 1.0);
  // The second character lies outside the Basic Multilingual Plane and takes a surrogate pair in
  // UTF-16, so the text is three code units long.
  inner->SetString(1, u"\u00e9\U0001F600");
  dict->SetInt("int", 1);
  dict->SetList("list", inner);
  dict->SetDictionary("empty", CefDictionaryValue::Create());
  args->SetInt(0, 5);
  args->SetDouble(1, 5.0);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
  // minus sign is applied only after the literal is read.
  args->SetInt(2, -2147483647 - 1);
  args->SetDouble(3, 0.1);
  args->SetBool(4, false);
  args->SetString(5, "text");
  args->SetBinary(6, CefBinaryValue::Create(bytes, sizeof bytes));
  args->SetDictionary(7, dict);
  args->SetNull(8);
  return args;
}

TEST_F(HostTest, ValuesKeepTheirTypesBothWays) {
  CefRefPtr<CefListValue> sent = EveryType();
  bool handled = false;
  ASSERT_TRUE(host_.DeliverMessage(kBrowser, kMain, "Echo", sent, &handled)) << host_.error();
  EXPECT_TRUE(handled);
  ProcessMessage echo = Next("Echo");
  EXPECT_EQ(kBrowser, echo.browser_id);
  EXPECT_EQ(kMain, echo.frame_id);
  ASSERT_TRUE(echo.args);
  EXPECT_TRUE(echo.args->IsEqual(sent));
  EXPECT_EQ(VTYPE_INT, echo.args->GetType(0));
  EXPECT_EQ(VTYPE_DOUBLE, echo.args->GetType(1));
  EXPECT_EQ(VTYPE_BINARY, echo.args->GetType(6));
  EXPECT_EQ(VTYPE_DOUBLE, echo.args->GetDictionary(7)->GetList("list")->GetType(0));
  EXPECT_EQ(u"\u00e9\U0001F600",
            echo.args->GetDictionary(7)->GetList("list")->GetString(1).ToString16());

  // Renderer to host: the test application sends one argument of every type.
  ScriptResult sent_result;
  ASSERT_TRUE(host_.Eval(kBrowser, kMain, "testExt.send('Typed')", &sent_result));
  EXPECT_EQ("true", sent_result.value) << "a sent message and its arguments become invalid";
  ProcessMessage typed = Next("Typed");
  const cef_value_type_t types[] = {VTYPE_INT,        VTYPE_DOUBLE, VTYPE_DOUBLE,
                                    VTYPE_BOOL,       VTYPE_STRING, VTYPE_BINARY,
                                    VTYPE_DICTIONARY, VTYPE_LIST,   VTYPE_NULL};
  ASSERT_EQ(9u, typed.args->GetSize());
  for (size_t k = 0; k < 9; ++k)
    EXPECT_EQ(types[k], typed.args->GetType(k)) << "argument " << k;
  EXPECT_EQ(7, typed.args->GetInt(0));
  EXPECT_EQ(3.0, typed.args->GetDouble(2));
  EXPECT_EQ("h\xC3\xA9llo \xE2\x9C\x93", typed.args->GetString(4).ToString());
  unsigned char bytes[3] = {};
  EXPECT_EQ(3u, typed.args->GetBinary(5)->GetData(bytes, sizeof bytes, 0));
  EXPECT_EQ(255, bytes[2]);
  EXPECT_EQ(VTYPE_NULL, typed.args->GetDictionary(6)->GetList("list")->GetType(1));
}

// The messages of one command leave with its reply, and in parts once they pass the renderer's
// queue bound (64 KiB): here about 300 KiB in one command.
TEST_F(HostTest, EveryMessageOfACommandArrivesInOrderBeforeItsReply) {
  const int kCount = 2000;
  ScriptResult result;
  ASSERT_TRUE(host_.Eval(kBrowser, kMain,
                         "testExt.print('before'); for (let i = 0; i < " + std::to_string(kCount) +
                             "; ++i) testExt.send('M' + i); 'done'",
                         &result))
      << host_.error();
  // Results arrive as JSON text, so a string keeps its quotes while the number 2 in the next test
  // is plain "2".
  EXPECT_EQ("\"done\"", result.value);
  // The messages are taken without any further wait, so the count below holds only if all of them
  // came in by the time Eval returned.
  std::vector<ProcessMessage> messages = host_.TakeMessages();
  ASSERT_EQ(static_cast<size_t>(kCount), messages.size());
  for (int k = 0; k < kCount; ++k)
    ASSERT_EQ("M" + std::to_string(k), messages[static_cast<size_t>(k)].name);
  // The last message still carries its nine arguments, so splitting the output into parts has not
  // cut it short.
  EXPECT_EQ(9u, messages.back().args->GetSize());
  EXPECT_EQ("test_app: before\n", host_.ReadStdout());
}

TEST_F(HostTest, RendererRunsTheApplicationAndItsOutputReachesTheHost) {
  ScriptResult result;
  // x comes from the page script run in SetUp, and echo has to return a number: 1 + 1 gives 2,
  // whereas a string would give "11".
  ASSERT_TRUE(host_.Eval(kBrowser, kMain, "testExt.print('hello'); x + testExt.echo(1)", &result));
  EXPECT_EQ("2", result.value);
  EXPECT_EQ("test_app: hello\n", host_.ReadStdout());

  ASSERT_TRUE(host_.Focus(kBrowser, kMain, FocusKind::kEditable)) << host_.error();
  // The application reports an editable focus as 1 and the loss of focus as -1.
  EXPECT_EQ(1, Next("Focus").args->GetInt(0));
  ASSERT_TRUE(host_.Focus(kBrowser, kMain, FocusKind::kNone)) << host_.error();
  EXPECT_EQ(-1, Next("Focus").args->GetInt(0));

  // A script that throws is still a completed call: Eval returns true, and the failure shows only
  // in result.ok and result.exception.
  ASSERT_TRUE(host_.Eval(kBrowser, kMain, "var o = {}; o.o = o; JSON.stringify(o)", &result));
  EXPECT_FALSE(result.ok);
  // rfind with position 0 returns 0 only when the text starts with the prefix, which leaves the
  // rest of the engine's message open.
  EXPECT_EQ(0u, result.exception.rfind("TypeError: Converting circular structure to JSON", 0));

  int exit_code = -1;
  ASSERT_TRUE(host_.Shutdown(&exit_code)) << host_.error();
  EXPECT_EQ(0, exit_code);
}

// Launches its own host instead of using the fixture, because the time limit has to be set before
// the launch. Once the limit has passed the call fails and the renderer is no longer running.
TEST(HostTimeoutTest, PageLoopingForeverTimesOutInsteadOfHanging) {
  RendererHost host;
  LaunchOptions options = TestAppOptions();
  // Long enough for a busy machine to start the renderer; the endless page then costs this once.
  options.timeout_ms = 5000;
  ASSERT_TRUE(host.Launch(options)) << host.error();
  ASSERT_TRUE(host.CreateBrowser(kBrowser, kMain)) << host.error();
  EXPECT_FALSE(host.Eval(kBrowser, kMain, "for (;;) {}", nullptr));
  EXPECT_NE(std::string::npos, host.error().find("timed out")) << host.error();
  EXPECT_FALSE(host.running());
}

// A channel closed between frames counts as a normal end with code 0, unlike one closed inside a
// frame, which the truncated input case below expects to end with 1.
TEST_F(HostTest, RendererExitsWhenTheHostVanishes) {
  ASSERT_TRUE(host_.CloseChannel());
  int exit_code = -1;
  ASSERT_TRUE(host_.WaitForExit(&exit_code)) << host_.error();
  EXPECT_EQ(0, exit_code);
}

// One way of starting the process and the code it ends with. When shutdown is false the process
// has to end by itself; otherwise the host asks it to.
struct ExitCase {
  const char* name;
  const char* process_type;
  bool alt_hash_runtime;
  bool shutdown;
  int exit_code;
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  *os << c.name;
}

class ExitCodeTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodeTest, ProcessEndsWithTheExpectedCode) {
  const ExitCase& c = GetParam();
  LaunchOptions options = TestAppOptions();
  options.process_type = c.process_type;
  // The loader searches this directory first, so the process picks up the other runtime without
  // being rebuilt.
  if (c.alt_hash_runtime)
    options.environment.emplace_back("LD_LIBRARY_PATH", ZEFO_ALT_HASH_RUNTIME_DIR);
  RendererHost host;
  ASSERT_TRUE(host.Launch(options)) << host.error();
  // No case expects -2, so a code that was never filled in cannot pass for a result.
  int exit_code = -2;
  if (c.shutdown)
    ASSERT_TRUE(host.Shutdown(&exit_code)) << host.error();
  else
    ASSERT_TRUE(host.WaitForExit(&exit_code)) << host.error();
  EXPECT_EQ(c.exit_code, exit_code);
  EXPECT_EQ("", host.ReadStderr());
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ExitCodeTest,
    ::testing::Values(
        // A runtime made for other headers: CefExecuteProcess returns 0 before serving anything.
        ExitCase{"HashMismatch", "renderer", true, false, 0},
        // No --type=: the browser process; -1 from main shows as 255.
        ExitCase{"NoType", "", false, false, 255},
        ExitCase{"OtherTypeWaitsForTheHost", "gpu-process", false, true, 0},
        ExitCase{"RendererShutDown", "renderer", false, true, 0}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// A frame header: 32-bit little-endian body length.
std::string Header(uint32_t size) {
  // The braces build the string from four separate characters, so zero bytes are kept. Header(20)
  // gives the bytes 20, 0, 0, 0.
  return std::string{static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                     static_cast<char>((size >> 16) & 0xFF), static_cast<char>(size >> 24)};
}

struct BadInput {
  const char* name;
  std::string bytes;
  const char* reason;
};

void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// The browser is created first, so the renderer is known to be serving commands before the raw
// bytes reach it. The whole of stderr is compared, so exactly one line with the reason is allowed.
TEST_P(BadInputTest, RendererSaysWhyOnStderrAndExitsNonZero) {
  const BadInput& c = GetParam();
  RendererHost host;
  ASSERT_TRUE(host.Launch(TestAppOptions())) << host.error();
  ASSERT_TRUE(host.CreateBrowser(kBrowser, kMain)) << host.error();
  ASSERT_TRUE(host.SendRawBytes(c.bytes)) << host.error();
  // Closing the channel is what makes the truncated case fail: its header announces 20 bytes, one
  // follows, and the end of the channel shows that the other 19 will not come.
  ASSERT_TRUE(host.CloseChannel());
  int exit_code = 0;
  ASSERT_TRUE(host.WaitForExit(&exit_code)) << host.error();
  EXPECT_EQ(1, exit_code);
  EXPECT_EQ(std::string("zefo_cef renderer: ") + c.reason + "\n", host.ReadStderr());
}

// Each entry breaks one rule of the framing. The body starts with the command byte, so 0x7F is
// reported as command 127. ShortFields gives its string an explicit length of 3, since the
// literal's final zero byte would otherwise be taken as the end of the text; the frame is then
// complete, but command 6 has too few bytes for its fields.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    BadInputTest,
    ::testing::Values(BadInput{"ZeroLength", Header(0), "malformed frame: bad length"},
                      BadInput{"Oversized", Header(0x7FFFFFFF), "malformed frame: bad length"},
                      BadInput{"Truncated", Header(20) + "\x06",
                               "truncated frame: the channel closed inside a frame"},
                      BadInput{"UnknownCommand", Header(1) + "\x7F", "unknown command 127"},
                      BadInput{"ShortFields", Header(3) + std::string("\x06\x01\x00", 3),
                               "malformed frame for command 6"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Frame 99 was never created, so the renderer exits with code 1, and the host puts that code and
// the renderer's stderr text into its own error. The second Eval names a valid frame and fails
// only because the process is gone.
TEST_F(HostTest, CallForAFrameThatDoesNotExistIsReportedToTheCaller) {
  EXPECT_FALSE(host_.Eval(kBrowser, 99, "1", nullptr));
  EXPECT_EQ(
      "renderer ended with exit code 1: zefo_cef renderer: no frame 99 of browser 1 in this "
      "process",
      host_.error());
  EXPECT_FALSE(host_.running());
  EXPECT_FALSE(host_.Eval(kBrowser, kMain, "1", nullptr)) << "later calls fail at once";
}

}  // namespace
