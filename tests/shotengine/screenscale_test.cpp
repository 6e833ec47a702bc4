// The ratio a screen's logical DPI asks for, and when the engine may set it: on Windows the
// engine's windows take their size from it, so a wrong step shows as chrome of the wrong size.
#include <QtTest>

#include "core/screenscale.h"

namespace screenscale = shotengine::screenscale;

class ScreenScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void ratioFollowsTheDpi_data() {
    QTest::addColumn<qreal>("dpi");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("100 %") << 96.0 << 1.0;
    QTest::newRow("125 %") << 120.0 << 1.25;
    QTest::newRow("150 %") << 144.0 << 1.5;
    QTest::newRow("175 %") << 168.0 << 1.75;
    QTest::newRow("200 %") << 192.0 << 2.0;
    QTest::newRow("300 %") << 288.0 << 3.0;
    QTest::newRow("between steps") << 110.0 << 1.15;
    QTest::newRow("below 96 never shrinks") << 72.0 << 1.0;
    QTest::newRow("no DPI") << 0.0 << 1.0;
    QTest::newRow("not a number") << qQNaN() << 1.0;
  }
  void ratioFollowsTheDpi() {
    QFETCH(qreal, dpi);
    QFETCH(qreal, ratio);
    QCOMPARE(screenscale::ratioForDpi(dpi), ratio);
  }

  void appliedUnlessQtScalesByTheUsersChoice_data() {
    QTest::addColumn<bool>("qtScalingActive");
    QTest::addColumn<bool>("appliedByEngine");
    QTest::addColumn<bool>("mayApply");
    QTest::newRow("nothing scales yet") << false << false << true;
    QTest::newRow("the user's scaling") << true << false << false;
    QTest::newRow("the engine's own, again") << true << true << true;
  }
  void appliedUnlessQtScalesByTheUsersChoice() {
    QFETCH(bool, qtScalingActive);
    QFETCH(bool, appliedByEngine);
    QFETCH(bool, mayApply);
    QCOMPARE(screenscale::mayApply(qtScalingActive, appliedByEngine), mayApply);
  }
};

QTEST_APPLESS_MAIN(ScreenScaleTest)
#include "screenscale_test.moc"
