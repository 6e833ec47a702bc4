// castprobe with absurd arguments against the scripted SDK: every text reaches the SDK as given,
// every number as atoi reads it, and the run ends as the SDK's answer says.
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProbeProcess.h"

namespace {

using Args = std::vector<std::string>;

constexpr std::chrono::milliseconds kEndLimit{30000};

struct AbsurdCase {
  const char* name;
  Args args;
  std::string start;
};

std::string Quoted(const std::string& text) {
  return '"' + text + '"';
}

std::string StartLine(const std::string& text, const std::string& numbers) {
  const std::string quoted = Quoted(text);
  return "StartMirrorByPinCode " + quoted + " " + quoted + " " + quoted + " " + quoted + " " +
         numbers;
}

Args Repeated(const std::string& text, const std::string& number) {
  return {text, text, text, text, number, number, number};
}

TEST(CastprobeAbsurdArguments, ReachTheSdkAsGiven) {
  const std::string huge(10000, 'a');
  const std::string digits(10000, '9');
  const std::string broken = "\xff\xfe\xc3\xed\xa0\x80\xf4\x90\x80\x80";
  const AbsurdCase cases[] = {
      {"all empty", Repeated("", ""), StartLine("", "0 false false")},
      {"10000 characters each", Repeated(huge, huge), StartLine(huge, "0 false false")},
      // atoi of a number past the int range is glibc's strtol clamp cut to int: -1.
      {"10000 digits", Repeated(digits, digits), StartLine(digits, "65535 true true")},
      {"bytes that are not UTF-8", Repeated(broken, broken), StartLine(broken, "0 false false")},
      {"control bytes", Repeated("\x01\t\x7f", "\t-\x01"),
       StartLine("\\x01\\x09\\x7f", "0 false false")},
  };
  for (const AbsurdCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeProcess probe(c.args, {"StartMirrorByPinCode=4097", ""});
    const std::optional<int> status = probe.WaitForEnd(kEndLimit);
    ASSERT_TRUE(status.has_value()) << "castprobe did not end";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 255);
    EXPECT_EQ(probe.Output(), "");
    ASSERT_FALSE(probe.Trace().empty());
    EXPECT_EQ(probe.Trace().back(), c.start);
  }
}

}  // namespace
