#ifndef COMPKIT_TRANSLATIONTABLESCANNER_H
#define COMPKIT_TRANSLATIONTABLESCANNER_H

#include <QByteArray>
#include <QString>

#include <vector>

#include "compkit/compkit_export.h"

namespace compkit {

// One translation element of the table, as written (a missing child leaves its text empty).
struct TranslationEntry {
  QString key;
  QString english;
  QString chinese;
};

// Reads the table the way it is shipped, without a general XML parser: UTF-8, an optional
// byte-order mark and `<?xml version="1.0" encoding="UTF-8"?>`, then `root` holding
// `translation` elements whose children hold plain text; other children of `root` and of
// `translation` that hold plain text are skipped. Returns false, with entries undefined, for
// anything outside that form (attributes, entities, comments, CDATA, carriage returns or
// characters XML forbids inside a text, nested or self-closing children, text outside them):
// such a file is for a full XML reader, which gives the same texts where both can read it.
COMPKIT_EXPORT bool ScanTranslationTable(const QByteArray& xml,
                                         std::vector<TranslationEntry>* entries);

}  // namespace compkit

#endif  // COMPKIT_TRANSLATIONTABLESCANNER_H
