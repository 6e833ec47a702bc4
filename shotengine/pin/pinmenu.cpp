/*
 * Builds the menu once and afterwards changes only its ticks and texts. The zoom and opacity steps
 * report their percentage through a signal of the menu, while the plain entries are handed out as
 * actions for the owner to connect. The ticks don't follow the window by themselves, so
 * showValues() belongs before each opening.
 */
#include "pin/pinmenu.h"

#include <QActionGroup>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"

namespace shotengine {

namespace {

void tickValue(QActionGroup* group, int percent) {
  for (QAction* step : group->actions()) {
    step->setChecked(step->data().toInt() == percent);
  }
}

}  // namespace

PinMenu::PinMenu(QWidget* parent) : QMenu(parent) {
  zoomMenu = addSteps({25, 50, 75, 100, 150, 200, 300, 500}, zoomSteps, &PinMenu::zoomChosen);
  opacityMenu = addSteps({100, 80, 60, 40, 20}, opacitySteps, &PinMenu::opacityChosen);
  addSeparator();
  copy = addAction(QString());
  saveAs = addAction(QString());
  addSeparator();
  closeOne = addAction(QString());
  closeAll = addAction(QString());
  // The entries were created without text, and retranslate() uses all of them, so this comes after
  // the last one exists.
  retranslate();
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &PinMenu::retranslate);
}

// Fills the caller's group pointer through the reference and makes each step emit the signal given
// as chosen. The submenu owns both the group and the steps.
QMenu* PinMenu::addSteps(const QList<int>& steps,
                         QActionGroup*& group,
                         void (PinMenu::*chosen)(int)) {
  QMenu* menu = addMenu(QString());
  group = new QActionGroup(menu);
  // At most one step is ticked, and none may be: a zoom of 110 % matches no step. Choosing the
  // ticked step clears its tick but still triggers it.
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const int percent : steps) {
    QAction* step = menu->addAction(QStringLiteral("%1%").arg(percent));
    step->setCheckable(true);
    step->setData(percent);
    group->addAction(step);
    connect(step, &QAction::triggered, this,
            [this, chosen, percent] { emit(this->*chosen)(percent); });
  }
  return menu;
}

void PinMenu::showValues(int zoomPercent, int opacityPercent) {
  tickValue(zoomSteps, zoomPercent);
  tickValue(opacitySteps, opacityPercent);
}

void PinMenu::retranslate() {
  zoomMenu->setTitle(editorText("TRANS_PINFORM_ZOOM"));
  opacityMenu->setTitle(editorText("TRANS_PINFORM_OPACITY"));
  copy->setText(editorText("TRANS_COPY"));
  saveAs->setText(editorText("TRANS_PINFORM_SAVE_AS"));
  closeOne->setText(editorText("TRANS_PINFORM_CLOSE"));
  closeAll->setText(editorText("TRANS_PINFORM_ALL_CLOSE"));
}

QAction* PinMenu::zoomAction() const {
  return zoomMenu->menuAction();
}

QAction* PinMenu::opacityAction() const {
  return opacityMenu->menuAction();
}

QAction* PinMenu::copyAction() const {
  return copy;
}

QAction* PinMenu::saveAsAction() const {
  return saveAs;
}

QAction* PinMenu::closeAction() const {
  return closeOne;
}

QAction* PinMenu::closeAllAction() const {
  return closeAll;
}

}  // namespace shotengine
