/*
 * Brings the capture host up in a fixed order and runs it until its event loop ends. The log
 * directory is applied before the history path is built from it, and the translations are loaded
 * before the language is chosen. The window is a local of the last step, so it is destroyed before
 * the application object.
 */
#include "startup.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QTimer>

#include "compkit/translationmanager.h"
#include "loghandler.h"
#include "processsettings.h"
#include "snaphost.h"

namespace {

void applyLogDirectoryArgument(int argc, char** argv) {
  if (argc < 4) {
    // A missing argument or a path that is not an existing directory leaves the log directory
    // unchanged.
    return;
  }
  const QString directory = QString::fromUtf8(argv[3]);
  if (QFileInfo(directory).isDir()) {
    setLogDirectory(directory);
  }
}

// Gives pending events an extra pass every 100 ms from inside whichever loop runs.
void startEventPump(QTimer& pump) {
  QObject::connect(&pump, &QTimer::timeout,
                   [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
  pump.start(100);
}

int languageArgument(int argc, char** argv) {
  // Text that is not a decimal number also yields 0, because toInt returns 0 on failure.
  return argc > 2 ? QString::fromUtf8(argv[2]).toInt(nullptr, 10) : 0;
}

int runWindow(const QString& suffix) {
  snapHost window(suffix, nullptr);
  return QApplication::exec();
}

}  // namespace

int runSnapHost(int& argc, char** argv) {
  applyProcessSettings();
  // QApplication removes the options it recognises from argc and argv, so the indices used below
  // count only what remains.
  QApplication application(argc, argv);
  applyLogDirectoryArgument(argc, argv);
  // The engine keeps the regions of past captures beside the log.
  application.setProperty("captureHistoryPath",
                          logDirectory() + QStringLiteral("zefo_capture_history.json"));
  qInstallMessageHandler(logMessageHandler);
  qDebug() << "main enter" << Qt::endl;
  QTimer pump;
  startEventPump(pump);
  QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei"), -1, -1, false));
  compkit::TranslationManager::GetInstance()->LoadBusinessTranslation(
      QStringLiteral(":/translation/translation.xml"));
  if (argc < 2) {
    return 0;
  }
  const int language = languageArgument(argc, argv);
  qDebug() << "set lang start" << Qt::endl;
  compkit::TranslationManager::GetInstance()->SetCurrentLanguageType(
      static_cast<compkit::TranslationManager::LanguageType>(language));
  return runWindow(QString::fromUtf8(argv[1]));
}
