/*
 * Compares the capture engine with simpler work and gives each comparison as a Figure. A public
 * function enters onXServer, which starts a private Xvfb and keeps it until the measuring lambda
 * has returned. Inside, runRounds calls back once per round for a Pair: first the side under test,
 * then its baseline. Most numbers come from probe processes that leave them in a file under the
 * work directory; the idle figure instead drives the host over its socket and reads its resident
 * memory. A failed step becomes NaN in the Pair, so the lambdas need no other error path.
 */
#include "figures.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <thread>

#include "process.h"

namespace bench {

namespace {

// Limits both the wait for Xvfb's display number and the wait for the host's socket.
const double kStartSeconds = 20.0;
const double kProbeSeconds = 120.0;
const char* const kScreen = "3840x2160x24";

// Tests the condition before the clock, so something already true succeeds even with a zero
// timeout. The wait can overrun by one sleep of 10 ms plus the time `ready` takes.
bool waitFor(const std::function<bool()>& ready, double timeoutSeconds) {
  // The steady clock keeps a change of the system time from shortening or stretching the wait.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The first line written to `fd`, without its end; empty when the writer closed it first or
// nothing came within `timeoutSeconds`.
std::string firstLine(int fd, double timeoutSeconds) {
  std::string line;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // A pipe may deliver the line in pieces, so chunks are gathered until one brings the line end.
  while (line.find('\n') == std::string::npos) {
    // Recomputed on every pass, so slow pieces share one deadline. The cast drops fractions: 0.9
    // ms left becomes 0 and counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      return {};
    }
    char chunk[64];
    const ssize_t got = read(fd, chunk, sizeof(chunk));
    // Zero means that every write end is closed, as when the server exits before writing its
    // number.
    if (got <= 0) {
      return {};
    }
    line.append(chunk, static_cast<size_t>(got));
  }
  return line.substr(0, line.find('\n'));
}

// An Xvfb of its own for the figure's rounds. It picks a free display number itself and writes
// it once it accepts clients (-displayfd), clearing locks that servers killed earlier left. It
// does not reset when its last client leaves: a probe starting during a reset could not connect.
class XServer {
 public:
  XServer() {
    int ends[2];
    // Both ends start as close-on-exec, so the read end does not leak into the server. If the pipe
    // fails, display() stays empty, which callers take as no server.
    if (pipe2(ends, O_CLOEXEC) != 0) {
      return;
    }
    // The write end is the server's: it stays open across its exec.
    fcntl(ends[1], F_SETFD, 0);
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ends[1]), "-screen", "0",
                                 kScreen, "-nolisten", "tcp", "-noreset"});
    // While this process held a write end, the death of the server would not show as end of file
    // and firstLine would wait out its full limit.
    close(ends[1]);
    const std::string number = firstLine(ends[0], kStartSeconds);
    close(ends[0]);
    if (number.empty()) {
      server_.reset();
    } else {
      // A line "99" becomes display ":99".
      display_ = ":" + number;
    }
  }
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<Child> server_;
  std::string display_;
};

// Runs a probe (the editor's by default) with `args` on the X server and returns the numbers it
// wrote (empty when it failed or took too long).
std::vector<double> probe(const XServer& x,
                          const Settings& settings,
                          const std::vector<std::string>& args,
                          const char* program = BENCH_EDITOR_PROBE_PATH) {
  // Numbers the output files across all figures, so a probe is not credited with a file that an
  // earlier one left after its time ran out.
  static int serial = 0;
  const std::string out = settings.workDir + "/probe" + std::to_string(++serial) + ".txt";
  // The variables reach the probe alone, not the bench. env replaces itself with the program, so
  // the child's pid is the probe's own.
  std::vector<std::string> command{"env", "DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", program};
  command.insert(command.end(), args.begin(), args.end());
  command.push_back(out);
  {
    // The inner scope ends the child before its file is read. The file's existence is enough to go
    // by, because a probe renames it into place once it is complete.
    const Child child(command);
    // A probe that ended without writing its numbers failed: no need to wait out the limit.
    // (Looked at without reaping it; the child's destructor does that.)
    const auto ended = [&] {
      // With WNOHANG, waitid also returns 0 while the child still runs and then leaves si_pid at
      // zero; the cleared struct and the pid comparison tell the two apart.
      siginfo_t info{};
      return waitid(P_PID, child.pid(), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
             info.si_pid == child.pid();
    };
    // The probe may write its file and exit between the two tests, so ended() can be true although
    // the file is there. The second look at the file decides.
    if (!waitFor([&] { return std::filesystem::exists(out) || ended(); }, kProbeSeconds) ||
        !std::filesystem::exists(out)) {
      return {};
    }
  }
  std::ifstream file(out);
  std::vector<double> values;
  double value = 0;
  // Stops at the end or at the first text that does not read as a number, so a short list can come
  // back; pairOf then refuses it.
  while (file >> value) {
    values.push_back(value);
  }
  std::filesystem::remove(out);
  return values;
}

// NaN marks a failed probe, since zero would pass for a very fast one.
double first(const std::vector<double>& values) {
  return values.empty() ? NAN : values[0];
}

// Demands exactly two values, so half a result cannot be paired with a made-up other half.
Pair pairOf(const std::vector<double>& values) {
  return values.size() == 2 ? Pair{values[0], values[1]} : Pair{NAN, NAN};
}

// Takes seconds and keeps one decimal: 0.01234 gives "12.3 ms".
std::string milliseconds(double seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds * 1000 << " ms";
  return text.str();
}

// The probes' ORDER argument: "ab" measures the side under test first, "ba" the baseline. Changing
// it between rounds keeps warm-up or drift from favouring one side.
const char* order(bool aFirst) {
  return aFirst ? "ab" : "ba";
}

// The figure `measure` gives on an X server of its own, or the failure to start one.
Figure onXServer(double target, const std::function<Figure(const XServer&)>& measure) {
  // Lives until `measure` has returned, so the probes started inside can rely on the display.
  const XServer x;
  if (x.display().empty()) {
    return failedFigure(target, "Xvfb did not start");
  }
  return measure(x);
}

}  // namespace

namespace {

// An editor's opening in probe `mode` ("open" with no other windows, or "reopen") against the
// bare window, `which` saying which opening of the process it is.
Figure openingVsBareWindow(const Settings& settings,
                           std::vector<std::string> mode,
                           const std::string& which) {
  return onXServer(1.3, [&](const XServer& x) -> Figure {
    // Both lambdas start a new process per call, so nothing cached by one opening helps the next.
    const auto a = [&] { return first(probe(x, settings, mode)); };
    const auto b = [&] { return first(probe(x, settings, {"bare"})); };
    const Rounds rounds = runRounds(settings.rounds, interleave(a, b));
    return {rounds.ratio, 1.3,
            std::string("Xvfb ") + kScreen +
                ", a fresh process per side and round; start() of a type \"2\" capture to the "
                "editor's first painted frame (" +
                which + ") " + milliseconds(rounds.a.median) + ", grab + bare window " +
                milliseconds(rounds.b.median) + " (medians)"};
  });
}

}  // namespace

Figure captureEditorOpenVsBareWindow(const Settings& settings) {
  return openingVsBareWindow(settings, {"open", "0"}, "the process's first");
}

Figure captureEditorReopenVsBareWindow(const Settings& settings) {
  return openingVsBareWindow(settings, {"reopen"},
                             "the process's second, after an editor opened and cancelled");
}

Figure captureOpenWith300WindowsVsNone(const Settings& settings) {
  return onXServer(1.1, [&](const XServer& x) -> Figure {
    // An opening scatters widely on a busy machine (most of it is the grab), so each round
    // opens the editor in several fresh probes per side, the sides taking turns, and takes
    // each side's median.
    const int opens = 5;
    // `windows` is the number of other windows, as the text the probe takes.
    const auto open = [&](const char* windows) {
      return first(probe(x, settings, {"open", windows}));
    };
    const Rounds rounds = runRounds(settings.rounds, [&](bool aFirst) {
      std::vector<double> a;
      std::vector<double> b;
      for (int i = 0; i < opens; ++i) {
        // The lead changes with every pass: with aFirst and five opens it goes a, b, a, b, a, so a
        // leads three times; without aFirst, b does. Whatever the turn, `a` collects the openings
        // with 300 windows and `b` those with none.
        const bool aNow = aFirst == (i % 2 == 0);
        (aNow ? a : b).push_back(open(aNow ? "300" : "0"));
        (aNow ? b : a).push_back(open(aNow ? "0" : "300"));
        // NaN has no place in a sorted list, so one failed opening voids the round instead of
        // distorting a median.
        if (std::isnan(a.back()) || std::isnan(b.back())) {
          return Pair{NAN, NAN};
        }
      }
      return Pair{spreadOf(a).median, spreadOf(b).median};
    });
    return {rounds.ratio, 1.1,
            std::string("Xvfb ") + kScreen + " without a window manager, " + std::to_string(opens) +
                " fresh probes per side and round, each side's median; start() of a type "
                "\"2\" capture to the editor's first painted frame with 300 mapped top-level "
                "windows of another process " +
                milliseconds(rounds.a.median) + ", with none " + milliseconds(rounds.b.median) +
                " (medians)"};
  });
}

Figure captureDoneVsPngWrite(const Settings& settings) {
  return onXServer(1.2, [&](const XServer& x) -> Figure {
    const int captures = 4;
    const Rounds rounds = runRounds(settings.rounds, [&](bool aFirst) {
      return pairOf(
          probe(x, settings, {"done", "1920", "1080", std::to_string(captures), order(aFirst)}));
    });
    // The probe reports totals over all captures, so the text divides by the count: a median of
    // 0.2 s over 4 captures reads "50.0 ms". The ratio needs no division, as both sides share the
    // count.
    return {rounds.ratio, 1.2,
            std::to_string(captures) +
                " captures per round of a 1920x1080 selection of a desktop-like picture, Enter "
                "to the callback " +
                milliseconds(rounds.a.median / captures) +
                ", QImage::save at Qt's PNG quality 80 (zlib level 1) " +
                milliseconds(rounds.b.median / captures) + " (medians)"};
  });
}

Figure pngBytesVsZlib6(const Settings& settings) {
  return onXServer(1.0, [&](const XServer& x) -> Figure {
    // The bytes do not move between runs: one round says all.
    const Rounds rounds = runRounds(std::min(settings.rounds, 1), [&](bool) {
      return pairOf(probe(x, settings, {"png-bytes"}));
    });
    return {rounds.ratio, 1.0,
            std::string("Xvfb ") + kScreen +
                ", a type \"1\" capture of the desktop picture: the engine's PNG " +
                std::to_string(long(rounds.a.median / 1024)) + " KiB, the same pixels by Qt's " +
                "writer at zlib's default level " + std::to_string(long(rounds.b.median / 1024)) +
                " KiB"};
  });
}

namespace {

// p99 of the editor's frames in probe `mode` against p99 of as many drawImage, `what` saying
// what the frames were.
Figure framesVsDrawImage(const Settings& settings, const char* mode, const std::string& what) {
  return onXServer(2.0, [&](const XServer& x) -> Figure {
    // One percent of 200 is two frames, so each p99 rests on the few slowest. The probe works it
    // out per round, and the text shows the medians of those values.
    const int moves = 200;
    const Rounds rounds = runRounds(settings.rounds, [&](bool aFirst) {
      return pairOf(probe(x, settings, {mode, std::to_string(moves), order(aFirst)}));
    });
    return {rounds.ratio, 2.0,
            std::string("Xvfb ") + kScreen + ", p99 of " + std::to_string(moves) + " frames (" +
                what + ") " + milliseconds(rounds.a.median) + " against p99 of as many drawImage " +
                milliseconds(rounds.b.median) + " (medians)"};
  });
}

}  // namespace

Figure editorFrameVsDrawImage(const Settings& settings) {
  return framesVsDrawImage(settings, "frames",
                           "a move and its repaint; half selecting, half drawing a rectangle");
}

Figure editorFrameWhileMovingMarkVsDrawImage(const Settings& settings) {
  return framesVsDrawImage(settings, "mark-frames",
                           "a move and its repaint, dragging a chosen rectangle across 49 other "
                           "marks of seven kinds");
}

Figure editorRssVsFrozenBytes(const Settings& settings) {
  return onXServer(2.0, [&](const XServer& x) -> Figure {
    // Both numbers come from one run of the probe, so there is no order to alternate.
    const Rounds rounds =
        runRounds(settings.rounds, [&](bool) { return pairOf(probe(x, settings, {"rss"})); });
    return {rounds.ratio, 2.0,
            std::string("Xvfb ") + kScreen +
                ", VmRSS growth from before start() to 200 ms after a selection and 50 marks of "
                "seven kinds: " +
                std::to_string(long(rounds.a.median / (1024 * 1024))) + " MiB over " +
                std::to_string(long(rounds.b.median / (1024 * 1024))) + " MiB"};
  });
}

namespace {

// The command must be one line, as the host reads up to a line end. That end stands in an ordinary
// literal because a raw one would keep the backslash and the n.
const char* const kEditCaptureLine =
    R"({"method":"capture","param":{"cappath":"/tmp/zefo_bench_idle.png","captype":"2",)"
    R"("capsid":"bench","capsessiontype":"0","capsavepath":""}})"
    "\n";
const int kEditorsBeforeIdle = 2;

// Reads replies until one holds `word`; false when the connection ended first.
bool readUntil(LineClient& client, const std::string& word) {
  for (;;) {
    const std::string line = client.readLine();
    if (line.empty()) {
      return false;
    }
    // Looks for the word anywhere in the reply, so other messages arriving in between are read and
    // dropped.
    if (line.find(word) != std::string::npos) {
      return true;
    }
  }
}

void quiet(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

Figure snaphostIdleRssAfterEditorVsFresh(const Settings& settings) {
  return onXServer(1.2, [&](const XServer& x) -> Figure {
    static int serial = 0;
    const Rounds rounds = runRounds(settings.rounds, [&](bool) {
      // The pid and a counter keep socket names apart between benches and rounds: process 4321
      // starts with "bench_idle4321_1".
      const std::string suffix =
          "bench_idle" + std::to_string(getpid()) + "_" + std::to_string(++serial);
      // Follows Qt's rule for local server names, which places the socket in TMPDIR, or in /tmp
      // when that is unset or empty; otherwise the client would look in the wrong directory.
      const char* temporary = std::getenv("TMPDIR");
      const std::string socket =
          std::string(temporary && *temporary ? temporary : "/tmp") + "/capture_server" + suffix;
      // A new host per round, since memory kept from an earlier round's editors would raise the
      // fresh reading.
      const Child host({"env", "DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb",
                        BENCH_SNAPHOST_SHIPPED_PATH, suffix, "1", settings.workDir + "/"});
      LineClient client;
      if (!client.connectTo(socket, kStartSeconds)) {
        return Pair{NAN, NAN};
      }
      quiet(200);
      // Read after the client has connected, so the cost of the connection is in both readings and
      // cancels out.
      const double fresh = host.residentBytes();
      for (int i = 0; i < kEditorsBeforeIdle; ++i) {
        if (!client.send(kEditCaptureLine) || !readUntil(client, "screenshot_editor_open")) {
          return Pair{NAN, NAN};
        }
        quiet(500);  // the editor's first frames
        // Waiting for the reply makes sure that the cancelled capture is over before the next one
        // is sent or the memory is read.
        if (!client.send("{\"method\":\"escCapture\",\"param\":\"\"}\n") ||
            !readUntil(client, "captureOk")) {
          return Pair{NAN, NAN};
        }
      }
      quiet(200);
      const double after = host.residentBytes();
      // The host still runs here; removing the name leaves its open connection alone.
      std::filesystem::remove(socket);
      return Pair{after, fresh};
    });
    return {rounds.ratio, 1.2,
            std::string("Xvfb ") + kScreen + ", the shipped snapHost, a fresh one per round: " +
                "VmRSS 200 ms after " + std::to_string(kEditorsBeforeIdle) +
                " editors opened (500 ms each) and cancelled " +
                std::to_string(long(rounds.a.median / (1024 * 1024))) + " MiB, 200 ms after " +
                "the first client connected " +
                std::to_string(long(rounds.b.median / (1024 * 1024))) + " MiB (medians)"};
  });
}

Figure longCaptureStitchPerFrameVsGrab(const Settings& settings) {
  return onXServer(0.5, [&](const XServer& x) -> Figure {
    // For 24 frames the probe cuts its views from a page of 24 * 360 + 1080 = 9720 rows. It
    // returns means per frame, so the text does not divide them again.
    const int frames = 24;
    const Rounds rounds = runRounds(settings.rounds, [&](bool aFirst) {
      return pairOf(probe(x, settings, {"stitch", std::to_string(frames), order(aFirst)},
                          BENCH_LONGSHOT_PROBE_PATH));
    });
    return {rounds.ratio, 0.5,
            std::string("Xvfb ") + kScreen +
                ", a fresh process per round; 1920x1080 frames of a page with a fixed header "
                "and footer, each adding 360 rows, stitched " +
                milliseconds(rounds.a.median) + " per frame, QScreen::grabWindow of 1920x1080 " +
                milliseconds(rounds.b.median) + " (medians)"};
  });
}

Figure longCaptureRssVsPictureBytes(const Settings& settings) {
  return onXServer(1.5, [&](const XServer& x) -> Figure {
    const Rounds rounds = runRounds(settings.rounds, [&](bool) {
      // Needs a fresh process, because memory already held from an earlier capture would hide
      // growth. At four bytes a pixel, 20 000 rows of 1920 are 153 600 000 bytes, shown as 146 MiB
      // since the fraction is cut.
      return pairOf(probe(x, settings, {"rss", "20000"}, BENCH_LONGSHOT_PROBE_PATH));
    });
    return {rounds.ratio, 1.5,
            "a fresh process per round; VmRSS growth over a capture of 1920x1080 frames to "
            "20 000 rows, the larger of after the last frame and after the picture is taken: " +
                std::to_string(long(rounds.a.median / (1024 * 1024))) + " MiB over " +
                std::to_string(long(rounds.b.median / (1024 * 1024))) + " MiB"};
  });
}

}  // namespace bench
