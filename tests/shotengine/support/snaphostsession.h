#ifndef SHOTENGINE_TEST_SNAPHOSTSESSION_H
#define SHOTENGINE_TEST_SNAPHOSTSESSION_H

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <memory>

#include "testclient.h"

namespace shotest {

// The real snapHost started as the messenger starts it, with one client connected to it. A
// process still running when the session ends is killed.
class SnapHostSession {
 public:
  explicit SnapHostSession(QString program);
  ~SnapHostSession();

  // Starts the program in English under a server name of its own (tagged `tag`), logging into
  // the folder `logPrefix`, and connects the client.
  bool start(const QString& tag, const QString& logPrefix);
  // Sends `capture` (an editor capture) and waits until the editor has opened, shows its first
  // frame (the screen dimmed) and holds the keyboard.
  bool openEditor(const QByteArray& capture);
  // Waits for the process to end by itself, normally and with code 0.
  bool endsCleanly();

  QProcess& process() { return *host_; }
  TestClient& client() { return *client_; }

 private:
  QString program_;
  std::unique_ptr<QProcess> host_;
  std::unique_ptr<TestClient> client_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_SNAPHOSTSESSION_H
