#ifndef SHOTENGINE_TEST_XCLIP_H
#define SHOTENGINE_TEST_XCLIP_H

#include <QImage>
#include <QString>

namespace shotest {

// The X clipboard as another program reads it (xclip); this process keeps handling its events
// meanwhile, so it can answer when it owns the clipboard. Empty when xclip fails or times out.
QString clipboardThroughXclip();
// The clipboard's picture as another program reads it as a PNG; null when there is none.
QImage clipboardImageThroughXclip();

}  // namespace shotest

#endif  // SHOTENGINE_TEST_XCLIP_H
