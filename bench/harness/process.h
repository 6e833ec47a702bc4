#ifndef BENCH_PROCESS_H
#define BENCH_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

// A program started for a measurement; killed and reaped when the object goes.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Resident memory of the process now, in bytes (0 when it cannot be read).
  double residentBytes() const;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

// Resident memory (VmRSS) of the process |pid| now, in bytes (0 when it cannot be read).
double residentBytesOf(pid_t pid);

// Keeps the calling process, and the programs it starts meanwhile, on CPU 0 while it lives.
class PinnedToCpu0 {
 public:
  PinnedToCpu0();
  ~PinnedToCpu0();
  PinnedToCpu0(const PinnedToCpu0&) = delete;
  PinnedToCpu0& operator=(const PinnedToCpu0&) = delete;

 private:
  std::vector<unsigned char> previous_;
};

// A blocking client on a Unix domain socket that sends lines and reads lines back.
class LineClient {
 public:
  LineClient() = default;
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  // Tries to connect until the server listens or timeoutSeconds have passed.
  bool connectTo(const std::string& path, double timeoutSeconds);
  bool send(const std::string& bytes);
  // Reads up to and including the next '\n'; empty on end of stream or error.
  std::string readLine();

 private:
  int fd_ = -1;
  std::string pending_;
};

}  // namespace bench

#endif  // BENCH_PROCESS_H
