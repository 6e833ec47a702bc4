// End-to-end tests that use zefo-sim as the messenger and check what its user sees.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An exit_code of -1 means that no exit status was obtained. The tests expect 0, 1 or 2, so a
// command that could not be started never passes as an expected result.
struct Outcome {
  int exit_code = -1;
  std::string output;
};

// Puts an argument in single quotes so that the shell behind popen passes spaces, braces and
// double quotes on unchanged. A single quote cannot be escaped inside such quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs a command line (bounded by `timeout`) and returns its exit code and merged output.
Outcome RunCommand(const std::vector<std::string>& args, const std::string& prefix = "") {
  // The prefix is pasted in unquoted, so it must be shell text that ends in a space. After 120
  // seconds timeout sends TERM, and KILL 5 seconds later if the command is still there; its exit
  // code then is 124 or 137, which no test here accepts.
  std::string line = prefix + "timeout -k 5 120";
  for (const std::string& arg : args)
    line += " " + Quote(arg);
  Outcome run;
  FILE* pipe = popen((line + " 2>&1").c_str(), "r");
  if (!pipe)
    return run;
  char buffer[4096];
  // Drains the pipe before pclose, since a program still writing to a closed pipe would be killed
  // by SIGPIPE. Appending by count keeps NUL bytes in the output.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, not an exit code: exit code 2 arrives as 512 on Linux and has to
  // be unpacked. A shell ended by a signal has no exit code and gives -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The arguments are taken by value, so putting the program path in front leaves the caller's list,
// such as a row of a case table, as it was.
Outcome Sim(std::vector<std::string> args, const std::string& prefix = "") {
  args.insert(args.begin(), ZEFO_SIM_PATH);
  return RunCommand(args, prefix);
}

std::string PagePath(const std::string& name) {
  return std::string(ZEFO_SIM_PAGES) + "/" + name;
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = std::string(ZEFO_TEST_SCRATCH) + "/" + name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is handed to a program.
  std::ofstream(path) << text;
  return path;
}

TEST(SimPage, CallsAnswersRegistrationsAndFocusAsTheMessengerSeesThem) {
  const Outcome run = Sim({"page", PagePath("tour.js"), "--answer",
                           R"(getUserInfo={"id":7,"name":"Li Lei","tags":[1,2]})", "--answer",
                           "onNotify=\"registered\"", "--call-function", R"(onNotify=["hello",3])",
                           "--focus", "plain", "--focus", "editable", "--focus", "none"});
  // Stops the test here on failure, because after a failed run each missing line below would only
  // repeat the same output.
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // Each text is searched from the start of the output, so this checks presence and not order. An
  // entry may be just the beginning of a line, like the one that ends with an open brace.
  const char* expected[] = {
      R"(render -> JsCallback (browser 1, frame 1): [string "getUserInfo", string "{\"id\":7}", int 0])",
      R"(messenger -> ExecuteJsCallback: [int 0, dict {)",
      "page: getUserInfo answered: Li Lei, tags [1,2]",
      R"([string "logEvent", string "{\"event\":\"user-shown\",\"id\":7}", int 4])",
      R"(render -> JsCallback (browser 1, frame 1): [string "getTheme", string "{}", int 1])",
      R"(render -> ExecuteJsRegisterToNative (browser 1, frame 1): [string "onNotify", int 0, int 3])",
      R"(messenger -> ExecuteJsFunction: [int 0, string "hello", int 3])",
      R"(page: messenger called onNotify("hello", 3))",
      R"(page: onNotify registration acknowledged: "registered")",
      R"(render -> ExecuteJsRegisterToNative (browser 1, frame 1): [string "onPing", int 2])",
      "page: callHandler without data gave undefined",
      "render -> FocusedNodeChanged (browser 1, frame 1): [bool true]",
      "render -> FocusedNodeChanged (browser 1, frame 1): [bool false]",
  };
  for (const char* line : expected)
    EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "\n"
                                                        << run.output;
  // Three focus steps, of which only two change editability.
  size_t focus_messages = 0;
  // Moving one character past each hit keeps find from returning the same one forever. Of the
  // three steps, "editable" reports true and "none" reports false, while "plain" reports nothing.
  for (size_t at = 0; (at = run.output.find("-> FocusedNodeChanged", at)) != std::string::npos;
       ++at)
    ++focus_messages;
  EXPECT_EQ(focus_messages, 2u) << run.output;
}

// Exit code 2 stands for a command line that cannot be used, including an unreadable page file or
// bad JSON, and 1 for a page that loads but throws.
TEST(SimPage, UserErrorsGiveClearMessagesAndTheirExitCodes) {
  const std::string thrower = WriteFile("throws.js", "throw new Error('boom at load');");
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  } cases[] = {
      {{"page", PagePath("no-such-page.js")}, 2, "cannot read page"},
      {{"page", PagePath("tour.js"), "--answer", "getUserInfo={bad"}, 2, "bad JSON in --answer"},
      {{"page", PagePath("tour.js"), "--call-function", "onPing={}"}, 2, "JSON array"},
      {{"page", thrower}, 1, "page error: Error: boom at load"},
      {{"frobnicate"}, 2, "unknown command: frobnicate"},
  };
  // The checks in the loop are EXPECT, so one failing case does not hide the ones after it.
  for (const auto& c : cases) {
    const Outcome run = Sim(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(SimOptions, EachCommandHasHelpAndNamesBadOptions) {
  // The bad values sit at the edges of the allowed ranges: -1 for --hold, whose message still
  // permits 0, and 0 for --seconds, which has to be positive.
  const struct {
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  } cases[] = {
      {{"capture", "--help"}, 0, "--edit"},
      {{"page", "--help"}, 0, "--call-function <NAME=ARGS_JSON>"},
      {{"mirror", "--help"}, 0, "--sdk-results <LIST>"},
      {{"capture", "--frobnicate"}, 2, "capture: Unknown option 'frobnicate'"},
      {{"capture", "--out"}, 2, "capture: Missing value after '--out'"},
      {{"capture", "--timeout", "soon"}, 2, "--timeout must be a positive number"},
      {{"capture", "--hold", "-1"}, 2, "--hold must be a number of seconds, 0 or more"},
      {{"capture", "stray"}, 2, "unexpected argument for capture: stray"},
      {{"page", PagePath("tour.js"), "--call-function", "onPing"}, 2, "needs NAME=ARGS_JSON"},
      {{"mirror", "--seconds", "0", "a"}, 2, "--seconds must be a positive number"},
  };
  for (const auto& c : cases) {
    const Outcome run = Sim(c.args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(SimCapture, VirtualScreenCaptureIsSavedAsAPngOfTheScreensSize) {
  const std::string out = std::string(ZEFO_TEST_SCRATCH) + "/sim-capture.png";
  const std::string save = std::string(ZEFO_TEST_SCRATCH) + "/sim-saved.png";
  // Removes files left by an earlier run, so that the program has to create both anew.
  std::remove(out.c_str());
  std::remove(save.c_str());
  // RunCommand is used instead of Sim because xvfb-run has to come first and start the simulator
  // itself. The prefix unsets QT_QPA_PLATFORM, as a value inherited from the test environment
  // could keep Qt off the virtual screen.
  const Outcome run =
      RunCommand({"xvfb-run", "-a", "-s", "-screen 0 640x480x24", ZEFO_SIM_PATH, "capture", "--out",
                  out, "--save", save, "--switch-lang", "english"},
                 "env -u QT_QPA_PLATFORM ");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  // The literals are wrapped in std::string because a braced list in a range-for needs elements of
  // one type.
  for (const std::string& line :
       {"capture saved: " + out + " (640 x 480 PNG", "copy saved:    " + save + " (640 x 480 PNG",
        std::string(R"(-> {"method":"changeLang","param":"english"})"),
        std::string("snapHost exited with code 0; its log: ")})
    EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "\n"
                                                        << run.output;
}

TEST(SimCapture, WithoutAScreenTheFailedCaptureIsReported) {
  // The offscreen platform leaves nothing to capture. The simulator then exits with 1 although
  // snapHost itself ends with 0, and the searched text stops at the minus sign, so any negative
  // ret fits.
  const Outcome run = Sim({"capture", "--timeout", "30"}, "env QT_QPA_PLATFORM=offscreen ");
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_NE(run.output.find("capture failed: ret -"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("snapHost exited with code 0"), std::string::npos) << run.output;
}

TEST(SimMirror, ReportsTheSdkCallsOfARunThatKeepsMirroring) {
  // The port 70000 reaches the SDK as 4464, which is its low 16 bits: 70000 - 65536. The last two
  // arguments, 1 and 0, arrive as true and false.
  const Outcome run = Sim(
      {"mirror", "--seconds", "1", "zefo-app", "123456", "user-9", "127.0.0.1", "70000", "1", "0"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  for (
      const char* line :
      {"castprobe -> SDK: CreateMirrorHandle", "castprobe -> SDK: SetLogInfo 7 \"\" 5",
       R"(castprobe -> SDK: StartMirrorByPinCode "zefo-app" "123456" "user-9" "127.0.0.1" 4464 true false)",
       "castprobe was still mirroring after 1 s; stopped it"})
    EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "\n"
                                                        << run.output;
}

TEST(SimMirror, ArgumentsThatLookLikeOptionsGoToCastprobe) {
  // The three arguments with a dash must pass the simulator's own option parsing untouched. As a
  // port -1 becomes 65535; -2 is not zero and gives true, -0 gives false.
  const Outcome run = Sim({"mirror", "--seconds", "1", "a", "p", "u", "h", "-1", "-2", "-0"});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(
      run.output.find(R"(castprobe -> SDK: StartMirrorByPinCode "a" "p" "u" "h" 65535 true false)"),
      std::string::npos)
      << run.output;
}

TEST(SimMirror, FailuresEndTheRunWithTheirExitCode) {
  // The first case passes six arguments where the successful runs pass seven. The second makes the
  // SDK's start call return 1, upon which castprobe ends before the simulator would stop it.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"mirror", "--seconds", "5", "a", "b", "c", "d", "e", "f"},
       "castprobe printed: args err, uage:./test appid pincode userid"},
      {{"mirror", "--sdk-results", "StartMirrorByPinCode=1", "a", "1", "u", "h", "80", "0", "0"},
       "castprobe ended by itself with exit code -1"},
  };
  for (const auto& c : cases) {
    const Outcome run = Sim(c.args);
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

TEST(SimDemo, TheDemoTourRunsToTheEnd) {
  // The 120 second limit in RunCommand covers the whole tour here, not each program in it.
  const Outcome run = RunCommand({ZEFO_DEMO_SCRIPT, "--bin-dir", ZEFO_SIM_BIN_DIR});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(run.output.find("demo done: all three programs did their jobs"), std::string::npos)
      << run.output;
}

}  // namespace
