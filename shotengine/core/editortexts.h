#ifndef SHOTENGINE_EDITORTEXTS_H
#define SHOTENGINE_EDITORTEXTS_H

#include <QString>

namespace shotengine {

// The engine's texts in compkit's current language: rows of the translation table, or of the
// engine's own table (keys "ENGINE_...") for the few texts that table has no row for, or whose
// row is not translated.
QString editorText(const char* key);

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORTEXTS_H
