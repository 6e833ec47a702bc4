#ifndef COMPKIT_TRANSLATIONMANAGER_H
#define COMPKIT_TRANSLATIONMANAGER_H

#include <QHash>
#include <QObject>
#include <QString>

#include "compkit/compkit_export.h"

class QXmlStreamReader;

namespace compkit {

// Holds the business translation table and the interface language of the process.
class COMPKIT_EXPORT TranslationManager : public QObject {
  Q_OBJECT

 public:
  // Fixed underlying type: the start-up passes any number from the command line.
  enum LanguageType : int { LANGUAGE_CHINESE = 0, LANGUAGE_ENGLISH = 1 };
  Q_ENUM(LanguageType)

  static TranslationManager* GetInstance();

  // Replaces the table with the one in the XML file at path (a resource path works too).
  void LoadBusinessTranslation(const QString& path);
  void SetCurrentLanguageType(LanguageType type);
  LanguageType GetCurrentLanguageType() const;

  // Text of key in the current language, or in the given one.
  QString GetTranslation(const QString& key) const;
  QString GetTranslation(const QString& key, LanguageType type) const;
  int GetEntryCount() const;

 signals:
  void LanguageChanged(compkit::TranslationManager::LanguageType type);

 private:
  struct Texts {
    QString english;
    QString chinese;
  };

  TranslationManager();
  void readRoot(QXmlStreamReader& reader);
  void readEntry(QXmlStreamReader& reader);
  void addEntry(const QString& key, const Texts& texts);

  QHash<QString, Texts> table;
  LanguageType current = LANGUAGE_CHINESE;
};

}  // namespace compkit

#endif  // COMPKIT_TRANSLATIONMANAGER_H
