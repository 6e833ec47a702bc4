#ifndef TESTS_CASTPROBE_PROBEPROCESS_H
#define TESTS_CASTPROBE_PROBEPROCESS_H

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One castprobe process run against the scripted SDK (or the shipped one), in its own folder with
// its own trace and captured standard output. The destructor kills the process if it is still
// running.
class ProbeProcess {
 public:
  struct Script {
    std::string results;      // VANTU_RESULTS
    std::string data;         // VANTU_DATA
    bool shippedSdk = false;  // the library castprobe finds by itself, which records nothing
  };

  ProbeProcess(const std::vector<std::string>& args, const Script& script);
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  // The wait status once the process has ended, or nothing if it still runs after `limit`.
  std::optional<int> WaitForEnd(std::chrono::milliseconds limit);
  // Whether the trace holds `line` before `limit` runs out.
  bool WaitForTraceLine(const std::string& line, std::chrono::milliseconds limit) const;
  // Sends `signal` unless the process has already ended, and returns its wait status
  // (nothing only if it could not be collected).
  std::optional<int> Stop(int signal);

  std::vector<std::string> Trace() const;
  std::string Output() const;

 private:
  void Signal(int signal);
  // Collects the wait status once the process has ended; true when it has.
  bool Reap(int options);

  std::string dir_;
  pid_t pid_ = 0;
  std::optional<int> status_;
};

#endif  // TESTS_CASTPROBE_PROBEPROCESS_H
