#include "figures.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "bare_bridge.h"
#include "include/cef_v8.h"
#include "include/zefo_cef/in_process.h"
#include "process.h"
#include "render/cef_js_bridge.h"
#include "render/client_app.h"
#include "zefo_cef_host/renderer_host.h"

namespace bench {

namespace {

const int kBrowser = 1;
const int64_t kFrame = 10;
const double kRoundSeconds = 0.1;
const double kBridgeCallTarget = 1.8;
const int kPendingCalls = 200000;
const std::size_t kPingPongBytes = 100;

// A page in the runtime's in-process mode with render's ClientApp, and beside it, in the same
// isolate, the bare bridge with the same page.
struct Pages {
  Pages() : renderer(new omek_cef::ClientApp()) {
    zefo_cef::ScriptResult result;
    ok = renderer.ok() && renderer.CreateBrowser(kBrowser, kFrame) &&
         renderer.Navigate(kBrowser, kFrame, "https://bench/",
                           pageScript("WebViewJavascriptBridge"), &result) &&
         result.ok;
    bare = std::make_unique<BareBridge>();
    ok = ok && bare->run(pageScript("BareBridge"));
  }

  bool eval(const std::string& code) {
    zefo_cef::ScriptResult result;
    return renderer.Eval(kBrowser, kFrame, code, &result) && result.ok;
  }

  zefo_cef::InProcessRenderer renderer;
  std::unique_ptr<BareBridge> bare;  // goes before the renderer's isolate
  bool ok = false;
};

std::string callsOf(int n) {
  return "calls(" + std::to_string(n) + ")";
}

// Seconds per call of the page loop on one side, with the messages sent meanwhile dropped
// afterwards, outside the timing.
double bridgeSide(Pages& pages, bool ours, int n) {
  const double seconds = secondsPerRun(
      [&](int count) { ours ? pages.eval(callsOf(count)) : pages.bare->run(callsOf(count)); }, n);
  pages.renderer.TakeMessages();
  return seconds;
}

// The answer's dictionary: 5 ints, 4 strings and a list of 3 dictionaries.
CefRefPtr<CefDictionaryValue> answerDictionary() {
  CefRefPtr<CefDictionaryValue> data = CefDictionaryValue::Create();
  data->SetInt("code", 0);
  data->SetInt("width", 1920);
  data->SetInt("height", 1080);
  data->SetInt("count", 3);
  data->SetInt("flags", 7);
  data->SetString("name", "shot1");
  data->SetString("path", "/tmp/zefo/shot.png");
  data->SetString("lang", "english");
  data->SetString("session", "b7e4c2d1-0a9f");
  CefRefPtr<CefListValue> items = CefListValue::Create();
  for (int k = 0; k < 3; ++k) {
    CefRefPtr<CefDictionaryValue> item = CefDictionaryValue::Create();
    item->SetInt("id", k);
    item->SetString("tag", "t" + std::to_string(k));
    items->SetDictionary(std::size_t(k), item);
  }
  data->SetList("items", items);
  return data;
}

void appendJson(std::string& out, CefRefPtr<CefValue> value);

void appendJsonString(std::string& out, const std::string& text) {
  out += '"' + text + '"';
}

void appendJsonDictionary(std::string& out, CefRefPtr<CefDictionaryValue> dictionary) {
  CefDictionaryValue::KeyList keys;
  dictionary->GetKeys(keys);
  out += '{';
  for (const CefString& key : keys) {
    out += out.back() == '{' ? "" : ",";
    appendJsonString(out, key.ToString());
    out += ':';
    appendJson(out, dictionary->GetValue(key));
  }
  out += '}';
}

// The JSON text of the ints, strings, lists and dictionaries of an answer (no escaping needed).
void appendJson(std::string& out, CefRefPtr<CefValue> value) {
  switch (value->GetType()) {
    case VTYPE_INT:
      out += std::to_string(value->GetInt());
      break;
    case VTYPE_STRING:
      appendJsonString(out, value->GetString().ToString());
      break;
    case VTYPE_LIST:
      out += '[';
      for (std::size_t k = 0; k < value->GetList()->GetSize(); ++k) {
        out += k == 0 ? "" : ",";
        appendJson(out, value->GetList()->GetValue(k));
      }
      out += ']';
      break;
    default:
      appendJsonDictionary(out, value->GetDictionary());
  }
}

std::string answerJson() {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(answerDictionary());
  std::string json;
  appendJson(json, value);
  return json;
}

// Our side of the answer: n callbacks recorded through the bridge (outside the timing), then
// each answered through RunPageCallback with the id and the dictionary.
struct Answers {
  explicit Answers(Pages& pages) : pages(pages), arguments(CefListValue::Create()) {
    arguments->SetInt(0, 0);
    arguments->SetDictionary(1, answerDictionary());
  }

  void record(int n) {
    CefRefPtr<CefV8Context> context = pages.renderer.GetFrame(kBrowser, kFrame)->GetV8Context();
    context->Enter();
    CefRefPtr<CefV8Value> callback = context->GetGlobal()->GetValue("emptyCallback");
    for (int k = 0; k < n; ++k) {
      bridge.SendNativeCall("name", "{}", callback);
    }
    context->Exit();
    pages.renderer.TakeMessages();
  }

  void answer(int n) {
    for (int k = 0; k < n; ++k) {
      arguments->SetInt(0, nextId++);
      bridge.RunPageCallback(arguments);
    }
  }

  Pages& pages;
  omek_cef::CefJsBridge bridge;
  CefRefPtr<CefListValue> arguments;
  int nextId = 0;
};

// The baseline of the answer: JSON.parse of the same data from V8's API, then the same call.
void parseAndCall(BareBridge& bare, const std::string& json, int n) {
  v8::Isolate* isolate = bare.isolate();
  const v8::HandleScope outer(isolate);
  const v8::Local<v8::Context> context = bare.context();
  const v8::Context::Scope entered(context);
  const v8::Local<v8::String> text =
      v8::String::NewFromUtf8(isolate, json.c_str()).ToLocalChecked();
  const v8::Local<v8::Function> callback = bare.global("emptyCallback").As<v8::Function>();
  for (int k = 0; k < n; ++k) {
    const v8::HandleScope scope(isolate);
    v8::Local<v8::Value> data = v8::JSON::Parse(context, text).ToLocalChecked();
    callback->Call(context, context->Global(), 1, &data).IsEmpty();
  }
}

// The other process of the socketpair baseline: sends back every message it reads.
class EchoPeer {
 public:
  EchoPeer() {
    int ends[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      echo(ends[1]);
      _exit(0);
    }
    close(ends[1]);
    fd_ = ends[0];
  }
  ~EchoPeer() {
    close(fd_);
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  bool roundTrips(int n) {
    char message[kPingPongBytes] = {'x'};
    for (int k = 0; k < n; ++k) {
      if (!transfer(fd_, message, true) || !transfer(fd_, message, false)) {
        return false;
      }
    }
    return true;
  }

 private:
  // Moves one whole message in or out.
  static bool transfer(int fd, char* message, bool out) {
    std::size_t done = 0;
    while (done < kPingPongBytes) {
      const ssize_t moved = out ? write(fd, message + done, kPingPongBytes - done)
                                : read(fd, message + done, kPingPongBytes - done);
      if (moved <= 0) {
        return false;
      }
      done += std::size_t(moved);
    }
    return true;
  }

  static void echo(int fd) {
    char message[kPingPongBytes];
    while (transfer(fd, message, false) && transfer(fd, message, true)) {
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
};

// The bare V8 peer (bare_render_peer.cpp) on the other end of a socketpair: the same page, the
// same chain of calls and answers, with V8 and the bare bridge alone.
class BareV8Peer {
 public:
  BareV8Peer() {
    int ends[2];
    socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = dup(ends[1]);  // without close-on-exec
      execl(BENCH_BARE_RENDER_PEER_PATH, BENCH_BARE_RENDER_PEER_PATH, std::to_string(fd).c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    fd_ = ends[0];
  }
  ~BareV8Peer() {
    close(fd_);
    waitpid(pid_, nullptr, 0);
  }
  BareV8Peer(const BareV8Peer&) = delete;
  BareV8Peer& operator=(const BareV8Peer&) = delete;

  // n round trips: the page calls, this side answers with the call's id, the callback calls again.
  bool roundTrips(int n) {
    if (!command('S', uint32_t(n))) {
      return false;
    }
    for (int k = 0; k < n; ++k) {
      uint32_t id = 0;
      if (!readCallId(&id) || !command('A', id)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool command(char kind, uint32_t value) {
    char bytes[5] = {kind};
    std::memcpy(bytes + 1, &value, 4);
    return write(fd_, bytes, sizeof bytes) == ssize_t(sizeof bytes);
  }

  // Reads one record of a call; its id is the text after the last NUL.
  bool readCallId(uint32_t* id) {
    while (pending_.size() < 4 || pending_.size() < 4 + recordSize()) {
      char chunk[4096];
      const ssize_t n = read(fd_, chunk, sizeof chunk);
      if (n <= 0) {
        return false;
      }
      pending_.append(chunk, std::size_t(n));
    }
    const std::string record = pending_.substr(4, recordSize());
    pending_.erase(0, 4 + record.size());
    *id = uint32_t(std::stoul(record.substr(record.rfind('\0') + 1)));
    return true;
  }

  std::size_t recordSize() const {
    uint32_t size = 0;
    std::memcpy(&size, pending_.data(), 4);
    return size;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
};

// The real render process with the page loaded.
std::unique_ptr<zefo_cef_host::RendererHost> launchRender() {
  auto host = std::make_unique<zefo_cef_host::RendererHost>();
  zefo_cef_host::LaunchOptions options;
  options.executable = BENCH_RENDER_PATH;
  options.timeout_ms = 120000;
  const bool ok =
      host->Launch(options) && host->CreateBrowser(kBrowser, kFrame) &&
      host->Navigate(kBrowser, kFrame, "https://bench/", pageScript("WebViewJavascriptBridge"));
  return ok ? std::move(host) : nullptr;
}

// n round trips: the page calls, the host answers, the page's callback calls again.
// False when render stopped calling before the n-th round trip.
bool renderRoundTrips(zefo_cef_host::RendererHost& host, int n) {
  zefo_cef::ScriptResult result;
  host.Eval(kBrowser, kFrame, "remaining = " + std::to_string(n) + "; next();", &result);
  zefo_cef::ProcessMessage message;
  for (int k = 0; k < n; ++k) {
    if (!host.WaitForMessage(&message)) {
      return false;
    }
    CefRefPtr<CefListValue> answer = CefListValue::Create();
    answer->SetInt(0, message.args->GetInt(2));
    host.DeliverMessage(kBrowser, kFrame, "ExecuteJsCallback", answer);
  }
  return true;
}

double pendingBytesPerCall(zefo_cef_host::RendererHost& host) {
  zefo_cef::ScriptResult result;
  const auto callsThenSettle = [&](int n) {
    host.Eval(kBrowser, kFrame, callsOf(n), &result);
    host.TakeMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return residentBytesOf(host.pid());
  };
  const double before = callsThenSettle(1000);
  return (callsThenSettle(kPendingCalls) - before) / kPendingCalls;
}

}  // namespace

void setV8Flags(const std::string& flags) {
  v8::V8::SetFlagsFromString(flags.c_str(), flags.size());
}

Figure bridgeCallVsNativeFloor(const Settings& settings) {
  int n = 0;
  {
    Pages pages;
    if (!pages.ok) {
      return failedFigure(kBridgeCallTarget, "the in-process page did not load");
    }
    n = calibrateTimed([&](int count) { return bridgeSide(pages, true, count); }, kRoundSeconds);
  }
  // A fresh renderer (fresh bridge tables) and bare bridge every round; both start empty.
  const Rounds rounds = runRounds(settings.rounds, [n](bool aFirst) {
    Pages pages;
    return interleave([&] { return bridgeSide(pages, true, n); },
                      [&] { return bridgeSide(pages, false, n); })(aFirst);
  });
  return {rounds.ratio, kBridgeCallTarget,
          "in-process runtime, one V8 isolate for both sides; " + std::to_string(n) +
              " calls per side and round, fresh page each round; bridge " +
              perSecond(rounds.a.median) + ", bare extension " + perSecond(rounds.b.median) +
              " (medians)"};
}

Figure answerConvertVsJsonParse(const Settings& settings) {
  Pages pages;
  if (!pages.ok) {
    return failedFigure(3.0, "the in-process page did not load");
  }
  Answers answers(pages);
  const std::string json = answerJson();
  const auto a = [&](int count) { answers.answer(count); };
  const auto recordedThenTimed = [&](int count) {
    answers.record(count);
    return secondsPerRun(a, count);
  };
  const auto b = [&](int count) { parseAndCall(*pages.bare, json, count); };
  const int n = calibrateTimed(recordedThenTimed, kRoundSeconds);
  const Rounds rounds = runRounds(settings.rounds, interleave([&] { return recordedThenTimed(n); },
                                                              [&] { return secondsPerRun(b, n); }));
  return {rounds.ratio, 3.0,
          "in-process, one V8 isolate; " + std::to_string(n) + " answers per side and round; " +
              std::to_string(json.size()) + "-byte JSON; RunPageCallback " +
              perSecond(rounds.a.median) + ", JSON.parse + call " + perSecond(rounds.b.median)};
}

// The real render's round trips against those of `Peer` (its roundTrips(n) says whether all
// came back); `setup` opens the figure's description.
template <class Peer>
Figure renderRoundtripVs(const Settings& settings,
                         double target,
                         const std::string& peerName,
                         const std::string& setup) {
  const PinnedToCpu0 pinned;  // inherited by both children: the whole figure runs on CPU 0
  const std::unique_ptr<zefo_cef_host::RendererHost> host = launchRender();
  if (!host) {
    return failedFigure(target, "render did not start");
  }
  Peer peer;
  bool answered = true;
  const auto a = [&](int count) { answered = renderRoundTrips(*host, count) && answered; };
  const auto b = [&](int count) { answered = peer.roundTrips(count) && answered; };
  const int n = calibrate(a, kRoundSeconds);
  const Rounds rounds = runRounds(settings.rounds, interleave([&] { return secondsPerRun(a, n); },
                                                              [&] { return secondsPerRun(b, n); }));
  if (!answered) {
    return failedFigure(target, "render or the " + peerName + " stopped answering");
  }
  return {rounds.ratio, target,
          setup + "; " + std::to_string(n) + " round trips per side and round; render " +
              perSecond(rounds.a.median) + ", " + peerName + " " + perSecond(rounds.b.median) +
              " (medians)"};
}

Figure renderRoundtripVsSocketpair(const Settings& settings) {
  return renderRoundtripVs<EchoPeer>(settings, 1.8, "socketpair",
                                     "host and render, and the two socketpair processes, pinned to "
                                     "CPU 0 (affinity of taskset -c 0, inherited from the runner)");
}

Figure renderRoundtripVsBareV8(const Settings& settings) {
  return renderRoundtripVs<BareV8Peer>(
      settings, 1.5, "bare V8 peer",
      "host and render, and the test process and the bare V8 peer, pinned to CPU 0");
}

Figure renderBytesPerPendingEntry(const Settings& settings) {
  const Rounds rounds = runRounds(settings.rounds, [](bool) {
    const std::unique_ptr<zefo_cef_host::RendererHost> host = launchRender();
    return Pair{host ? pendingBytesPerCall(*host) : std::nan(""), 1.0};
  });
  return {rounds.ratio, 256,
          "BYTES, not a ratio: growth of render's VmRSS over " + std::to_string(kPendingCalls) +
              " unanswered calls (each with a callback) / " + std::to_string(kPendingCalls) +
              ", after 1000 warm-up calls, 200 ms of quiet before each reading; fresh render "
              "per round"};
}

}  // namespace bench
