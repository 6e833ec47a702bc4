/*
 * Defines VANTU_API, which exports symbols while building the library on Windows and imports them
 * for its users there.
 */
#ifndef VANTU_VANTUEXPORT_H
#define VANTU_VANTUEXPORT_H

#if defined(_WIN32)
#if defined(VANTUCORE_BUILD)
#define VANTU_API __declspec(dllexport)
#else
#define VANTU_API __declspec(dllimport)
#endif
#else
#define VANTU_API __attribute__((visibility("default")))
#endif

#endif  // VANTU_VANTUEXPORT_H
