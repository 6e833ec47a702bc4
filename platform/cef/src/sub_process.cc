// Sub-process entry: a renderer serves the host over its inherited channel; other process types
// only wait until the host lets them go.
#include "sub_process.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "channel/wire.h"
#include "command_line.h"
#include "renderer.h"

namespace zefo_cef {
namespace {

constexpr int kBadInputExitCode = 1;

int Fatal(const std::string& reason) {
  std::fprintf(stderr, "zefo_cef renderer: %s\n", reason.c_str());
  std::fflush(stderr);
  return kBadInputExitCode;
}

// Queued messages are written once this many bytes wait, without waiting for the reply.
constexpr size_t kFlushBytes = 64 * 1024;

// The renderer's end of the channel: reads frames; frames to the host wait in a queue and leave
// together in one write, so that a command's messages and its reply wake the host once.
class ChannelEnd {
 public:
  enum class Next { kFrame, kEnd, kBad };

  explicit ChannelEnd(int fd) : fd_(fd) {}
  // Whatever the application sent last (e.g. while its browsers went away) still leaves.
  ~ChannelEnd() {
    Flush();
    close(fd_);
  }
  ChannelEnd(const ChannelEnd&) = delete;
  ChannelEnd& operator=(const ChannelEnd&) = delete;

  // Where the next frames to the host are built.
  std::string* queue() { return &out_; }

  // Writes the queue when it has grown past kFlushBytes.
  void FlushIfFull() {
    if (out_.size() >= kFlushBytes)
      Flush();
  }

  // Writes the queue; false once the host is gone.
  bool Flush() {
    size_t done = 0;
    bool ok = true;
    while (done < out_.size()) {
      ssize_t n = send(fd_, out_.data() + done, out_.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    out_.clear();
    return ok;
  }

  // The next body; kEnd when the host closed the channel between frames.
  Next Read(const char** body, size_t* size, std::string* reason) {
    for (;;) {
      switch (wire::NextFrame(buffer_, &offset_, body, size)) {
        case wire::Split::kFrame:
          return Next::kFrame;
        case wire::Split::kBadLength:
          *reason = "malformed frame: bad length";
          return Next::kBad;
        case wire::Split::kNeedMore:
          break;
      }
      buffer_.erase(0, offset_);
      offset_ = 0;
      char chunk[65536];
      ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0) {
        if (buffer_.empty())
          return Next::kEnd;
        *reason = "truncated frame: the channel closed inside a frame";
        return Next::kBad;
      }
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

 private:
  int fd_;
  std::string buffer_;
  size_t offset_ = 0;
  std::string out_;
};

struct Target {
  int32_t browser = 0;
  int64_t frame = 0;
};

bool ReadTarget(wire::Reader& reader, Target* target) {
  return reader.I32(&target->browser) && reader.I64(&target->frame);
}

// What a command answers besides "done".
struct Reply {
  wire::Command kind = wire::kDoneReply;
  ScriptResult script;
  bool handled = false;
};

// Runs one command. |reply| receives its answer; false with |reason| for bad input.
bool Dispatch(Renderer& renderer,
              uint8_t command,
              wire::Reader& reader,
              Reply* reply,
              std::string* reason) {
  Target target;
  bool read_ok = false;
  bool done = false;
  switch (command) {
    case wire::kCreateBrowser: {
      uint8_t in_process = 0;
      read_ok = ReadTarget(reader, &target) && reader.U8(&in_process) && reader.AtEnd();
      done = read_ok && renderer.CreateBrowser(target.browser, target.frame, in_process != 0);
      break;
    }
    case wire::kCreateFrame: {
      int64_t parent = 0;
      std::string name;
      read_ok = ReadTarget(reader, &target) && reader.I64(&parent) && reader.Text(&name) &&
                reader.AtEnd();
      done = read_ok && renderer.CreateFrame(target.browser, target.frame, parent, name);
      break;
    }
    case wire::kRemoveFrame:
      read_ok = ReadTarget(reader, &target) && reader.AtEnd();
      done = read_ok && renderer.RemoveFrame(target.browser, target.frame);
      break;
    case wire::kDestroyBrowser:
      read_ok = reader.I32(&target.browser) && reader.AtEnd();
      done = read_ok && renderer.DestroyBrowser(target.browser);
      break;
    case wire::kNavigate:
    case wire::kEval: {
      std::string url, code;
      reply->kind = wire::kScriptReply;
      if (command == wire::kNavigate) {
        read_ok = ReadTarget(reader, &target) && reader.Text(&url) && reader.Text(&code) &&
                  reader.AtEnd();
        done =
            read_ok && renderer.Navigate(target.browser, target.frame, url, code, &reply->script);
      } else {
        read_ok = ReadTarget(reader, &target) && reader.Text(&code) && reader.AtEnd();
        done = read_ok && renderer.Eval(target.browser, target.frame, code, &reply->script);
      }
      break;
    }
    case wire::kFocus: {
      uint8_t kind = 0;
      read_ok = ReadTarget(reader, &target) && reader.U8(&kind) && kind <= 2 && reader.AtEnd();
      done = read_ok && renderer.Focus(target.browser, target.frame, static_cast<FocusKind>(kind));
      break;
    }
    case wire::kDeliver: {
      std::string name;
      CefRefPtr<CefListValue> args;
      read_ok = ReadTarget(reader, &target) && reader.Text(&name) && reader.List(&args, true) &&
                reader.AtEnd();
      reply->kind = wire::kDeliverReply;
      done = read_ok && renderer.Deliver(target.browser, target.frame, std::move(name),
                                         std::move(args), &reply->handled);
      break;
    }
    default:
      *reason = "unknown command " + std::to_string(command);
      return false;
  }
  if (!read_ok) {
    *reason = "malformed frame for command " + std::to_string(command);
    return false;
  }
  if (!done) {
    *reason = renderer.error();
    return false;
  }
  return true;
}

// Queues the reply frame of a command.
void QueueReply(const Reply& reply, std::string* queue) {
  wire::Writer writer(queue, reply.kind);
  if (reply.kind == wire::kScriptReply) {
    writer.U8(reply.script.ok ? 1 : 0);
    writer.Text(reply.script.value);
    writer.Text(reply.script.exception);
  } else if (reply.kind == wire::kDeliverReply) {
    writer.U8(reply.handled ? 1 : 0);
  }
  writer.Finish();
}

// Reads the next frame from the host. False when the process should end instead, with
// |exit_code| set: 0 when the host closed the channel, the failure code for a bad frame.
bool NextFrame(ChannelEnd& channel, const char** body, size_t* size, int* exit_code) {
  std::string reason;
  switch (channel.Read(body, size, &reason)) {
    case ChannelEnd::Next::kEnd:
      *exit_code = 0;
      return false;
    case ChannelEnd::Next::kBad:
      *exit_code = Fatal(reason);
      return false;
    case ChannelEnd::Next::kFrame:
      break;
  }
  return true;
}

int ServeRenderer(int fd, CefRefPtr<CefApp> app) {
  ChannelEnd channel(fd);
  Renderer renderer(app, [&channel](int browser_id, int64_t frame_id, std::string name,
                                    CefRefPtr<CefListValue> args) {
    wire::Writer writer(channel.queue(), wire::kMessage);
    writer.I32(browser_id);
    writer.I64(frame_id);
    writer.Text(name);
    writer.List(args);
    writer.Finish();
    channel.FlushIfFull();
  });
  for (;;) {
    const char* body = nullptr;
    size_t size = 0;
    int exit_code = 0;
    if (!NextFrame(channel, &body, &size, &exit_code))
      return exit_code;
    auto command = static_cast<uint8_t>(body[0]);
    if (command == wire::kShutdown)
      return size == 1 ? 0 : Fatal("malformed frame for command " + std::to_string(command));
    wire::Reader reader(body + 1, size - 1);
    Reply reply;
    std::string reason;
    if (!Dispatch(renderer, command, reader, &reply, &reason))
      return Fatal(reason);
    QueueReply(reply, channel.queue());
    // What the application printed belongs before the reply.
    std::fflush(stdout);
    if (!channel.Flush())
      return 0;
  }
}

// A sub-process of another type: nothing renderer-specific; it ends when the host says so.
int ServeIdle(int fd) {
  ChannelEnd channel(fd);
  const char* body = nullptr;
  size_t size = 0;
  int exit_code = 0;
  if (!NextFrame(channel, &body, &size, &exit_code))
    return exit_code;
  if (size == 1 && static_cast<uint8_t>(body[0]) == wire::kShutdown)
    return 0;
  return Fatal("not a renderer: command " + std::to_string(static_cast<uint8_t>(body[0])));
}

// The descriptor named by the channel switch, or -1.
int ChannelFd(CommandLineImpl& command_line) {
  if (!command_line.HasSwitch(wire::kChannelSwitch))
    return -1;
  std::string value = command_line.GetSwitchValue(wire::kChannelSwitch).ToString();
  char* end = nullptr;
  long fd = std::strtol(value.c_str(), &end, 10);
  return end && *end == '\0' && fd >= 0 && fd < 65536 ? static_cast<int>(fd) : -1;
}

}  // namespace

int RunSubProcess(const cef_main_args_t& args, CefRefPtr<CefApp> application) {
  std::vector<std::string> argv;
  for (int k = 0; k < args.argc; ++k)
    argv.emplace_back(args.argv[k] ? args.argv[k] : "");
  CefRefPtr<CommandLineImpl> command_line = new CommandLineImpl(argv);
  if (!command_line->HasSwitch("type"))
    return -1;
  std::string type = command_line->GetSwitchValue("type").ToString();
  if (application)
    application->OnBeforeCommandLineProcessing(type, command_line);

  int fd = ChannelFd(*command_line);
  if (type != "renderer")
    return fd < 0 ? 0 : ServeIdle(fd);
  if (fd < 0)
    return Fatal(std::string("no host channel (--") + wire::kChannelSwitch + "=FD)");
  // The application's output reaches the host line by line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return ServeRenderer(fd, application);
}

}  // namespace zefo_cef
