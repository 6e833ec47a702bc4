#include "editor/saveflow.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTimer>

#include <utility>

#include "core/editortexts.h"

namespace shotengine {

SaveFlow::SaveFlow(QString savePath) : savePath_(std::move(savePath)) {}

SaveFlow::~SaveFlow() {
  delete dialog_;
}

QString SaveFlow::proposedName(const QDateTime& when) {
  return QStringLiteral("Screenshot_%1.png").arg(when.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

bool SaveFlow::ask(QWidget* parent) {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString folder = pictures.isEmpty() ? QDir::homePath() : pictures;
  // On the heap and guarded: the dialog may be closed, or this flow end, from outside while the
  // dialog runs its own event loop.
  QPointer<SaveFlow> self(this);
  dialog_ = new QFileDialog(parent, editorText("TRANS_SCREENSHOT_SAVE"),
                            QDir(folder).filePath(proposedName(QDateTime::currentDateTime())),
                            QStringLiteral("PNG (*.png)"));
  dialog_->setAcceptMode(QFileDialog::AcceptSave);
  dialog_->setDefaultSuffix(QStringLiteral("png"));
  dialog_->setOption(QFileDialog::DontUseNativeDialog);
  dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);
  // The editor holds the keyboard; the dialog takes it once it shows.
  QTimer::singleShot(0, dialog_, [dialog = dialog_.data()] { dialog->activateWindow(); });
  const bool accepted = dialog_->exec() == QDialog::Accepted;
  if (!self || !dialog_) {
    return false;
  }
  const QStringList files = dialog_->selectedFiles();
  delete dialog_;
  if (!accepted || files.isEmpty()) {
    return false;
  }
  chosen_ = files.first();
  return true;
}

void SaveFlow::close() {
  if (dialog_) {
    dialog_->reject();
  }
}

}  // namespace shotengine
