#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProbeProcess.h"

namespace {

using Lines = std::vector<std::string>;
using Args = std::vector<std::string>;

// Generous: the machine is shared and a run that ends by itself takes milliseconds.
constexpr std::chrono::milliseconds kEndLimit{30000};
// How long a successful run is watched for ending by itself before it is stopped.
constexpr std::chrono::milliseconds kIdleWatch{1000};

constexpr char kUsage[] =
    "args err, uage:./test appid pincode userid mapserverip mapserverport enterprise visitor";
constexpr char kFailure[] = "4097";

const Lines kLoaded{"# vantucore scripted build loaded"};
const Lines kCreated{"# vantucore scripted build loaded", "CreateMirrorHandle null"};
const Lines kRegistered{"# vantucore scripted build loaded", "CreateMirrorHandle null",
                        "GetLogInfo", "SetLogInfo 7 \"\" 5", "SetMirrorDataCB set"};

const Args kExampleArgs{"zefo-desktop", "482913", "user-1024", "192.168.10.20", "8080", "1", "0"};
const std::string kExampleStart =
    R"(StartMirrorByPinCode "zefo-desktop" "482913" "user-1024" "192.168.10.20" 8080 true false)";

Lines Concat(Lines lines, const std::string& last) {
  lines.push_back(last);
  return lines;
}

// Runs castprobe to its end and checks it ended with -1, printed `output` and left `trace`.
void ExpectFailedRun(const Args& args,
                     const ProbeProcess::Script& script,
                     const std::string& output,
                     const Lines& trace) {
  ProbeProcess probe(args, script);
  const std::optional<int> status = probe.WaitForEnd(kEndLimit);
  ASSERT_TRUE(status.has_value()) << "castprobe did not end";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 255);
  EXPECT_EQ(probe.Output(), output);
  EXPECT_EQ(probe.Trace(), trace);
}

TEST(CastprobeProcess, ExampleRunStartsMirroringAndIdlesUntilStopped) {
  ProbeProcess probe(kExampleArgs, {"", "11,22,33"});
  const std::string callbackAnswer = "OnMirrorData 11 22 33 -> 0";
  ASSERT_TRUE(probe.WaitForTraceLine(callbackAnswer, kEndLimit));

  EXPECT_FALSE(probe.WaitForEnd(kIdleWatch).has_value()) << "castprobe ended by itself";
  const std::optional<int> status = probe.Stop(SIGTERM);
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  EXPECT_EQ(probe.Output(), "");
  EXPECT_EQ(probe.Trace(), Concat(Concat(kRegistered, kExampleStart), callbackAnswer));
}

struct ConversionCase {
  const char* name;
  Args args;
  std::string start;
};

TEST(CastprobeProcess, PassesArgumentsAsAtoiReadsThem) {
  const ConversionCase cases[] = {
      {"example", kExampleArgs, kExampleStart},
      {"eighth argument ignored",
       {"zefo-desktop", "482913", "user-1024", "192.168.10.20", "8080", "1", "0", "9"},
       kExampleStart},
      {"texts unchanged",
       {"应用 \"x\"", "", "u\\1", "::1", "1", "1", "1"},
       R"(StartMirrorByPinCode "应用 \"x\"" "" "u\\1" "::1" 1 true true)"},
      {"port wraps to 16 bits",
       {"a", "p", "u", "h", "70000", "0", "0"},
       R"(StartMirrorByPinCode "a" "p" "u" "h" 4464 false false)"},
      {"letters are false",
       {"a", "p", "u", "h", "abc", "yes", "true"},
       R"(StartMirrorByPinCode "a" "p" "u" "h" 0 false false)"},
      {"negative numbers",
       {"a", "p", "u", "h", "-1", "-2", "-0"},
       R"(StartMirrorByPinCode "a" "p" "u" "h" 65535 true false)"},
      {"signs, blanks and trailing text",
       {"a", "p", "u", "h", "  +443x", " +0", "\t7up"},
       R"(StartMirrorByPinCode "a" "p" "u" "h" 443 false true)"},
      {"port 65536 wraps to 0",
       {"a", "p", "u", "h", "65536", "2", "0x1"},
       R"(StartMirrorByPinCode "a" "p" "u" "h" 0 true false)"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFailedRun(c.args, {std::string("StartMirrorByPinCode=") + kFailure, ""}, "",
                    Concat(kRegistered, c.start));
  }
}

TEST(CastprobeProcess, TooFewArgumentsPrintUsageAndCallNothing) {
  const Args cases[] = {{}, {"zefo-desktop", "482913", "user-1024", "192.168.10.20", "8080", "1"}};
  for (const Args& args : cases) {
    SCOPED_TRACE(args.size());
    ExpectFailedRun(args, {}, kUsage, kLoaded);
  }
}

struct FailureCase {
  const char* name;
  std::string results;
  Lines trace;
};

TEST(CastprobeProcess, EndsWithMinusOneWhereACheckedCallFails) {
  const FailureCase cases[] = {
      {"create fails", "CreateMirrorHandle=4097", kCreated},
      {"create answers 0", "CreateMirrorHandle=0", kCreated},
      {"registering fails", "SetMirrorDataCB=4099", kRegistered},
      {"start fails", "StartMirrorByPinCode=-1", Concat(kRegistered, kExampleStart)},
      {"log-setting results are not looked at",
       "GetLogInfo=4097,SetLogInfo=4097,StartMirrorByPinCode=4097",
       Concat(kRegistered, kExampleStart)},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFailedRun(kExampleArgs, {c.results, "1,2,3"}, "", c.trace);
  }
}

}  // namespace
