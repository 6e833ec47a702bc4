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

// The argument at a position of the list QApplication left, as text. main's arguments are UTF-8
// here. On Windows, Qt's entry converts them to the ANSI code page, which cannot hold every path
// or name (a Chinese user name under a Western code page, most of Unicode under a Chinese one),
// so they are taken from the wide command line that Qt keeps, at the same positions.
QString argument(char** argv, int position) {
#ifdef _WIN32
  Q_UNUSED(argv);
  return QCoreApplication::arguments().value(position);
#else
  return QString::fromUtf8(argv[position]);
#endif
}

void applyLogDirectoryArgument(int argc, char** argv) {
  if (argc < 4) {
    return;
  }
  const QString directory = argument(argv, 3);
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
  return argc > 2 ? argument(argv, 2).toInt(nullptr, 10) : 0;
}

int runWindow(const QString& suffix) {
  snapHost window(suffix, nullptr);
  return QApplication::exec();
}

}  // namespace

int runSnapHost(int& argc, char** argv) {
  applyProcessSettings();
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
  return runWindow(argument(argv, 1));
}
