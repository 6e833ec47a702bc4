/*
 * Exports marked symbols when COMPKIT_BUILD is defined and imports them otherwise.
 */
#ifndef COMPKIT_EXPORT_H
#define COMPKIT_EXPORT_H

#include <QtCore/qglobal.h>

#if defined(COMPKIT_BUILD)
#define COMPKIT_EXPORT Q_DECL_EXPORT
#else
#define COMPKIT_EXPORT Q_DECL_IMPORT
#endif

#endif  // COMPKIT_EXPORT_H
