#ifndef SHOTENGINE_TEST_XDO_H
#define SHOTENGINE_TEST_XDO_H

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace shotest {

// Real input through the X server with xdotool. Positions are X pixels, which are device
// pixels. Each call waits for xdotool to finish while this process keeps handling its events.
namespace xdo {

// Runs xdotool with `args`; false (with a warning naming the call) when it fails.
bool run(const QStringList& args);
// The same, with what xdotool wrote; nothing when it failed.
std::optional<QByteArray> output(const QStringList& args);

// Where the pointer is; nothing when xdotool failed.
std::optional<QPoint> pointer();

bool moveTo(const QPoint& at);
// Presses the left button at `from`, moves in steps to `to` and releases it there.
bool drag(const QPoint& from, const QPoint& to);
// The same drag with `key` (such as "shift") held down from before the press until the release.
bool dragHolding(const QString& key, const QPoint& from, const QPoint& to);
bool click(const QPoint& at, int button = 1);
bool doubleClick(const QPoint& at);
// Keys or chords in xdotool's names, separated by spaces, such as "Return" or "Right shift+Down".
bool key(const QString& keys);
bool type(const QString& text);
// Turns the wheel by `notches` (positive: up).
bool wheel(int notches);

}  // namespace xdo
}  // namespace shotest

#endif  // SHOTENGINE_TEST_XDO_H
