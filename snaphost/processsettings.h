#ifndef PROCESSSETTINGS_H
#define PROCESSSETTINGS_H

// Settings of the whole process, made before its application object exists: widgets draw with
// the raster engine only and no OpenGL is loaded (on X11 Qt would otherwise load a GL stack for
// the first widget window, tens of megabytes nothing here uses), and screens keep their exact,
// fractional scale factors; a process started without a session bus launches none; and blocks of
// a screen's size go back to the system once freed.
// snapHost's start-up makes them, and so does every test or benchmark that shows the engine's
// widgets in its own process.
void applyProcessSettings();

#endif  // PROCESSSETTINGS_H
