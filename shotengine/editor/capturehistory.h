#ifndef SHOTENGINE_CAPTUREHISTORY_H
#define SHOTENGINE_CAPTUREHISTORY_H

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace shotengine {

class DesktopLayout;

// The regions of the last captures, newest last, kept in a small JSON file so that a later
// editor can offer them again. Each region is a device rectangle on the virtual desktop together
// with the screens' layout it was taken on; a region is offered only on the same layout. Beside
// them the file keeps the colours last chosen in the colour chooser. The file is replaced as a
// whole (QSaveFile) and readable by its owner only; a file that cannot be read as a history is
// ignored (with a log line) and replaced by the next write.
class CaptureHistory {
 public:
  static constexpr int kLimit = 20;

  struct Entry {
    QRect region;
    QString layout;  // see layoutKey()
    bool operator==(const Entry& other) const {
      return region == other.region && layout == other.layout;
    }
  };

  // Reads the history at `path`; an empty path keeps it in memory only.
  explicit CaptureHistory(QString path = QString());

  // What identifies a layout in the history: every screen's device rectangle and ratio, in order.
  static QString layoutKey(const DesktopLayout& layout);

  const QList<Entry>& entries() const { return entries_; }
  // Appends a capture (the oldest goes beyond kLimit) and writes the file; false when writing
  // failed (logged). Stepping starts again from the newest.
  bool add(const Entry& entry);

  // Steps back (`direction` < 0, toward older captures) or forward through the regions taken on
  // `layout`, starting past the newest; nothing when there is none further that way.
  std::optional<QRect> step(int direction, const QString& layout);

  // The colours last chosen, newest first (see colourchoice::recentAfter()).
  const QList<QColor>& colours() const { return colours_; }
  // Keeps `colours` (at most colourchoice::kRecentLimit of them) and writes the file; false when
  // writing failed (logged).
  bool setColours(const QList<QColor>& colours);

 private:
  void load();
  bool save() const;

  QString path_;
  QList<Entry> entries_;
  QList<QColor> colours_;
  // The entry the last step gave; entries_.size() before the first step.
  int cursor_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREHISTORY_H
