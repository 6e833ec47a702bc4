/*
 * Loads key-to-text pairs from an XML table and answers lookups in the current language. A load
 * tries ScanTranslationTable() first and falls back to QXmlStreamReader; both routes end in
 * addEntry(), so the same rules on keys hold whichever one ran. Lookups read the table and the
 * language without a lock, so loading and switching must not overlap with them on another thread.
 */
#include "compkit/translationmanager.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include <vector>

#include "compkit/translationtablescanner.h"

namespace compkit {

TranslationManager::TranslationManager() {
  // Listeners may take LanguageChanged through queued connections.
  qRegisterMetaType<LanguageType>();
}

TranslationManager* TranslationManager::GetInstance() {
  static TranslationManager instance;
  return &instance;
}

void TranslationManager::LoadBusinessTranslation(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning() << "TranslationManager cannot open" << path;
    return;
  }
  // Cleared only once the file is open, so a failed open keeps the previous table.
  table.clear();
  const QByteArray xml = file.readAll();
  // The shipped table is plain enough for the scanner, which reads it several times faster than
  // a general XML reader; any other file goes to that reader.
  std::vector<TranslationEntry> entries;
  // On false the scanned entries are undefined, so they are dropped and the reader starts again
  // from the first byte.
  if (ScanTranslationTable(xml, &entries)) {
    table.reserve(static_cast<int>(entries.size()));
    for (const TranslationEntry& entry : entries) {
      addEntry(entry.key, {entry.english, entry.chinese});
    }
  } else {
    QXmlStreamReader reader(xml);
    readRoot(reader);
    // Entries read before the error stay in the table.
    if (reader.hasError()) {
      qWarning() << "TranslationManager" << path << "line" << reader.lineNumber()
                 << reader.errorString();
    }
  }
  qDebug() << "TranslationManager loaded" << table.size() << "keys from" << path;
}

void TranslationManager::readRoot(QXmlStreamReader& reader) {
  if (!reader.readNextStartElement() || reader.name() != QLatin1String("root")) {
    // Raising an error lets the caller log a wrong root the same way as malformed XML.
    reader.raiseError(QStringLiteral("no root element"));
    return;
  }
  while (reader.readNextStartElement()) {
    if (reader.name() == QLatin1String("translation")) {
      readEntry(reader);
    } else {
      // Without the skip, the next readNextStartElement() would step into this element's children.
      reader.skipCurrentElement();
    }
  }
}

void TranslationManager::readEntry(QXmlStreamReader& reader) {
  QString key;
  Texts texts;
  // The loop ends at the closing tag of the entry. Children may come in any order, and a repeated
  // one overwrites the earlier text.
  while (reader.readNextStartElement()) {
    const QStringRef name = reader.name();
    if (name == QLatin1String("source")) {
      key = reader.readElementText();
    } else if (name == QLatin1String("english")) {
      texts.english = reader.readElementText();
    } else if (name == QLatin1String("chinese")) {
      texts.chinese = reader.readElementText();
    } else {
      reader.skipCurrentElement();
    }
  }
  addEntry(key, texts);
}

void TranslationManager::addEntry(const QString& key, const Texts& texts) {
  // The first entry of a key wins; later duplicates are ignored.
  if (!key.isEmpty() && !table.contains(key)) {
    table.insert(key, texts);
  }
}

void TranslationManager::SetCurrentLanguageType(LanguageType type) {
  qDebug() << "TranslationManager language" << int(type);
  if (type == current) {
    return;
  }
  // Stored before the signal, so directly connected listeners that call GetTranslation() already
  // get the new language.
  current = type;
  emit LanguageChanged(type);
}

TranslationManager::LanguageType TranslationManager::GetCurrentLanguageType() const {
  return current;
}

QString TranslationManager::GetTranslation(const QString& key) const {
  return GetTranslation(key, current);
}

QString TranslationManager::GetTranslation(const QString& key, LanguageType type) const {
  const auto entry = table.constFind(key);
  if (entry == table.constEnd()) {
    // An unknown key comes back as its own text; a known key with an empty translation gives an
    // empty string.
    return key;
  }
  // Any number other than LANGUAGE_CHINESE selects English, so a 7 from the command line does too.
  return type == LANGUAGE_CHINESE ? entry->chinese : entry->english;
}

int TranslationManager::GetEntryCount() const {
  return table.size();
}

}  // namespace compkit
