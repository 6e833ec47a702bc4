/*
 * Keeps a bounded list of captured regions and a list of recent colours, both stored in one JSON
 * file, and steps back and forth through the regions. The constructor reads the file once; after
 * that the lists in memory lead, and a change to either rewrites the whole file. Adding and
 * stepping share a cursor into the region list, which rests one past the newest entry until a step
 * finds a match. Each region carries a text for the screen layout it belongs to, and a step
 * returns only regions whose text equals the caller's.
 */
#include "editor/capturehistory.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <utility>

#include "core/desktoplayout.h"
#include "editor/colourchoice.h"

namespace shotengine {
namespace {

// load() accepts this number alone, so raising it makes existing files be ignored.
constexpr int kVersion = 1;

QJsonObject toJson(const CaptureHistory::Entry& entry) {
  const QRect& r = entry.region;
  return QJsonObject{{QStringLiteral("x"), r.x()},
                     {QStringLiteral("y"), r.y()},
                     {QStringLiteral("width"), r.width()},
                     {QStringLiteral("height"), r.height()},
                     {QStringLiteral("layout"), entry.layout}};
}

// The entry of a JSON object, or nothing when a member is missing, of the wrong type or the
// region is empty.
std::optional<CaptureHistory::Entry> fromJson(const QJsonValue& value) {
  const QJsonObject object = value.toObject();
  // The types are checked first because toInt() turns a missing or non-numeric member into 0,
  // which would pass as a valid x or y.
  for (const char* member : {"x", "y", "width", "height"}) {
    if (!object.value(QLatin1String(member)).isDouble()) {
      return std::nullopt;
    }
  }
  const QJsonValue layout = object.value(QStringLiteral("layout"));
  const QRect region(object.value(QStringLiteral("x")).toInt(),
                     object.value(QStringLiteral("y")).toInt(),
                     object.value(QStringLiteral("width")).toInt(),
                     object.value(QStringLiteral("height")).toInt());
  if (!layout.isString() || region.isEmpty()) {
    return std::nullopt;
  }
  return CaptureHistory::Entry{region, layout.toString()};
}

// The colours of a JSON array of "#rrggbb" texts, or nothing when it holds anything else. A file
// without the member (written before colours were kept) has none.
std::optional<QList<QColor>> coloursFromJson(const QJsonValue& value) {
  if (value.isUndefined()) {
    return QList<QColor>();
  }
  if (!value.isArray()) {
    return std::nullopt;
  }
  QList<QColor> colours;
  for (const QJsonValue& item : value.toArray()) {
    const std::optional<QColor> colour = colourchoice::parseHex(item.toString());
    if (!item.isString() || !colour) {
      return std::nullopt;
    }
    colours << *colour;
  }
  return colours.mid(0, colourchoice::kRecentLimit);
}

}  // namespace

CaptureHistory::CaptureHistory(QString path) : path_(std::move(path)) {
  load();
  cursor_ = entries_.size();
}

QString CaptureHistory::layoutKey(const DesktopLayout& layout) {
  QStringList screens;
  for (int i = 0; i < layout.screenCount(); ++i) {
    const DesktopLayout::Screen& screen = layout.screen(i);
    screens << QStringLiteral("%1,%2,%3x%4@%5")
                   .arg(screen.native.x())
                   .arg(screen.native.y())
                   .arg(screen.native.width())
                   .arg(screen.native.height())
                   .arg(screen.ratio);
  }
  return screens.join(QLatin1Char(';'));
}

// The oldest entries go first once kLimit is passed, and equal regions are kept as separate
// entries. Resetting the cursor makes the next step back start from the entry just added. A false
// result means only that writing failed; the entry stays in memory.
bool CaptureHistory::add(const Entry& entry) {
  entries_.append(entry);
  while (entries_.size() > kLimit) {
    entries_.removeFirst();
  }
  cursor_ = entries_.size();
  return save();
}

bool CaptureHistory::setColours(const QList<QColor>& colours) {
  const QList<QColor> kept = colours.mid(0, colourchoice::kRecentLimit);
  if (kept == colours_) {
    // A colour of the row's own leaves the list as it was: nothing to write.
    return true;
  }
  colours_ = kept;
  return save();
}

// The cursor moves only on a match, so a step that runs off either end leaves it in place. With
// layouts A, B, A and the cursor at 3, stepping back for A gives index 2, then 0, then nothing;
// stepping forward then gives 2 again.
std::optional<QRect> CaptureHistory::step(int direction, const QString& layout) {
  const int way = direction < 0 ? -1 : 1;
  for (int i = cursor_ + way; i >= 0 && i < entries_.size(); i += way) {
    if (entries_.at(i).layout == layout) {
      cursor_ = i;
      return entries_.at(i).region;
    }
  }
  return std::nullopt;
}

void CaptureHistory::load() {
  if (path_.isEmpty() || !QFile::exists(path_)) {
    return;
  }
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning() << "capture history" << path_ << "ignored:" << file.errorString();
    return;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  const QJsonObject root = document.object();
  const QJsonValue regions = root.value(QStringLiteral("regions"));
  if (error.error != QJsonParseError::NoError || !regions.isArray() ||
      root.value(QStringLiteral("version")).toInt() != kVersion) {
    qWarning() << "capture history" << path_ << "ignored: not a history" << error.errorString();
    return;
  }
  // Entries and colours are gathered in locals and assigned only after everything has parsed, so a
  // damaged file leaves both lists empty, not half filled.
  QList<Entry> entries;
  for (const QJsonValue& value : regions.toArray()) {
    const std::optional<Entry> entry = fromJson(value);
    if (!entry) {
      qWarning() << "capture history" << path_ << "ignored: a damaged region";
      return;
    }
    entries.append(*entry);
  }
  const std::optional<QList<QColor>> colours =
      coloursFromJson(root.value(QStringLiteral("colours")));
  if (!colours) {
    qWarning() << "capture history" << path_ << "ignored: damaged colours";
    return;
  }
  // Entries are stored oldest first, so the surplus is cut from the front: with kLimit + 3
  // entries, the first three are dropped.
  entries_ = entries.mid(qMax(0, entries.size() - kLimit));
  colours_ = *colours;
}

bool CaptureHistory::save() const {
  // Without a path the history lives in memory only, which counts as success.
  if (path_.isEmpty()) {
    return true;
  }
  QJsonArray regions;
  for (const Entry& entry : entries_) {
    regions.append(toJson(entry));
  }
  QJsonArray colours;
  for (const QColor& colour : colours_) {
    colours.append(colour.name());
  }
  const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("version"), kVersion},
                                                     {QStringLiteral("regions"), regions},
                                                     {QStringLiteral("colours"), colours}})
                               .toJson(QJsonDocument::Compact);
  // The temporary file is made the owner's alone before anything is written to it; it then
  // replaces the history whole.
  QSaveFile file(path_);
  // The chain stops at the first failure, so commit() runs only after every byte was written;
  // until then the previous file stays untouched.
  const bool saved = file.open(QIODevice::WriteOnly) &&
                     file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                     file.write(bytes) == bytes.size() && file.commit();
  if (!saved) {
    qWarning() << "capture history" << path_ << "not written:" << file.errorString();
  }
  return saved;
}

}  // namespace shotengine
