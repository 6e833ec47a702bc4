/*
 * Implements the mirroring interface without any real mirroring. Each operation turns its name and
 * input arguments into one line of text through Call, passes that to hooks::Answer and returns the
 * result, so the linked hooks decide what succeeds. Only a few operations act on success: they
 * store the callback or log settings, fill output arguments, create a handle, or report a started
 * mirror to hooks::MirrorStarted. Log settings are shared by the whole process, while the callback
 * belongs to one Mirror.
 */
#include <cstdio>
#include <string>
#include <utility>

#include "Hooks.h"
#include "vantu/IMirror.h"

namespace vantu {
namespace {

constexpr char kVersion[] = "vantucore stand-in 1.0";

struct LogSettings {
  int level = 3;
  std::string dir;
  int keepDays = 7;
};

// Until SetLogInfo succeeds, this holds level 3, an empty directory and 7 days.
LogSettings& Log() {
  static LogSettings settings;
  return settings;
}

std::string Describe(int value) {
  return std::to_string(value);
}

// Without this overload a long long would be ambiguous between the int, unsigned short and bool
// versions.
std::string Describe(long long value) {
  return std::to_string(value);
}

std::string Describe(unsigned short value) {
  return std::to_string(value);
}

// Without this overload a bool would be promoted to int and appear as 1 or 0.
std::string Describe(bool value) {
  return value ? "true" : "false";
}

// Tells only whether a pointer is null, which keeps addresses that change from run to run out of
// the line. A string literal would also land here and print as "set", so pass text as std::string.
std::string Describe(const void* pointer) {
  return pointer ? "set" : "null";
}

// Quoted, with quotes, backslashes and control bytes escaped so that every call stays on one
// line; bytes from 0x80 up pass unchanged.
std::string Describe(const std::string& text) {
  std::string out = "\"";
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and pass
  // the c < 0x20 test.
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      // Room for the backslash, the x, two hex digits and the terminating null; a line feed
      // becomes \x0a.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The fold appends a space and the described value for each argument from left to right, so
// Call("SetReconnect", true, 3) sends "SetReconnect true 3"; with no arguments the line is just
// the name. Overloads of Describe for built-in or standard types must be declared above this
// template to be found.
template <typename... Args>
MIRROR_RETURN_TYPE_EM Call(const char* name, const Args&... args) {
  std::string line = name;
  ((line += ' ', line += Describe(args)), ...);
  return hooks::Answer(name, line);
}

bool Succeeded(MIRROR_RETURN_TYPE_EM result) {
  return result == MIRROR_RETURN_SUCCESS;
}

class Mirror final : public IMirror {
 public:
  MIRROR_RETURN_TYPE_EM SetMirrorDataCB(IMirrorDataCB* callback) override {
    const MIRROR_RETURN_TYPE_EM result = Call("SetMirrorDataCB", callback);
    // A refused registration leaves the earlier callback in place; an accepted null clears it.
    if (Succeeded(result))
      callback_ = callback;
    return result;
  }
  MIRROR_RETURN_TYPE_EM SetServerAddress(std::string ip, unsigned short port) override {
    return Call("SetServerAddress", ip, port);
  }
  MIRROR_RETURN_TYPE_EM SetAppInfo(std::string appid, std::string appkey) override {
    return Call("SetAppInfo", appid, appkey);
  }
  MIRROR_RETURN_TYPE_EM SetUserInfo(std::string userid, std::string nickname) override {
    return Call("SetUserInfo", userid, nickname);
  }
  MIRROR_RETURN_TYPE_EM SetDeviceName(std::string name) override {
    return Call("SetDeviceName", name);
  }
  MIRROR_RETURN_TYPE_EM SetVideoResolution(int width, int height) override {
    return Call("SetVideoResolution", width, height);
  }
  MIRROR_RETURN_TYPE_EM SetVideoFrameRate(int fps) override {
    return Call("SetVideoFrameRate", fps);
  }
  MIRROR_RETURN_TYPE_EM SetVideoBitrate(int kbps) override { return Call("SetVideoBitrate", kbps); }
  MIRROR_RETURN_TYPE_EM SetAudioEnabled(bool enabled) override {
    return Call("SetAudioEnabled", enabled);
  }
  MIRROR_RETURN_TYPE_EM SetAudioVolume(int volume) override {
    return Call("SetAudioVolume", volume);
  }
  MIRROR_RETURN_TYPE_EM SetCaptureScreen(int screen) override {
    return Call("SetCaptureScreen", screen);
  }
  MIRROR_RETURN_TYPE_EM SetCaptureWindow(long long window) override {
    return Call("SetCaptureWindow", window);
  }
  MIRROR_RETURN_TYPE_EM SetCaptureRegion(int x, int y, int width, int height) override {
    return Call("SetCaptureRegion", x, y, width, height);
  }
  MIRROR_RETURN_TYPE_EM SetCursorVisible(bool visible) override {
    return Call("SetCursorVisible", visible);
  }
  MIRROR_RETURN_TYPE_EM SetMirrorMode(int mode) override { return Call("SetMirrorMode", mode); }
  MIRROR_RETURN_TYPE_EM SetEncryption(bool enabled) override {
    return Call("SetEncryption", enabled);
  }
  MIRROR_RETURN_TYPE_EM SetNetworkTimeout(int milliseconds) override {
    return Call("SetNetworkTimeout", milliseconds);
  }
  MIRROR_RETURN_TYPE_EM SetReconnect(bool enabled, int retries) override {
    return Call("SetReconnect", enabled, retries);
  }
  MIRROR_RETURN_TYPE_EM GetSDKVersion(std::string& version) override {
    // The output argument is left out of the line, and it stays untouched unless the call
    // succeeds.
    const MIRROR_RETURN_TYPE_EM result = Call("GetSDKVersion");
    if (Succeeded(result))
      version = kVersion;
    return result;
  }
  MIRROR_RETURN_TYPE_EM RequestPinCode(std::string appid, std::string userid) override {
    return Call("RequestPinCode", appid, userid);
  }
  MIRROR_RETURN_TYPE_EM StartMirrorByDeviceId(std::string appid,
                                              std::string deviceid,
                                              std::string userid) override {
    return Started(Call("StartMirrorByDeviceId", appid, deviceid, userid));
  }
  MIRROR_RETURN_TYPE_EM StartMirrorByQRCode(std::string appid,
                                            std::string qrcode,
                                            std::string userid) override {
    return Started(Call("StartMirrorByQRCode", appid, qrcode, userid));
  }
  // No running state is kept, so pause, resume and stop are accepted in any order, and the
  // callback stays registered after a stop for the next start.
  MIRROR_RETURN_TYPE_EM PauseMirror() override { return Call("PauseMirror"); }
  MIRROR_RETURN_TYPE_EM ResumeMirror() override { return Call("ResumeMirror"); }
  MIRROR_RETURN_TYPE_EM StopMirror() override { return Call("StopMirror"); }
  MIRROR_RETURN_TYPE_EM SetVideoMuted(bool muted) override { return Call("SetVideoMuted", muted); }
  MIRROR_RETURN_TYPE_EM SetAudioMuted(bool muted) override { return Call("SetAudioMuted", muted); }
  MIRROR_RETURN_TYPE_EM SendMirrorCommand(int command, std::string param) override {
    return Call("SendMirrorCommand", command, param);
  }
  MIRROR_RETURN_TYPE_EM SetMirrorQuality(int quality) override {
    return Call("SetMirrorQuality", quality);
  }
  MIRROR_RETURN_TYPE_EM SetMirrorTitle(std::string title) override {
    return Call("SetMirrorTitle", title);
  }
  MIRROR_RETURN_TYPE_EM StartMirrorByPinCode(std::string appid,
                                             std::string pincode,
                                             std::string userid,
                                             std::string mapserverip,
                                             unsigned short port,
                                             bool enterprise,
                                             bool visitor) override {
    return Started(Call("StartMirrorByPinCode", appid, pincode, userid, mapserverip, port,
                        enterprise, visitor));
  }
  MIRROR_RETURN_TYPE_EM Release() override {
    const MIRROR_RETURN_TYPE_EM result = Call("Release");
    // Deletes the object even when the hook answered with a failure. The result is a local, so it
    // can still be returned afterwards, but no member may be touched from here on.
    delete this;
    return result;
  }

 private:
  // Shared ending of the three start operations. The hook runs before the start call returns, on
  // the caller's thread, and gets a null pointer if no callback was registered.
  MIRROR_RETURN_TYPE_EM Started(MIRROR_RETURN_TYPE_EM result) {
    if (Succeeded(result))
      hooks::MirrorStarted(callback_);
    return result;
  }

  IMirrorDataCB* callback_ = nullptr;
};

}  // namespace

MIRROR_RETURN_TYPE_EM IMirror::CreateMirrorHandle(IMirror** handle) {
  // Reported before the null check, so a call with a null handle still reaches the hook; its
  // answer is then replaced by MIRROR_RETURN_INVALID_PARAM.
  const MIRROR_RETURN_TYPE_EM result = Call("CreateMirrorHandle", handle ? *handle : nullptr);
  if (!handle)
    return MIRROR_RETURN_INVALID_PARAM;
  if (Succeeded(result))
    *handle = new Mirror;
  return result;
}

MIRROR_RETURN_TYPE_EM IMirror::GetLogInfo(int& level, std::string& dir, int& keepDays) {
  const MIRROR_RETURN_TYPE_EM result = Call("GetLogInfo");
  if (Succeeded(result)) {
    level = Log().level;
    dir = Log().dir;
    keepDays = Log().keepDays;
  }
  return result;
}

MIRROR_RETURN_TYPE_EM IMirror::SetLogInfo(int level, std::string dir, int keepDays) {
  const MIRROR_RETURN_TYPE_EM result = Call("SetLogInfo", level, dir, keepDays);
  // Replaces all three settings together, so to change just one, read the others with GetLogInfo
  // first. The directory is moved only after Call has described it.
  if (Succeeded(result))
    Log() = LogSettings{level, std::move(dir), keepDays};
  return result;
}

}  // namespace vantu
