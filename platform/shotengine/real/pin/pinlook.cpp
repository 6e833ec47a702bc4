#include "pinlook.h"

#include <QGuiApplication>

#include "compkit/translationmanager.h"

namespace shotengine::pinlook {

QString translated(const char* key) {
  return compkit::TranslationManager::GetInstance()->GetTranslation(QString::fromLatin1(key));
}

bool translucentWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("windows") || platform == QLatin1String("cocoa") ||
         platform.startsWith(QLatin1String("wayland"));
}

}  // namespace shotengine::pinlook
