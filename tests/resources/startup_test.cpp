// snapHost's start-up sequence run in this process (without a first argument it loads the table
// and returns before any window exists), then lookups in what compkit loaded.

#include <gtest/gtest.h>

#include <QString>

#include "capturerows.h"
#include "compkit/translationmanager.h"
#include "inventory.h"
#include "startup.h"

namespace {

using compkit::TranslationManager;

TEST(StartupTranslation, StartUpLoadsTheEmbeddedTableIntoCompkit) {
  char program[] = "snapHost";
  char* argv[] = {program, nullptr};
  int argc = 1;
  ASSERT_EQ(TranslationManager::GetInstance()->GetEntryCount(), 0);

  EXPECT_EQ(runSnapHost(argc, argv), 0);

  auto* manager = TranslationManager::GetInstance();
  EXPECT_EQ(manager->GetEntryCount(), kDistinctKeys);
  for (const CaptureRow& row : captureRows()) {
    SCOPED_TRACE(row.key);
    const QString key = QString::fromUtf8(row.key);
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_ENGLISH),
              QString::fromUtf8(row.english));
    EXPECT_EQ(manager->GetTranslation(key, TranslationManager::LANGUAGE_CHINESE),
              QString::fromUtf8(row.chinese));
  }
}

}  // namespace
