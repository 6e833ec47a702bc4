// Runs every figure, prints the table and writes the ratios file.
// Usage: zefo_bench [--rounds N] [--out ratios.tsv] [--only name] [--v8-flags "--no-opt"]
//                   [--platform xcb]
// Exit code 0 when every figure produced a finite ratio and the file was written.
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "ocr/figures.h"
#include "render/figures.h"
#include "report.h"
#include "shotengine/figures.h"
#include "snaphost/figures.h"

namespace {

// Ties a figure's public name to the function that measures it. The same name is matched against
// --only, shown as progress and stored in the finished figure.
struct Entry {
  const char* name;
  std::function<bench::Figure(const bench::Settings&)> run;
};

// The table is built on the first call and shared afterwards. Its order is the order in which main
// runs the figures and hands them to the table and the ratios file.
const std::vector<Entry>& entries() {
  static const std::vector<Entry> all{
      {"bridge_call_vs_native_floor", bench::bridgeCallVsNativeFloor},
      {"answer_convert_vs_json_parse", bench::answerConvertVsJsonParse},
      {"render_roundtrip_vs_socketpair", bench::renderRoundtripVsSocketpair},
      {"render_roundtrip_vs_bare_v8", bench::renderRoundtripVsBareV8},
      {"snaphost_capture_vs_qt_echo", bench::snaphostCaptureVsQtEcho},
      {"log_line_vs_c_open_append", bench::logLineVsCOpenAppend},
      {"snaphost_start_vs_bare_qt", bench::snaphostStartVsBareQt},
      {"snaphost_idle_rss_vs_bare_qt", bench::snaphostIdleRssVsBareQt},
      {"snaphost_rss_after_100k_commands", bench::snaphostRssAfter100kCommands},
      {"snaphost_rss_after_100k_connections", bench::snaphostRssAfter100kConnections},
      {"snaphost_capture_with_stalled_peer_vs_alone", bench::snaphostCaptureWithStalledPeerVsAlone},
      {"render_bytes_per_pending_entry", bench::renderBytesPerPendingEntry},
      {"capture_editor_open_vs_bare_window", bench::captureEditorOpenVsBareWindow},
      {"capture_editor_reopen_vs_bare_window", bench::captureEditorReopenVsBareWindow},
      {"capture_open_with_300_windows_vs_none", bench::captureOpenWith300WindowsVsNone},
      {"capture_done_vs_png_write", bench::captureDoneVsPngWrite},
      {"png_bytes_vs_zlib6", bench::pngBytesVsZlib6},
      {"editor_frame_vs_draw_image", bench::editorFrameVsDrawImage},
      {"editor_frame_while_moving_mark_vs_draw_image",
       bench::editorFrameWhileMovingMarkVsDrawImage},
      {"editor_rss_vs_frozen_bytes", bench::editorRssVsFrozenBytes},
      {"snaphost_idle_rss_after_editor_vs_fresh", bench::snaphostIdleRssAfterEditorVsFresh},
      {"long_capture_stitch_per_frame_vs_grab", bench::longCaptureStitchPerFrameVsGrab},
      {"long_capture_rss_vs_picture_bytes", bench::longCaptureRssVsPictureBytes},
      {"ocr_warm_vs_tesseract_cli", bench::ocrWarmVsTesseractCli},
      {"editor_frame_during_ocr_vs_idle", bench::editorFrameDuringOcrVsIdle},
      {"redaction_vs_recognition", bench::redactionVsRecognition},
  };
  return all;
}

struct Options {
  int rounds = 15;
  std::string out = "ratios.tsv";
  // Empty selects every figure.
  std::string only;
  std::string v8Flags;  // for the in-process render figures, e.g. "--no-opt"
  // Qt's platform of the runner and of the servers it starts (xcb needs $DISPLAY); the capture
  // editor's probes always run on an Xvfb of their own.
  std::string platform = "offscreen";
};

// Reads the arguments as flag and value pairs, so a repeated flag keeps its last value. An unknown
// flag stops the walk with false, by which time earlier flags have already changed options.
bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) {
      // Text that is not a number becomes 0 here and is turned down by the range check at the end.
      options.rounds = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--out") == 0) {
      options.out = argv[i + 1];
    } else if (std::strcmp(argv[i], "--only") == 0) {
      options.only = argv[i + 1];
    } else if (std::strcmp(argv[i], "--v8-flags") == 0) {
      options.v8Flags = argv[i + 1];
    } else if (std::strcmp(argv[i], "--platform") == 0) {
      options.platform = argv[i + 1];
    } else {
      return false;
    }
  }
  // The program name plus whole pairs makes argc odd. With "--rounds 5" argc is 3 and passes; with
  // "--rounds" alone argc is 2, the loop body never runs, and this test catches the missing value.
  return argc % 2 == 1 && options.rounds > 0;
}

// A figure that could not be measured carries a NaN ratio, which is what this finds. A finite
// ratio that misses its target still passes.
bool allFinite(const std::vector<bench::Figure>& figures) {
  for (const bench::Figure& figure : figures) {
    if (!std::isfinite(figure.ratio.median)) {
      return false;
    }
  }
  return true;
}

// mkdtemp overwrites the X's in place, so the pattern has to be a writable array; the result is
// copied into the string before the array goes. Empty on failure.
std::string makeWorkDir() {
  char pattern[] = "/tmp/zefo_bench_XXXXXX";
  return mkdtemp(pattern) ? pattern : "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: zefo_bench [--rounds N] [--out ratios.tsv] [--only name] "
                 "[--v8-flags FLAGS] [--platform NAME]\n";
    return 2;
  }
  // Made only once the arguments are accepted, so a usage error leaves no directory behind.
  const bench::Settings settings{options.rounds, makeWorkDir()};
  // V8 takes its flags before it is initialised, so this comes ahead of any figure that starts an
  // in-process page.
  bench::setV8Flags(options.v8Flags);
  // Qt reads this when the application object is constructed, which happens inside the figures.
  // Child processes that keep the runner's environment inherit both variables.
  setenv("QT_QPA_PLATFORM", options.platform.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", settings.workDir.c_str(), 1);
  std::vector<bench::Figure> figures;
  for (const Entry& entry : entries()) {
    if (options.only.empty() || options.only == entry.name) {
      // Progress goes to stderr, leaving stdout to the results.
      std::cerr << "measuring " << entry.name << " ..." << std::endl;
      figures.push_back(entry.run(settings));
      // The measuring functions leave the name empty, so it is filled in from the entry.
      figures.back().name = entry.name;
    }
  }
  // Waits until the last figure has run, since figures keep their files there.
  std::filesystem::remove_all(settings.workDir);
  std::cout << "\nmedian of " << options.rounds
            << " per-round ratios A/B, rounds interleaved A,B / B,A\n\n";
  bench::printTable(std::cout, figures);
  const bool written = bench::writeTsv(options.out, figures);
  // The file is written even when a figure failed, and that failure still gives 1; 2 is kept for
  // bad arguments.
  return written && allFinite(figures) ? 0 : 1;
}
