// castprobe run as a process, one test per case of process_cases.json: the table that the Windows
// check (scripts/check-windows) runs against the Windows build too.
#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "ProbeProcess.h"

namespace {

using Lines = std::vector<std::string>;

// Generous: the machine is shared and a run that ends by itself takes milliseconds.
constexpr std::chrono::milliseconds kEndLimit{30000};
// How long a successful run is watched for ending by itself before it is stopped.
constexpr std::chrono::milliseconds kIdleWatch{1000};

// One row of the table. When idles is set the run is expected to last until it is signalled, and
// exitCode is not looked at.
struct ProbeCase {
  std::string name;
  std::vector<std::string> args;
  ProbeProcess::Script script;
  bool idles = false;
  int exitCode = 0;
  std::string output;
  Lines trace;
};

// Test names carry the case's name rather than its bytes.
void PrintTo(const ProbeCase& c, std::ostream* out) {
  *out << c.name;
}

// A value that is missing or not an array gives no lines, since toArray then returns an empty
// array.
Lines ToLines(const QJsonValue& value) {
  Lines lines;
  for (const QJsonValue& line : value.toArray())
    lines.push_back(line.toString().toStdString());
  return lines;
}

// The expected trace is the shared group named by "after" followed by the entry's own "trace"
// lines. Absent keys fall back to empty text, false or 0, so an entry states only what differs.
ProbeCase ReadCase(const QJsonObject& table, const QJsonObject& entry) {
  ProbeCase c;
  c.name = entry["name"].toString().toStdString();
  c.args = ToLines(entry["args"]);
  c.script.results = entry["results"].toString().toStdString();
  c.script.data = entry["data"].toString().toStdString();
  c.script.shippedSdk = entry["sdk"].toString() == "shipped";
  c.idles = entry["idles"].toBool();
  c.exitCode = entry["exit"].toInt();
  if (entry["printsUsage"].toBool())
    c.output = table["usage"].toString().toStdString();
  c.trace = ToLines(table["groups"].toObject()[entry["after"].toString()]);
  for (const std::string& line : ToLines(entry["trace"]))
    c.trace.push_back(line);
  return c;
}

std::vector<ProbeCase> ReadCases() {
  QFile file(QStringLiteral(CASES_FILE));
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " CASES_FILE);
  // Malformed JSON becomes an empty object here and so ends in the "no cases" error below, instead
  // of a suite that passes with nothing run.
  const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
  std::vector<ProbeCase> cases;
  for (const QJsonValue& entry : table["cases"].toArray())
    cases.push_back(ReadCase(table, entry.toObject()));
  if (cases.empty())
    throw std::runtime_error("no cases in " CASES_FILE);
  return cases;
}

class CastprobeProcess : public testing::TestWithParam<ProbeCase> {};

TEST_P(CastprobeProcess, BehavesAsTheTableSays) {
  const ProbeCase& c = GetParam();
  ProbeProcess probe(c.args, c.script);
  if (c.idles) {
    // The last expected line shows that the process has got as far as it should before the idle
    // watch begins. The check for an empty trace is needed because back() on an empty vector is
    // undefined.
    if (!c.trace.empty()) {
      ASSERT_TRUE(probe.WaitForTraceLine(c.trace.back(), kEndLimit));
    }
    EXPECT_FALSE(probe.WaitForEnd(kIdleWatch).has_value()) << "castprobe ended by itself";
    const std::optional<int> status = probe.Stop(SIGTERM);
    ASSERT_TRUE(status.has_value());
    // The process has to die of the signal itself; one that caught SIGTERM and exited normally
    // would fail here.
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  } else {
    const std::optional<int> status = probe.WaitForEnd(kEndLimit);
    ASSERT_TRUE(status.has_value()) << "castprobe did not end";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), c.exitCode);
  }
  // Both files are read only after the process has ended, so nothing can still be added to them.
  EXPECT_EQ(probe.Output(), c.output);
  EXPECT_EQ(probe.Trace(), c.trace);
}

// GoogleTest accepts only letters, digits and underscores here, so "a-b" becomes "a_b". Names that
// differ only in punctuation would collide, and test names must be unique.
std::string TestName(const testing::TestParamInfo<ProbeCase>& info) {
  std::string name;
  for (char ch : info.param.name)
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, CastprobeProcess, testing::ValuesIn(ReadCases()), TestName);

}  // namespace
