/*
 * Benchmarks snapHost and its log handler, each function returning the ratio of side A to side B,
 * a target and a text on how it was measured. The server figures start processes through Served,
 * which waits until a client can connect and cleans up when it is destroyed, so object lifetimes
 * decide which processes exist during a measurement. Timing figures calibrate a repetition count
 * on one side and use it for both. The two growth figures instead read the memory of one process
 * twice, so their order is fixed. The log figure runs inside the benchmark process and needs no
 * server.
 */
#include "figures.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QString>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "loghandler.h"
#include "process.h"

namespace bench {

namespace {

// The pieces join into one line, and the closing newline is part of it because the protocol is
// line based. kMixedBatch reuses this text, and sendMixedCommands finds the captures by comparing
// with it.
const char* const kCaptureLine =
    R"({"method":"capture","param":{"cappath":"/tmp/zefo_bench.png","captype":"1",)"
    R"("capsid":"bench","capsessiontype":"1","capsavepath":""}})"
    "\n";
// The duration handed to calibrate when it picks a repetition count.
const double kRoundSeconds = 0.1;
const double kCaptureTarget = 2.2;
const double kConnectSeconds = 10.0;

// The process id separates concurrent runs and the counter separates calls within one. The counter
// is shared by all stems: in process 4321, "bench" may give "bench4321_1" and a following
// "bench_bare" then gives "bench_bare4321_2".
std::string uniqueName(const std::string& stem) {
  static int serial = 0;
  return stem + std::to_string(getpid()) + "_" + std::to_string(++serial);
}

// Where QLocalServer puts a server of that name.
std::string socketPath(const std::string& name) {
  // Servers are given a bare name while the client connects by path, so both processes must see
  // the same temporary directory.
  return QDir::tempPath().toStdString() + "/" + name;
}

// A server program started on a fresh name, with a client connected once it listens.
struct Served {
  // The initialiser list has constructed the child before the clock starts, so secondsToListen
  // runs from there until connectTo returns. When the connection fails, it holds the time spent
  // waiting and connected stays false.
  Served(const std::vector<std::string>& command, const std::string& name)
      : path(socketPath(name)), child(command) {
    const auto start = std::chrono::steady_clock::now();
    connected = client.connectTo(path, kConnectSeconds);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    secondsToListen = elapsed.count();
  }
  // A server that ends without its own clean-up leaves its socket file behind. This body runs
  // before the members are destroyed, while path is still valid.
  ~Served() { unlink(path.c_str()); }

  // Declaration order matters: path and child are built before client, and destruction goes the
  // other way, so the client goes before the child's destructor runs.
  std::string path;
  Child child;
  LineClient client;
  bool connected = false;
  double secondsToListen = 0;
};

// The program receives only the suffix, while the client needs the full socket name: suffix
// "bench4321_1" is reached as "capture_serverbench4321_1".
std::unique_ptr<Served> serveSnapHost(const Settings& settings) {
  const std::string suffix = uniqueName("bench");
  return std::make_unique<Served>(
      std::vector<std::string>{BENCH_SNAPHOST_PATH, suffix, "1", settings.workDir + "/"},
      "capture_server" + suffix);
}

// The echo server listens on exactly the name it is given, so argument and socket name are the
// same here.
std::unique_ptr<Served> serveBareQt() {
  const std::string name = uniqueName("bench_bare");
  return std::make_unique<Served>(std::vector<std::string>{BENCH_BARE_QT_PATH, name}, name);
}

// Only one request is in flight at a time, so the time is that of `count` full request and reply
// cycles, without any gain from batching.
void roundTrips(LineClient& client, const std::string& line, int count) {
  for (int i = 0; i < count; ++i) {
    client.send(line);
    client.readLine();
  }
}

// One batch of the commands the messenger sends, written at once; the batch's replies are read
// before the next one goes out.
const std::vector<std::string> kMixedBatch{
    kCaptureLine,
    R"({"method":"keep","param":""})"
    "\n",
    R"({"method":"changeLang","param":"english"})"
    "\n",
    kCaptureLine,
    R"({"method":"escCapture","param":""})"
    "\n",
    R"({"method":"changeLang","param":"chinese"})"
    "\n",
    kCaptureLine,
    R"({"method":"exit","param":""})"
    "\n",
    R"({"method":"keep","param":""})"
    "\n",
    kCaptureLine,
};
// The warm-up runs before the first memory reading, so that what the server allocates once on
// early use does not count as growth.
const int kWarmUpCommands = 1000;
const int kManyCommands = 100000;

// Sends whole batches, so `count` is rounded up to a multiple of the batch size: with ten
// commands, 1000 takes 100 passes and 1005 would take 101. Replies are awaited for the captures
// alone, four per pass.
void sendMixedCommands(LineClient& client, int count) {
  std::string batch;
  int captures = 0;
  for (const std::string& line : kMixedBatch) {
    batch += line;
    // The left side is a std::string, so this compares contents and not pointers.
    captures += line == kCaptureLine ? 1 : 0;
  }
  for (int sent = 0; sent < count; sent += int(kMixedBatch.size())) {
    client.send(batch);
    // Reading here keeps unread replies from piling up in the server, where they would distort the
    // memory figures.
    for (int i = 0; i < captures; ++i) {
      client.readLine();
    }
  }
}

// Gives a server time to finish pending work before a reading. The text of the idle memory figure
// states these 200 ms, so the two must change together.
void settle() {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

const int kWarmUpConnections = 10000;
const int kManyConnections = 100000;

// Each client is destroyed at the end of its pass, before the next one connects, so these
// connections come one after another and carry no data.
void connectAndClose(const std::string& path, int count) {
  for (int i = 0; i < count; ++i) {
    LineClient passing;
    passing.connectTo(path, kConnectSeconds);
  }
}

// A capture whose reply is about 16 KB, so that a peer holding 3 MiB of unread replies (below the
// 4 MiB at which snapHost cuts a peer off) needs 192 of them.
const int kStalledReplies = 192;

// The filler makes the path 16020 characters long. Its length, kStalledReplies and the "16 KB (3
// MiB)" in the figure's text belong together.
std::string bigCaptureLine() {
  const std::string path = "/tmp/zefo_bench_" + std::string(16000, 'p') + ".png";
  return R"({"method":"capture","param":{"cappath":")" + path +
         R"(","captype":"1","capsid":"bench","capsessiontype":"1"}})"
         "\n";
}

// A client that sends captures and never reads their replies.
std::unique_ptr<LineClient> stalledPeer(const std::string& path) {
  // The caller owns the stall: it lasts as long as the returned pointer is kept.
  auto peer = std::make_unique<LineClient>();
  peer->connectTo(path, kConnectSeconds);
  std::string captures;
  const std::string line = bigCaptureLine();
  for (int i = 0; i < kStalledReplies; ++i) {
    captures += line;
  }
  peer->send(captures);
  return peer;
}

}  // namespace

Figure snaphostCaptureVsQtEcho(const Settings& settings) {
  const PinnedToCpu0 pinned;  // inherited by both servers: the whole figure runs on CPU 0
  const std::unique_ptr<Served> host = serveSnapHost(settings);
  const std::unique_ptr<Served> echo = serveBareQt();
  // Checked before calibration, since timing a client without a server would give meaningless
  // numbers.
  if (!host->connected || !echo->connected) {
    return failedFigure(kCaptureTarget, "a server did not start");
  }
  // Same length as the capture line, newline included, so both servers receive equally many bytes
  // per trip.
  const std::string echoLine = std::string(std::strlen(kCaptureLine) - 1, 'x') + "\n";
  const auto a = [&](int n) { roundTrips(host->client, kCaptureLine, n); };
  const auto b = [&](int n) { roundTrips(echo->client, echoLine, n); };
  // Calibrated on snapHost alone; using the same n for the echo server makes the two times
  // directly comparable.
  const int n = calibrate(a, kRoundSeconds);
  const Rounds rounds = runRounds(settings.rounds, interleave([&] { return secondsPerRun(a, n); },
                                                              [&] { return secondsPerRun(b, n); }));
  return {rounds.ratio, kCaptureTarget,
          "client and both servers pinned to CPU 0 (affinity of taskset -c 0, inherited from the "
          "runner); " +
              std::to_string(n) + " round trips per side and round; snapHost " +
              perSecond(rounds.a.median) + ", Qt echo " + perSecond(rounds.b.median) +
              " (medians)"};
}

Figure snaphostCaptureWithStalledPeerVsAlone(const Settings& settings) {
  const PinnedToCpu0 pinned;
  const std::unique_ptr<Served> host = serveSnapHost(settings);
  if (!host->connected) {
    return failedFigure(1.2, "snapHost did not start");
  }
  const auto trips = [&](int n) { roundTrips(host->client, kCaptureLine, n); };
  // Calibrated before any stalled peer exists, and then used for both sides.
  const int n = calibrate(trips, kRoundSeconds);
  // Both sides use the same host and client, so the peer is the difference between them. Only
  // secondsPerRun is timed; connecting the peer and both waits stay outside. The inner block
  // destroys the peer before the second wait, which would otherwise pass with the peer still
  // connected.
  const auto withStalledPeer = [&] {
    double seconds = 0;
    {
      const std::unique_ptr<LineClient> peer = stalledPeer(host->path);
      settle();  // its captures are read and answered by now, its replies wait for it
      seconds = secondsPerRun(trips, n);
    }
    settle();  // and its connection is gone before the other side is measured
    return seconds;
  };
  const Rounds rounds = runRounds(
      settings.rounds, interleave(withStalledPeer, [&] { return secondsPerRun(trips, n); }));
  return {rounds.ratio, 1.2,
          "client, snapHost and the stalled peer pinned to CPU 0; " + std::to_string(n) +
              " capture round trips per side and round, A while another connection holds " +
              std::to_string(kStalledReplies) + " unread replies of 16 KB (3 MiB); with it " +
              perSecond(rounds.a.median) + ", alone " + perSecond(rounds.b.median) + " (medians)"};
}

Figure logLineVsCOpenAppend(const Settings& settings) {
  const std::string directory = settings.workDir + "/loglines/";
  std::filesystem::create_directories(directory);
  // Must come before the handler is timed and before logFilePath is asked for the file to remove.
  setLogDirectory(QString::fromStdString(directory));
  const QString message = QStringLiteral(
      "void snapHost::writeToSocket(int, QString) 142 send to zefo QLocalSocket(0x55d0c8a1b2c0) "
      "\"{\\\"method\\\":\\\"captureOk\\\"}\\r\\n\"");
  // Formatted once, outside the timing, so side B pays just for open, write and close on each
  // line.
  const std::string cLine =
      QStringLiteral("%1:%2\n")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               message)
          .toStdString();
  const std::string cPath = directory + "c_open_append.log";
  const auto a = [&](int n) {
    for (int i = 0; i < n; ++i) {
      logMessageHandler(QtDebugMsg, QMessageLogContext(), message);
    }
  };
  const auto b = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const int fd = open(cPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      [[maybe_unused]] const ssize_t written = write(fd, cLine.data(), cLine.size());
      close(fd);
    }
  };
  const int n = calibrate(a, kRoundSeconds);
  // Removing the file after the clock has stopped lets every round start without one, so later
  // rounds do not append to an ever longer file and the removal is not timed.
  const auto timedThenRemoved = [n](const std::function<void(int)>& body, const std::string& path) {
    const double seconds = secondsPerRun(body, n);
    std::filesystem::remove(path);
    return seconds;
  };
  const std::string qtPath = logFilePath(QDate::currentDate()).toStdString();
  const Rounds rounds =
      runRounds(settings.rounds, interleave([&] { return timedThenRemoved(a, qtPath); },
                                            [&] { return timedThenRemoved(b, cPath); }));
  return {rounds.ratio, 2.0,
          "in-process, " + std::to_string(n) + " lines per side and round, " +
              std::to_string(cLine.size()) + "-byte line; handler " + perSecond(rounds.a.median)};
}

Figure snaphostStartVsBareQt(const Settings& settings) {
  // The temporary server lives until the end of the return expression, so it is gone before the
  // other side starts its own. The same holds for the bare server below.
  const auto a = [&] { return serveSnapHost(settings)->secondsToListen; };
  const auto b = [&] { return serveBareQt()->secondsToListen; };
  const Rounds rounds = runRounds(settings.rounds, interleave(a, b));
  // The cast drops the fraction: a median of 0.0127 s is shown as 12 ms.
  return {rounds.ratio, 1.3,
          "exec until a client's connect() succeeds (polled every 0.1 ms), not pinned; snapHost " +
              std::to_string(int(rounds.a.median * 1000)) + " ms (median)"};
}

Figure snaphostIdleRssVsBareQt(const Settings& settings) {
  // Takes the pointer by reference, so the caller's temporary keeps the server running through the
  // wait and the reading, and ends it afterwards.
  const auto idle = [](const std::unique_ptr<Served>& served) {
    settle();
    return served->child.residentBytes();
  };
  const auto a = [&] { return idle(serveSnapHost(settings)); };
  const auto b = [&] { return idle(serveBareQt()); };
  const Rounds rounds = runRounds(settings.rounds, interleave(a, b));
  return {rounds.ratio, 1.2,
          "VmRSS 200 ms after the first client connected; snapHost " +
              std::to_string(long(rounds.a.median / 1024)) + " KiB (median)"};
}

Figure snaphostRssAfter100kCommands(const Settings& settings) {
  // The order flag is ignored because the earlier reading has to come first. Both readings are of
  // one process, fresh in each round, and the later one is side A: a ratio of 1 means no growth,
  // 1.02 means 2 %.
  const auto round = [&](bool) {
    const std::unique_ptr<Served> host = serveSnapHost(settings);
    sendMixedCommands(host->client, kWarmUpCommands);
    settle();
    const double before = host->child.residentBytes();
    sendMixedCommands(host->client, kManyCommands);
    settle();
    return Pair{host->child.residentBytes(), before};
  };
  const Rounds rounds = runRounds(settings.rounds, round);
  return {rounds.ratio, 1.02,
          "VmRSS after / before 100000 commands (" + std::to_string(kMixedBatch.size()) +
              "-command batches of capture, keep, changeLang, escCapture, exit; every capture "
              "answered and read), after " +
              std::to_string(kWarmUpCommands) + " warm-up commands; before measured first"};
}

Figure snaphostRssAfter100kConnections(const Settings& settings) {
  const auto round = [&](bool) {
    const std::unique_ptr<Served> host = serveSnapHost(settings);
    connectAndClose(host->path, kWarmUpConnections);
    // An answered capture on the long-lived connection shows that the host still serves it after
    // the passing clients. The same step precedes the second reading, so both are taken after the
    // same kind of work.
    roundTrips(host->client, kCaptureLine, 1);
    settle();
    const double before = host->child.residentBytes();
    connectAndClose(host->path, kManyConnections);
    roundTrips(host->client, kCaptureLine, 1);
    settle();
    return Pair{host->child.residentBytes(), before};
  };
  const Rounds rounds = runRounds(settings.rounds, round);
  return {rounds.ratio, 1.02,
          "VmRSS after / before " + std::to_string(kManyConnections) +
              " connections, each opened and closed at once by one client, after " +
              std::to_string(kWarmUpConnections) + " warm-up connections; before measured first"};
}

}  // namespace bench
