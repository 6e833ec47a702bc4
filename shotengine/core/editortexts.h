#ifndef SHOTENGINE_EDITORTEXTS_H
#define SHOTENGINE_EDITORTEXTS_H

#include <QString>

namespace shotengine {

// The editor's texts: rows of the translation table, in the current language of compkit.
QString editorText(const char* key);

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORTEXTS_H
