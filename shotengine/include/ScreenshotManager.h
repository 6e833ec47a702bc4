#ifndef SCREENSHOTMANAGER_H
#define SCREENSHOTMANAGER_H

#include <QJsonObject>
#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <string>

#if defined(SHOTENGINE_BUILD)
#define SHOTENGINE_EXPORT Q_DECL_EXPORT
#else
#define SHOTENGINE_EXPORT Q_DECL_IMPORT
#endif

// The screenshot engine of the process. Results come back through the callable given to start(),
// always on the thread that owns the engine (the thread that first called getInstance()).
class SHOTENGINE_EXPORT ScreenshotManager : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<void(int, int, std::wstring, QJsonObject)>;

  // Result codes of the shipped engine.
  enum Result {
    CaptureDone = 0,
    GrabFailed = -1,
    WriteFailed = -2,
    SaveFailed = -3,
    CaptureCancelled = -4,
    CaptureBusy = -5,
    UnknownCaptureType = -6,
  };

  static ScreenshotManager* getInstance();

  bool start(Callback callback,
             int socketHandle,
             const std::wstring& capturePath,
             const std::string& captureType,
             const std::wstring& saveFilePath,
             const std::wstring& sessionId,
             int sessionType);
  int SocketHandle();
  void exit();

 signals:
  void UserTrack(QString str);
  void PinToScreenGuide(QPoint point, unsigned int laydirection);
  void ReportCaptureFile(QString str);

 private:
  struct Private;

  ScreenshotManager();
  ~ScreenshotManager() override;

  std::unique_ptr<Private> d;
};

#endif  // SCREENSHOTMANAGER_H
