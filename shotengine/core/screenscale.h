#ifndef SHOTENGINE_SCREENSCALE_H
#define SHOTENGINE_SCREENSCALE_H

#include <QtGlobal>

// How large the engine's windows draw on each screen. Everything the engine shows is laid out in
// logical pixels and drawn at the screen's device pixel ratio, which Qt's scaling gives each
// screen: on X11 that is the whole story (QT_SCREEN_SCALE_FACTORS and the like). Windows leaves
// scaling to the program: one that does not switch on Qt's scaling, as snapHost does not, runs at
// ratio 1 with the screen's logical DPI (144 at 150 %), and everything drawn in pixels would come
// out two thirds of the size the user's other programs show. There the engine gives each screen
// the ratio its DPI asks for before an editor opens, so its windows take the same path as on X11.
namespace shotengine::screenscale {

// The ratio a screen of this logical DPI asks for: 1 at 96 DPI, 1.5 at 144; never below 1.
qreal ratioForDpi(qreal logicalDpi);

// Whether the engine may set the screens' ratios: not when Qt's own scaling is already in force by
// the user's choice (an environment variable, or an application that switched it on), for the
// engine would then scale a second time; yes when nothing scales yet or the ratios are the
// engine's own from an earlier editor.
bool mayApply(bool qtScalingActive, bool appliedByEngine);

// Gives every screen the ratio of its logical DPI, where the platform leaves scaling to the
// program and mayApply() allows it; nothing on X11.
void applyToScreens();

}  // namespace shotengine::screenscale

#endif  // SHOTENGINE_SCREENSCALE_H
