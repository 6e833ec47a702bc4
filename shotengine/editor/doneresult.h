#ifndef SHOTENGINE_DONERESULT_H
#define SHOTENGINE_DONERESULT_H

#include <QImage>
#include <QMap>
#include <QRect>
#include <QString>

namespace shotengine {

// What a capture the editor finished as Done hands out: the picture to write and what the user
// did on the way. The engine turns it into the members of its answer.
struct DoneResult {
  QImage image;
  // Where the picture was taken on the native virtual desktop, device pixels.
  QRect onDesktop;
  // Where the user asked to save it (the save path, or the file chosen in the dialog); empty
  // when not asked.
  QString saveTarget;
  // Finished by the pin command: the picture is to be pinned once written.
  bool pinned = false;
  // The stitched picture of a long capture, marked or not.
  bool longPicture = false;
  // The picture with its marks is on the clipboard.
  bool copied = false;
  // The text read from the selection as the user left it; empty when none was read from what is
  // written.
  QString text;
  // How many items of each kind ("email", "phone") the redaction marks left in the picture hide;
  // empty when none. Never what they hide.
  QMap<QString, int> redacted;
};

}  // namespace shotengine

#endif  // SHOTENGINE_DONERESULT_H
