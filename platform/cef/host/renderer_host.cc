/*
 * Starts a renderer process on a socketpair and two output pipes, then turns browser, frame and
 * script operations into request frames and waits for their replies. The public methods encode the
 * fields; Impl::Call writes the frame, and PumpUntil polls until ReadChannel and TakeFrames have
 * queued a reply. Messages from the renderer arrive on the same channel but go to a queue of their
 * own. Launch must succeed first, once per host. After Fail or Ended has stopped the renderer,
 * queued messages and output can still be read.
 */
#include "zefo_cef_host/renderer_host.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>

#include "channel/wire.h"

extern char** environ;

namespace zefo_cef_host {
namespace {

namespace wire = zefo_cef::wire;
using Clock = std::chrono::steady_clock;

// Lowest descriptor for the child's ends while they wait for posix_spawn's dup2 calls, so that
// none of them can be overwritten by another's dup2 onto 0..3.
constexpr int kHighFd = 10;
constexpr int kChildChannelFd = 3;

// Cut to whole milliseconds and never below 0: 1.9 ms gives 1, 0.9 ms gives 0, which callers treat
// as expired. A negative value would make poll wait without end.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Storing -1 makes a second call do nothing, and poll skips negative descriptors, so a closed pipe
// can stay in WaitReadable's array.
void CloseFd(int* fd) {
  if (*fd >= 0)
    close(*fd);
  *fd = -1;
}

std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos)
    return std::string();
  size_t start = text.rfind('\n', end);
  // Without an earlier newline start is npos, and start + 1 wraps to 0, so the length is still end
  // + 1.
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

// The child's environment: ours with |overrides| set.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> env;
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string text(*entry);
    bool replaced = false;
    // The comparison includes the '=', so an override of PATH drops "PATH=/bin" but keeps
    // "PATH_INFO=x".
    for (const auto& item : overrides)
      replaced = replaced || text.compare(0, item.first.size() + 1, item.first + "=") == 0;
    if (!replaced)
      env.push_back(text);
  }
  for (const auto& item : overrides)
    env.push_back(item.first + "=" + item.second);
  return env;
}

// Builds the null-terminated array posix_spawn expects. The pointers lead into |strings|, which
// must outlive the result and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings)
    pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

class RendererHost::Impl {
 public:
  ~Impl() {
    // A renderer still running sees its channel end and exits; one that does not is killed.
    CloseFd(&channel_);
    running_ = false;
    Reap(options_.timeout_ms);
    CloseAll();
  }

  bool Launch(const LaunchOptions& options);
  bool Call(const std::string& frame, wire::Command expected, std::string* body);
  bool Write(const std::string& bytes);
  bool WaitForMessage(ProcessMessage* message, int timeout_ms);
  std::vector<ProcessMessage> TakeMessages();
  std::string ReadStdout();
  std::string ReadStderr();
  bool Shutdown(int* exit_code);
  bool WaitForExit(int* exit_code, int timeout_ms);
  bool CloseChannel();

  bool running() const { return running_; }
  pid_t pid() const { return pid_; }
  const std::string& error() const { return error_; }
  int timeout(int timeout_ms) const { return timeout_ms < 0 ? options_.timeout_ms : timeout_ms; }
  bool Fail(const std::string& reason);
  // Call for a reply without fields.
  bool CallDone(const std::string& frame) {
    std::string reply;
    return Call(frame, wire::kDoneReply, &reply);
  }
  // Call for a script reply, read into |result|.
  bool CallScript(const std::string& frame, ScriptResult* result);

 private:
  // |what| with the reason the renderer stopped, when one is known.
  std::string NotRunning(const std::string& what) const {
    return error_.empty() ? what : what + " (" + error_ + ")";
  }
  // Everything read so far from one output pipe, handed over.
  std::string TakeOutput(int* fd, std::string* text);
  // Reads whatever the renderer sent until |done| holds; false on timeout or end of channel.
  bool PumpUntil(const std::function<bool()>& done, int timeout_ms);
  // Waits up to |timeout_ms| for one of the descriptors (and |extra_events| on the channel).
  void WaitReadable(int timeout_ms, short extra_events);
  // False when the channel ended or carried a bad frame.
  bool ReadChannel();
  bool TakeFrames();
  void Drain(int* fd, std::string* sink);
  // The renderer closed the channel: collect its output and exit status.
  bool Ended();
  void Reap(int timeout_ms);
  void CloseAll();

  LaunchOptions options_;
  // Kept after the exit, so a host launches at most one process; a failed spawn puts -1 back.
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int channel_ = -1;
  int stdout_ = -1;
  int stderr_ = -1;
  // False does not mean that the process is gone: after CloseChannel it may run on until Reap
  // collects it.
  bool running_ = false;
  // Set by Reap. From then on the system may give pid_ to another process, so it must not be
  // signalled.
  bool exited_ = false;
  int exit_code_ = 0;
  std::string error_;
  std::string in_;
  std::string stdout_text_;
  std::string stderr_text_;
  std::deque<ProcessMessage> messages_;
  // Reply bodies in order of arrival, each still starting with its type byte.
  std::deque<std::string> replies_;
};

bool RendererHost::Impl::Launch(const LaunchOptions& options) {
  if (running_ || pid_ >= 0)
    return Fail("already launched");
  options_ = options;
  int sockets[2], out[2], err[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
    return Fail(std::string("socketpair: ") + strerror(errno));
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
    return Fail(std::string("pipe: ") + strerror(errno));
  // These copies are close-on-exec, but dup2 clears that flag on its targets, so the child keeps
  // the streams under 1, 2 and 3 alone.
  int child_channel = fcntl(sockets[1], F_DUPFD_CLOEXEC, kHighFd);
  int child_out = fcntl(out[1], F_DUPFD_CLOEXEC, kHighFd);
  int child_err = fcntl(err[1], F_DUPFD_CLOEXEC, kHighFd);
  close(sockets[1]);
  close(out[1]);
  close(err[1]);
  channel_ = sockets[0];
  stdout_ = out[0];
  stderr_ = err[0];

  std::vector<std::string> args{options.executable};
  if (!options.process_type.empty())
    args.push_back("--type=" + options.process_type);
  args.push_back(std::string("--") + wire::kChannelSwitch + "=" + std::to_string(kChildChannelFd));
  args.insert(args.end(), options.extra_args.begin(), options.extra_args.end());
  std::vector<std::string> env = ChildEnvironment(options.environment);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_out, 1);
  posix_spawn_file_actions_adddup2(&actions, child_err, 2);
  posix_spawn_file_actions_adddup2(&actions, child_channel, kChildChannelFd);
  int spawn_error =
      posix_spawn(&pid_, options.executable.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The host must drop its copies of the child's ends; with one still open, reads would not report
  // end of file when the renderer exits.
  close(child_channel);
  close(child_out);
  close(child_err);
  // posix_spawn returns its error instead of setting errno. The value of pid_ is unspecified after
  // a failure, and resetting it lets Launch be tried again.
  if (spawn_error != 0) {
    pid_ = -1;
    CloseAll();
    return Fail("cannot start " + options.executable + ": " + strerror(spawn_error));
  }
  // ReadChannel and Drain rely on EAGAIN to stop. The child's ends are separate file descriptions
  // and stay blocking.
  for (int fd : {channel_, stdout_, stderr_})
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  // An unreaped child keeps its pid even after it has ended, so this cannot open some other
  // process.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  running_ = true;
  error_.clear();
  return true;
}

// Returns false so that callers can return it directly. For a running renderer it is final: the
// process is killed and reaped, so a timeout ends it too. For a stopped one it just replaces the
// error.
bool RendererHost::Impl::Fail(const std::string& reason) {
  error_ = reason;
  if (running_) {
    running_ = false;
    CloseFd(&channel_);
    if (!exited_ && pid_ > 0)
      kill(pid_, SIGKILL);
    Reap(options_.timeout_ms);
  }
  return false;
}

// Writing and waiting each get the full launch timeout. Messages the renderer sends before its
// reply are queued on the way, so they are there when this returns. |body| keeps the type byte at
// index 0, which must equal |expected|.
bool RendererHost::Impl::Call(const std::string& frame, wire::Command expected, std::string* body) {
  if (!running_)
    return Fail(NotRunning("renderer is not running"));
  if (!Write(frame) || !PumpUntil([this] { return !replies_.empty(); }, options_.timeout_ms))
    return false;
  *body = std::move(replies_.front());
  replies_.pop_front();
  if (static_cast<uint8_t>((*body)[0]) != expected)
    return Fail("unexpected reply " + std::to_string(static_cast<uint8_t>((*body)[0])));
  return true;
}

// True means that a well-formed reply came; whether the script succeeded is in |result|->ok.
// Parsing goes into a local first, so a malformed reply leaves |result| untouched.
bool RendererHost::Impl::CallScript(const std::string& frame, ScriptResult* result) {
  std::string reply;
  if (!Call(frame, wire::kScriptReply, &reply))
    return false;
  wire::Reader reader(reply.data() + 1, reply.size() - 1);
  uint8_t ok = 0;
  ScriptResult outcome;
  if (!reader.U8(&ok) || !reader.Text(&outcome.value) || !reader.Text(&outcome.exception) ||
      !reader.AtEnd())
    return Fail("malformed script reply");
  outcome.ok = ok != 0;
  if (result)
    *result = std::move(outcome);
  return true;
}

bool RendererHost::Impl::Write(const std::string& bytes) {
  if (!running_)
    return Fail("renderer is not running");
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options_.timeout_ms);
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL makes a closed channel an EPIPE error, which leads to Ended, instead of a
    // SIGPIPE that would by default kill the host.
    ssize_t n = send(channel_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
      return Ended();
    // The socket is full: keep reading what the renderer sends meanwhile.
    if (MillisecondsLeft(deadline) == 0)
      return Fail("timed out writing to the renderer");
    // A renderer blocked on sending to us does not get to read our bytes, so each round also takes
    // what it sent; otherwise both sides could wait for each other.
    WaitReadable(MillisecondsLeft(deadline), POLLOUT);
    if (!ReadChannel())
      return false;
  }
  return true;
}

// Handles the output pipes itself but leaves the channel to the caller, who has to call
// ReadChannel next. Emptying the pipes during each wait keeps a renderer that prints a lot from
// blocking on a full pipe before it answers.
void RendererHost::Impl::WaitReadable(int timeout_ms, short extra_events) {
  pollfd fds[3] = {{channel_, static_cast<short>(POLLIN | extra_events), 0},
                   {stdout_, POLLIN, 0},
                   {stderr_, POLLIN, 0}};
  if (poll(fds, 3, timeout_ms) <= 0)
    return;
  if (fds[1].revents)
    Drain(&stdout_, &stdout_text_);
  if (fds[2].revents)
    Drain(&stderr_, &stderr_text_);
}

// |done| is tested before the clock, so a condition that already holds succeeds with no time left.
// A wake-up caused by output alone just leads to another round with the remaining time.
bool RendererHost::Impl::PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (!running_)
      return Fail(NotRunning("renderer is not running"));
    int left = MillisecondsLeft(deadline);
    if (left == 0)
      return Fail("timed out after " + std::to_string(timeout_ms) + " ms waiting for the renderer");
    WaitReadable(left, 0);
    if (!ReadChannel())
      return false;
  }
  return true;
}

bool RendererHost::Impl::ReadChannel() {
  char chunk[65536];
  for (;;) {
    ssize_t n = read(channel_, chunk, sizeof chunk);
    if (n > 0) {
      in_.append(chunk, static_cast<size_t>(n));
      // A short read suggests an empty socket and saves another call; whatever arrives later is
      // found after the next poll.
      if (static_cast<size_t>(n) < sizeof chunk)
        break;
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      break;
    // End of the channel or a read error. Frames are taken first, so messages sent just before the
    // exit are still queued; Ended then returns false.
    return TakeFrames() && Ended();
  }
  return TakeFrames();
}

// Moves the complete frames from in_ to messages_ or replies_. |body| points into in_, so the used
// bytes are erased once, after the loop. An incomplete frame at the end stays for the next read.
bool RendererHost::Impl::TakeFrames() {
  size_t offset = 0;
  const char* body = nullptr;
  size_t size = 0;
  for (;;) {
    wire::Split split = wire::NextFrame(in_, &offset, &body, &size);
    if (split == wire::Split::kBadLength)
      return Fail("malformed frame from the renderer");
    if (split == wire::Split::kNeedMore)
      break;
    auto type = static_cast<uint8_t>(body[0]);
    if (type == wire::kMessage) {
      wire::Reader reader(body + 1, size - 1);
      ProcessMessage message;
      int32_t browser = 0;
      if (!reader.I32(&browser) || !reader.I64(&message.frame_id) || !reader.Text(&message.name) ||
          !reader.List(&message.args) || !reader.AtEnd())
        return Fail("malformed message from the renderer");
      message.browser_id = browser;
      messages_.push_back(std::move(message));
    } else if (type == wire::kDoneReply || type == wire::kScriptReply ||
               type == wire::kDeliverReply) {
      replies_.emplace_back(body, size);
    } else {
      return Fail("unknown frame " + std::to_string(type) + " from the renderer");
    }
  }
  in_.erase(0, offset);
  return true;
}

// End of file closes the descriptor, which takes the pipe out of later polls; EAGAIN leaves it
// open for the next call.
void RendererHost::Impl::Drain(int* fd, std::string* sink) {
  char chunk[65536];
  while (*fd >= 0) {
    ssize_t n = read(*fd, chunk, sizeof chunk);
    if (n > 0) {
      sink->append(chunk, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0)
        CloseFd(fd);
      break;
    }
  }
}

// Reap runs before the text is built because it supplies the exit code and the last stderr output.
// Exit code 1 after the line "bad input" gives "renderer ended with exit code 1: bad input". Lines
// already taken by ReadStderr cannot appear.
bool RendererHost::Impl::Ended() {
  running_ = false;
  CloseFd(&channel_);
  Reap(options_.timeout_ms);
  std::string reason = "renderer ended with exit code " + std::to_string(exit_code_);
  std::string line = LastLine(stderr_text_);
  error_ = line.empty() ? reason : reason + ": " + line;
  return false;
}

// Collects the exit status once; later calls return immediately. Without a pidfd it checks every 5
// ms instead of being woken by the exit.
void RendererHost::Impl::Reap(int timeout_ms) {
  if (exited_ || pid_ < 0)
    return;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  while (done == 0 && MillisecondsLeft(deadline) > 0) {
    if (pidfd_ >= 0) {
      pollfd fd = {pidfd_, POLLIN, 0};
      poll(&fd, 1, MillisecondsLeft(deadline));
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    done = waitpid(pid_, &status, WNOHANG);
  }
  if (done == 0) {
    // SIGKILL cannot be caught or ignored, so the waitpid after it may block.
    kill(pid_, SIGKILL);
    done = waitpid(pid_, &status, 0);
  }
  exited_ = true;
  // A return of 3 from main gives 3; death by SIGKILL, signal 9, gives 128 + 9 = 137.
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Whatever the process wrote before it ended is in the pipes now.
  Drain(&stdout_, &stdout_text_);
  Drain(&stderr_, &stderr_text_);
}

bool RendererHost::Impl::WaitForMessage(ProcessMessage* message, int timeout_ms) {
  // Queued messages are handed out even after the renderer is gone, and an error comes once the
  // queue is empty. A timeout goes through Fail and so ends the renderer.
  if (messages_.empty() && running_ &&
      !PumpUntil([this] { return !messages_.empty(); }, timeout(timeout_ms)))
    return false;
  if (messages_.empty())
    return Fail(NotRunning("no message: renderer is not running"));
  *message = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

std::vector<ProcessMessage> RendererHost::Impl::TakeMessages() {
  // The result is not needed: if the renderer turns out to have ended, the messages queued up to
  // then are still returned.
  if (running_)
    ReadChannel();
  std::vector<ProcessMessage> messages(std::make_move_iterator(messages_.begin()),
                                       std::make_move_iterator(messages_.end()));
  messages_.clear();
  return messages;
}

std::string RendererHost::Impl::TakeOutput(int* fd, std::string* text) {
  // Adds what is in the pipe now to the text that earlier waits collected, without blocking.
  Drain(fd, text);
  std::string taken;
  taken.swap(*text);
  return taken;
}

std::string RendererHost::Impl::ReadStdout() {
  return TakeOutput(&stdout_, &stdout_text_);
}

std::string RendererHost::Impl::ReadStderr() {
  return TakeOutput(&stderr_, &stderr_text_);
}

bool RendererHost::Impl::Shutdown(int* exit_code) {
  if (running_) {
    wire::Writer writer(wire::kShutdown);
    if (!Write(writer.Finish()))
      return false;
  }
  return WaitForExit(exit_code, options_.timeout_ms);
}

bool RendererHost::Impl::WaitForExit(int* exit_code, int timeout_ms) {
  if (pid_ < 0)
    return Fail("renderer was never launched");
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout(timeout_ms));
  // The renderer ends by closing the channel (ReadChannel then reaps it).
  while (running_) {
    // Each way ReadChannel can fail also clears running_, so the loop ends without looking at its
    // result.
    int left = MillisecondsLeft(deadline);
    if (left == 0)
      return Fail("timed out waiting for the renderer to end");
    WaitReadable(left, 0);
    ReadChannel();
  }
  // After CloseChannel the loop above is skipped and this is the whole wait. A renderer still
  // alive at the deadline is killed, and the call returns true with 137.
  Reap(MillisecondsLeft(deadline));
  if (exit_code)
    *exit_code = exit_code_;
  return true;
}

bool RendererHost::Impl::CloseChannel() {
  if (!running_)
    return Fail("renderer is not running");
  // The process and its output pipes are left alone; WaitForExit or the destructor still has to
  // reap the child.
  CloseFd(&channel_);
  running_ = false;
  return true;
}

void RendererHost::Impl::CloseAll() {
  CloseFd(&channel_);
  CloseFd(&stdout_);
  CloseFd(&stderr_);
  CloseFd(&pidfd_);
}

RendererHost::RendererHost() : impl_(std::make_unique<Impl>()) {}

// Defined here because deleting Impl needs its complete type, which the header lacks.
RendererHost::~RendererHost() = default;

bool RendererHost::Launch(const LaunchOptions& options) {
  return impl_->Launch(options);
}

bool RendererHost::Launch(const std::string& executable,
                          const std::vector<std::string>& extra_args) {
  LaunchOptions options;
  options.executable = executable;
  options.extra_args = extra_args;
  return impl_->Launch(options);
}

bool RendererHost::running() const {
  return impl_->running();
}

pid_t RendererHost::pid() const {
  return impl_->pid();
}

const std::string& RendererHost::error() const {
  return impl_->error();
}

bool RendererHost::CreateBrowser(int browser_id,
                                 int64_t main_frame_id,
                                 bool main_frame_in_process) {
  // The renderer has to read the fields in this order and with these widths, so a change here
  // needs the matching change there.
  wire::Writer writer(wire::kCreateBrowser);
  writer.I32(browser_id);
  writer.I64(main_frame_id);
  writer.U8(main_frame_in_process ? 1 : 0);
  return impl_->CallDone(writer.Finish());
}

bool RendererHost::CreateFrame(int browser_id,
                               int64_t frame_id,
                               int64_t parent_frame_id,
                               const std::string& name) {
  wire::Writer writer(wire::kCreateFrame);
  writer.I32(browser_id);
  writer.I64(frame_id);
  writer.I64(parent_frame_id);
  writer.Text(name);
  return impl_->CallDone(writer.Finish());
}

bool RendererHost::RemoveFrame(int browser_id, int64_t frame_id) {
  wire::Writer writer(wire::kRemoveFrame);
  writer.I32(browser_id);
  writer.I64(frame_id);
  return impl_->CallDone(writer.Finish());
}

bool RendererHost::DestroyBrowser(int browser_id) {
  wire::Writer writer(wire::kDestroyBrowser);
  writer.I32(browser_id);
  return impl_->CallDone(writer.Finish());
}

bool RendererHost::Navigate(int browser_id,
                            int64_t frame_id,
                            const std::string& url,
                            const std::string& page_script,
                            ScriptResult* result) {
  // A script that fails still counts as an answered call, so a caller that passes a null |result|
  // learns nothing of the failure.
  wire::Writer writer(wire::kNavigate);
  writer.I32(browser_id);
  writer.I64(frame_id);
  writer.Text(url);
  writer.Text(page_script);
  return impl_->CallScript(writer.Finish(), result);
}

bool RendererHost::Eval(int browser_id,
                        int64_t frame_id,
                        const std::string& code,
                        ScriptResult* result) {
  wire::Writer writer(wire::kEval);
  writer.I32(browser_id);
  writer.I64(frame_id);
  writer.Text(code);
  return impl_->CallScript(writer.Finish(), result);
}

bool RendererHost::Focus(int browser_id, int64_t frame_id, FocusKind kind) {
  wire::Writer writer(wire::kFocus);
  writer.I32(browser_id);
  writer.I64(frame_id);
  writer.U8(static_cast<uint8_t>(kind));
  return impl_->CallDone(writer.Finish());
}

bool RendererHost::DeliverMessage(int browser_id,
                                  int64_t frame_id,
                                  const std::string& name,
                                  CefRefPtr<CefListValue> args,
                                  bool* handled) {
  wire::Writer writer(wire::kDeliver);
  writer.I32(browser_id);
  writer.I64(frame_id);
  writer.Text(name);
  writer.List(args);
  std::string reply;
  if (!impl_->Call(writer.Finish(), wire::kDeliverReply, &reply))
    return false;
  // One type byte, which Call has checked, and one flag byte, nonzero for a handled message.
  if (reply.size() != 2)
    return impl_->Fail("malformed deliver reply");
  if (handled)
    *handled = reply[1] != 0;
  return true;
}

bool RendererHost::WaitForMessage(ProcessMessage* message, int timeout_ms) {
  return impl_->WaitForMessage(message, timeout_ms);
}

std::vector<ProcessMessage> RendererHost::TakeMessages() {
  return impl_->TakeMessages();
}

std::string RendererHost::ReadStdout() {
  return impl_->ReadStdout();
}

std::string RendererHost::ReadStderr() {
  return impl_->ReadStderr();
}

bool RendererHost::Shutdown(int* exit_code) {
  return impl_->Shutdown(exit_code);
}

bool RendererHost::WaitForExit(int* exit_code, int timeout_ms) {
  return impl_->WaitForExit(exit_code, timeout_ms);
}

bool RendererHost::SendRawBytes(const std::string& bytes) {
  // No answer is awaited: if the renderer ends over these bytes, that shows in a later call that
  // reads the channel, such as WaitForExit.
  return impl_->Write(bytes);
}

bool RendererHost::CloseChannel() {
  return impl_->CloseChannel();
}

}  // namespace zefo_cef_host
