#ifndef SHOTENGINE_REDACTIONNOTICE_H
#define SHOTENGINE_REDACTIONNOTICE_H

#include <QLabel>
#include <QTimer>

namespace shotengine {

// A one-line notice beside the selection, in the look of the editor's read-outs: that the region
// is being read for redaction, and then what came of it. It never takes the pointer or the
// keyboard. A message of the outcome hides itself after a while; the one of the reading stays
// until it is replaced or hidden.
class RedactionNotice : public QLabel {
  Q_OBJECT

 public:
  explicit RedactionNotice(QWidget* parent);

  void showReading(const QString& text);
  void showOutcome(const QString& text);

 private:
  void showText(const QString& text);

  QTimer hideTimer_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_REDACTIONNOTICE_H
