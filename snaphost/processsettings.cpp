#include "processsettings.h"

#include <QFileInfo>
#include <QGuiApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifndef _WIN32
// Without a session bus in the environment, the first connection to it (Qt's X11 platform makes
// one for its accessibility bridge the moment the event loop starts) has the D-Bus library run
// dbus-launch, which leaves a bus daemon behind on the display after snapHost ends, one per
// start. With no bus there is also no screen reader listening on one, so snapHost takes none:
// the session bus is named as an address that refuses at once. A bus the library would find by
// itself, the user's own socket in the runtime folder, is left to be found.
void keepFromLaunchingASessionBus() {
  if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
    return;
  }
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
    return;
  }
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}
#endif

#ifdef __GLIBC__
// Blocks of a screen's pixels and more (2 MiB: any screen from 1024x768 at 32 bits up) get
// mappings of their own, which go back to the system the moment they are freed. An editor holds
// several such blocks (the grab's reply, the frozen picture, the views' pictures). By default
// glibc raises its threshold for own mappings to the size of the first such block freed, so from
// the second editor on they come from its arenas and stay there once freed: an idle snapHost
// kept two 4K screens more than a fresh one. The smaller blocks a frame allocates stay in the
// arenas and are reused at once; a low threshold (glibc's first, 128 KiB) would map and fault
// them anew in every frame.
void giveScreenSizedBlocksBack() {
  constexpr int kOwnMappingBytes = 2 * 1024 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
}
#endif

}  // namespace

void applyProcessSettings() {
  // Qt's X11 plugin loads no GL integration at all; a user's own choice is left alone.
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  }
#ifndef _WIN32
  keepFromLaunchingASessionBus();
#endif
#ifdef __GLIBC__
  giveScreenSizedBlocksBack();
#endif
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}
