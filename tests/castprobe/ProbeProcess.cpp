/*
 * Runs castprobe as a child process whose standard output and trace go to files in a fresh
 * temporary folder. The constructor builds the arguments and environment and spawns the child; the
 * waiting methods then poll, either for the child's end or for a line in the trace file. The wait
 * status is collected once and kept, and that stored status also tells the other methods that the
 * process id must no longer be used.
 */
#include "ProbeProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

constexpr std::chrono::milliseconds kPollStep{10};
constexpr std::chrono::milliseconds kStopLimit{10000};

std::string MakeDir() {
  // mkdtemp replaces the six X characters in place, so the pattern itself ends up as the folder's
  // name.
  std::string pattern = (std::filesystem::temp_directory_path() / "castprobe-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Environment(const std::string& dir, const ProbeProcess::Script& script) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // Inherited values are dropped so that the caller's environment cannot influence a run or
    // leave two entries for one variable. With the shipped SDK no LD_LIBRARY_PATH is passed at
    // all.
    if (text.rfind("LD_LIBRARY_PATH=", 0) != 0 && text.rfind("VANTU_", 0) != 0)
      env.push_back(text);
  }
  if (!script.shippedSdk)
    env.push_back(std::string("LD_LIBRARY_PATH=") + SCRIPTED_SDK_DIR);
  env.push_back("VANTU_TRACE=" + dir + "/trace");
  env.push_back("VANTU_RESULTS=" + script.results);
  env.push_back("VANTU_DATA=" + script.data);
  return env;
}

// The pointers refer into the given strings, which must outlive them and stay unmodified. The
// closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

template <typename Done>
bool PollUntil(std::chrono::milliseconds limit, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so even a limit of zero gets one check.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

}  // namespace

ProbeProcess::ProbeProcess(const std::vector<std::string>& args, const Script& script)
    : dir_(MakeDir()) {
  std::vector<std::string> argv{CASTPROBE_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = Environment(dir_, script);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = dir_ + "/stdout";
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int error = posix_spawn(&pid_, CASTPROBE_PATH, &actions, nullptr, argvPointers.data(),
                                envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0)
    throw std::runtime_error("cannot start castprobe");
}

ProbeProcess::~ProbeProcess() {
  // The child is killed and collected first, so that it is no longer writing into the folder while
  // it is removed.
  Stop(SIGKILL);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::optional<int> ProbeProcess::WaitForEnd(std::chrono::milliseconds limit) {
  PollUntil(limit, [&] { return Reap(WNOHANG); });
  return status_;
}

bool ProbeProcess::WaitForTraceLine(const std::string& line,
                                    std::chrono::milliseconds limit) const {
  return PollUntil(limit, [&] {
    const std::vector<std::string> trace = Trace();
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  });
}

// A child that outlasts the signal by kStopLimit (10 s) is killed with SIGKILL, which cannot be
// caught, so the blocking Reap(0) that follows can wait without a limit.
std::optional<int> ProbeProcess::Stop(int signal) {
  Signal(signal);
  if (const std::optional<int> status = WaitForEnd(kStopLimit))
    return *status;
  Signal(SIGKILL);
  Reap(0);
  return status_;
}

// Only ever signals the child this object started, and only while it has not been reaped, so
// its id cannot have been reused.
void ProbeProcess::Signal(int signal) {
  if (pid_ > 0 && !status_)
    kill(pid_, signal);
}

bool ProbeProcess::Reap(int options) {
  // A child can be waited for only once; a second waitpid would fail, so the stored status answers
  // later calls.
  if (status_)
    return true;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child still runs, which counts as not ended.
  if (waitpid(pid_, &status, options) != pid_)
    return false;
  status_ = status;
  return true;
}

// A trace file that does not exist yet reads as no lines, so polling may begin before the child
// has created it.
std::vector<std::string> ProbeProcess::Trace() const {
  std::istringstream text(ReadFile(dir_ + "/trace"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);)
    lines.push_back(line);
  return lines;
}

std::string ProbeProcess::Output() const {
  return ReadFile(dir_ + "/stdout");
}
