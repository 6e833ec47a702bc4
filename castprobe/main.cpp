/*
 * Starts one mirroring session through the SDK from command-line arguments, then idles. main
 * creates the handle, applies the log settings and registers a callback that drops its data before
 * it starts mirroring by pin code. A failed handle, callback or start call ends the process with
 * -1; after a successful start main never returns.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <thread>
#endif

#include "CMirrorDataCB.h"
#include "vantu/IMirror.h"

namespace {

constexpr int kRequiredArgs = 7;
constexpr int kFailure = -1;
constexpr int kLogLevel = 7;
constexpr int kLogKeepDays = 5;
constexpr unsigned kIdleStepMs = 5000;
constexpr char kUsage[] =
    "args err, uage:./test appid pincode userid mapserverip mapserverport enterprise visitor";

struct MirrorArgs {
  std::string appid;
  std::string pincode;
  std::string userid;
  std::string mapserverip;
  unsigned short mapserverport;
  bool enterprise;
  bool visitor;
};

// Reads argv[1] to argv[7] unchecked, so the caller must have verified the count first.
MirrorArgs ReadArgs(char* argv[]) {
  MirrorArgs args;
  args.appid = argv[1];
  args.pincode = argv[2];
  args.userid = argv[3];
  args.mapserverip = argv[4];
  // atoi gives 0 for text without a leading number, and the cast keeps the low 16 bits: 65537
  // becomes 1.
  args.mapserverport = static_cast<unsigned short>(std::atoi(argv[5]));
  // Any nonzero number turns the flag on; "0" and words such as "true" both read as off.
  args.enterprise = std::atoi(argv[6]) != 0;
  args.visitor = std::atoi(argv[7]) != 0;
  return args;
}

bool Succeeded(vantu::MIRROR_RETURN_TYPE_EM result) {
  return result == vantu::MIRROR_RETURN_SUCCESS;
}

// The SDK's answers to these two calls change nothing for a test run.
void ApplyLogSettings() {
  int level = 0;
  std::string dir;
  int keepDays = 0;
  vantu::IMirror::GetLogInfo(level, dir, keepDays);
  vantu::IMirror::SetLogInfo(kLogLevel, "", kLogKeepDays);
}

bool StartMirror(vantu::IMirror& mirror, const MirrorArgs& args) {
  return Succeeded(mirror.StartMirrorByPinCode(args.appid, args.pincode, args.userid,
                                               args.mapserverip, args.mapserverport,
                                               args.enterprise, args.visitor));
}

void SleepStep() {
#ifdef _WIN32
  Sleep(kIdleStepMs);
#else
  std::this_thread::sleep_for(std::chrono::milliseconds(kIdleStepMs));
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // argc includes the program name, so it must be at least 8; further arguments are ignored.
  if (argc - 1 < kRequiredArgs) {
    std::fputs(kUsage, stdout);
    return kFailure;
  }
  const MirrorArgs args = ReadArgs(argv);

  vantu::IMirror* mirror = nullptr;
  if (!Succeeded(vantu::IMirror::CreateMirrorHandle(&mirror)))
    return kFailure;
  ApplyLogSettings();
  // The SDK keeps the callback for as long as the process lives.
  if (!Succeeded(mirror->SetMirrorDataCB(new CMirrorDataCB)))
    return kFailure;
  if (!StartMirror(*mirror, args))
    return kFailure;

  // Mirroring runs inside the SDK until the process is stopped from outside.
  for (;;)
    SleepStep();
}
