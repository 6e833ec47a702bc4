#include "editortexts.h"

#include "compkit/translationmanager.h"

namespace shotengine {

QString editorText(const char* key) {
  return compkit::TranslationManager::GetInstance()->GetTranslation(QLatin1String(key));
}

}  // namespace shotengine
