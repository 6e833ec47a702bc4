/*
 * Starts programs to be measured, reads their resident memory from /proc, pins the caller to CPU 0
 * and exchanges lines with a server on a Unix domain socket. Each resource belongs to an object
 * whose destructor gives it back: the child is killed and reaped, the earlier affinity restored,
 * the socket closed. A LineClient has to connect before it sends or reads.
 */
#include "process.h"

#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bench {

Child::Child(const std::vector<std::string>& argv) : pid_(-1) {
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  // execvp finds the end of the arguments by this null. The pointers borrow from argv, so argv
  // must hold at least the program name.
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    execvp(args[0], args.data());
    // Reached only when execvp failed; _exit ends the forked copy without running the parent's
    // exit handlers.
    _exit(127);
  }
}

Child::~Child() {
  // A failed fork leaves -1, and kill(-1) would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

double Child::residentBytes() const {
  return residentBytesOf(pid_);
}

double residentBytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      std::istringstream fields(line.substr(6));
      double kilobytes = 0;
      fields >> kilobytes;
      // The kernel gives the value in kB: 2048 becomes 2097152 bytes.
      return kilobytes * 1024.0;
    }
  }
  return 0.0;
}

PinnedToCpu0::PinnedToCpu0() : previous_(sizeof(cpu_set_t)) {
  sched_getaffinity(0, previous_.size(), reinterpret_cast<cpu_set_t*>(previous_.data()));
  cpu_set_t only0;
  CPU_ZERO(&only0);
  CPU_SET(0, &only0);
  sched_setaffinity(0, sizeof(only0), &only0);
}

PinnedToCpu0::~PinnedToCpu0() {
  sched_setaffinity(0, previous_.size(), reinterpret_cast<cpu_set_t*>(previous_.data()));
}

LineClient::~LineClient() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

bool LineClient::connectTo(const std::string& path, double timeoutSeconds) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  const timespec pause{0, 100000};
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    // Each try gets a new socket, since one whose connect failed is not reliably reusable.
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      return true;
    }
    close(fd_);
    fd_ = -1;
    nanosleep(&pause, nullptr);
  }
  return false;
}

bool LineClient::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd_, bytes.data() + done, bytes.size() - done);
    if (written <= 0) {
      return false;
    }
    done += std::size_t(written);
  }
  return true;
}

std::string LineClient::readLine() {
  std::size_t end = pending_.find('\n');
  while (end == std::string::npos) {
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof(buffer));
    if (got <= 0) {
      return std::string();
    }
    pending_.append(buffer, std::size_t(got));
    end = pending_.find('\n');
  }
  std::string line = pending_.substr(0, end + 1);
  // Bytes past the newline wait for the next call: "a\nb" returns "a\n" and keeps "b".
  pending_.erase(0, end + 1);
  return line;
}

}  // namespace bench
