#ifndef SHOTENGINE_SAVEFLOW_H
#define SHOTENGINE_SAVEFLOW_H

#include <QObject>
#include <QPointer>
#include <QString>

class QDateTime;
class QFileDialog;
class QWidget;

namespace shotengine {

// Where Save puts a capture: the save path given with the request, or else the file the user
// chooses in a file dialog (PNG, ".png" added when missing) that starts in the pictures folder
// with a name of the date and time.
class SaveFlow : public QObject {
  Q_OBJECT

 public:
  // `savePath`: where Save writes without asking; empty makes it ask.
  explicit SaveFlow(QString savePath);
  ~SaveFlow() override;

  bool asks() const { return savePath_.isEmpty(); }
  // Runs the dialog over `parent` until it is closed; true when a file was chosen, which target()
  // names from then on. The dialog runs its own event loop: whoever calls this may be gone when
  // it returns (the "exit" command ends the editor meanwhile), and must check.
  bool ask(QWidget* parent);
  // Closes an open dialog as if the user had.
  void close();
  // Where the user asked to save: the file chosen, else the save path; empty when neither.
  QString target() const { return chosen_.isEmpty() ? savePath_ : chosen_; }

  // The file name the dialog offers at `when`.
  static QString proposedName(const QDateTime& when);

 private:
  QString savePath_;
  QString chosen_;
  QPointer<QFileDialog> dialog_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_SAVEFLOW_H
