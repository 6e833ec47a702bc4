/*
 * Declares the calls a program makes on a mirroring session: static functions create a handle and
 * handle the log settings, while pure virtual operations configure, start and steer one session. A
 * caller obtains a handle from CreateMirrorHandle, registers its data callback before one of the
 * StartMirrorBy calls, and finishes with Release instead of delete. Strings cross the library
 * boundary as std::string, so the library and its callers need matching C++ runtimes.
 */
#ifndef VANTU_IMIRROR_H
#define VANTU_IMIRROR_H

#include <string>

#include "vantu/IMirrorDataCB.h"
#include "vantu/VantuExport.h"

namespace vantu {

// No enumerator is 0, so a result must be compared with MIRROR_RETURN_SUCCESS; used as a
// condition, a failure would count as true as well.
enum MIRROR_RETURN_TYPE_EM : int {
  MIRROR_RETURN_FAILED = 0x1001,
  MIRROR_RETURN_SUCCESS = 0x1002,
  MIRROR_RETURN_INVALID_PARAM = 0x1003,
  MIRROR_RETURN_NOT_READY = 0x1004,
  MIRROR_RETURN_NETWORK_ERROR = 0x1005,
  MIRROR_RETURN_PINCODE_INVALID = 0x1006,
  MIRROR_RETURN_BUSY = 0x1007,
};

// One mirroring session. Created by CreateMirrorHandle and given back with Release; the order of
// the virtual operations is part of the binary interface and never changes.
class VANTU_API IMirror {
 public:
  // On success *handle receives a new session; on failure it keeps its old value. That old value
  // is read first, so initialise it, for instance to nullptr.
  static MIRROR_RETURN_TYPE_EM CreateMirrorHandle(IMirror** handle);
  // Static because the log settings belong to the process and not to one session; the outputs are
  // written only on success.
  static MIRROR_RETURN_TYPE_EM GetLogInfo(int& level, std::string& dir, int& keepDays);
  static MIRROR_RETURN_TYPE_EM SetLogInfo(int level, std::string dir, int keepDays);

  // The session borrows the pointer, so the object must outlive its registration. Register it
  // before starting, as data may arrive while the start call is still running.
  virtual MIRROR_RETURN_TYPE_EM SetMirrorDataCB(IMirrorDataCB* callback) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetServerAddress(std::string ip, unsigned short port) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetAppInfo(std::string appid, std::string appkey) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetUserInfo(std::string userid, std::string nickname) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetDeviceName(std::string name) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetVideoResolution(int width, int height) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetVideoFrameRate(int fps) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetVideoBitrate(int kbps) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetAudioEnabled(bool enabled) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetAudioVolume(int volume) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetCaptureScreen(int screen) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetCaptureWindow(long long window) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetCaptureRegion(int x, int y, int width, int height) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetCursorVisible(bool visible) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetMirrorMode(int mode) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetEncryption(bool enabled) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetNetworkTimeout(int milliseconds) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetReconnect(bool enabled, int retries) = 0;
  virtual MIRROR_RETURN_TYPE_EM GetSDKVersion(std::string& version) = 0;
  virtual MIRROR_RETURN_TYPE_EM RequestPinCode(std::string appid, std::string userid) = 0;
  virtual MIRROR_RETURN_TYPE_EM StartMirrorByDeviceId(std::string appid,
                                                      std::string deviceid,
                                                      std::string userid) = 0;
  virtual MIRROR_RETURN_TYPE_EM StartMirrorByQRCode(std::string appid,
                                                    std::string qrcode,
                                                    std::string userid) = 0;
  virtual MIRROR_RETURN_TYPE_EM PauseMirror() = 0;
  virtual MIRROR_RETURN_TYPE_EM ResumeMirror() = 0;
  virtual MIRROR_RETURN_TYPE_EM StopMirror() = 0;
  virtual MIRROR_RETURN_TYPE_EM SetVideoMuted(bool muted) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetAudioMuted(bool muted) = 0;
  virtual MIRROR_RETURN_TYPE_EM SendMirrorCommand(int command, std::string param) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetMirrorQuality(int quality) = 0;
  virtual MIRROR_RETURN_TYPE_EM SetMirrorTitle(std::string title) = 0;
  virtual MIRROR_RETURN_TYPE_EM StartMirrorByPinCode(std::string appid,
                                                     std::string pincode,
                                                     std::string userid,
                                                     std::string mapserverip,
                                                     unsigned short port,
                                                     bool enterprise,
                                                     bool visitor) = 0;
  // Ends the session whatever result comes back, so the handle must not be used again even after a
  // failure.
  virtual MIRROR_RETURN_TYPE_EM Release() = 0;

 protected:
  // Protected, so deleting through an IMirror pointer does not compile and callers have to use
  // Release.
  ~IMirror() = default;
};

}  // namespace vantu

#endif  // VANTU_IMIRROR_H
