// The colour chooser's decisions as data: the texts a hex field takes, what a pick in the frozen
// picture gives, how the recent colours move and where the chooser goes beside the toolbar.
#include <QtTest>

#include "editor/colourchoice.h"

namespace colourchoice = shotengine::colourchoice;
using Colour = std::optional<QColor>;
using Colours = QList<QColor>;

// Checks the colour functions by tables: a slot ending in _data adds the rows, and QtTest runs the
// slot of the same name once per row, which fetches its values by column name. An optional colour
// stands for the answer throughout, so "no colour" is an empty optional and not an invalid QColor.
// The rows hold finished results worked out by hand; nothing is carried from one row to the next.
// The optional type is declared to Qt's meta-type system so that it can be a column.
Q_DECLARE_METATYPE(Colour)

class ColourChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void hexTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Colour>("colour");
    QTest::newRow("upper case") << "#1677FF" << Colour(QColor(0x16, 0x77, 0xff));
    QTest::newRow("lower case") << "#a0b1c2" << Colour(QColor(0xa0, 0xb1, 0xc2));
    QTest::newRow("no hash") << "00ff7f" << Colour(QColor(0x00, 0xff, 0x7f));
    QTest::newRow("spaces around") << "  #000000 " << Colour(QColor(0, 0, 0));
    QTest::newRow("white") << "#FFFFFF" << Colour(QColor(255, 255, 255));
    QTest::newRow("empty") << "" << Colour();
    QTest::newRow("hash alone") << "#" << Colour();
    // QColor's own parser takes three digits, eight digits with alpha and colour names; this row
    // and the ones for alpha and "red" hold parseHex to exactly six digits.
    QTest::newRow("three digits") << "#abc" << Colour();
    QTest::newRow("five digits") << "#12345" << Colour();
    QTest::newRow("seven digits") << "#1234567" << Colour();
    QTest::newRow("with alpha") << "#80112233" << Colour();
    QTest::newRow("not hex") << "#12345G" << Colour();
    QTest::newRow("a name") << "red" << Colour();
    QTest::newRow("two hashes") << "##123456" << Colour();
    QTest::newRow("space inside") << "#123 456" << Colour();
    QTest::newRow("rgb text") << "22, 119, 255" << Colour();
  }

  void hexTexts() {
    QFETCH(QString, text);
    QFETCH(Colour, colour);
    // Optionals are compared, so a value holding an invalid QColor would not pass for an empty
    // one.
    QCOMPARE(colourchoice::parseHex(text), colour);
  }

  void picksTakeThePicturesPixel_data() {
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Colour>("colour");
    // The picture: the pixel at x, y is (10 x, 20 y, 7) and the bottom row is where no screen
    // shows (transparent).
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      // The format goes into the row's name, or both rounds of the loop would add rows of the same
      // names.
      const QByteArray name = format == QImage::Format_RGB32 ? "rgb32, " : "argb32pm, ";
      QTest::newRow(name + "the origin") << format << QPoint(0, 0) << Colour(QColor(0, 0, 7));
      QTest::newRow(name + "inside") << format << QPoint(7, 3) << Colour(QColor(70, 60, 7));
      QTest::newRow(name + "the last pixel")
          << format << QPoint(11, 7) << Colour(QColor(110, 140, 7));
      QTest::newRow(name + "left of it") << format << QPoint(-1, 3) << Colour();
      QTest::newRow(name + "below it") << format << QPoint(3, 9) << Colour();
      QTest::newRow(name + "past its right") << format << QPoint(12, 0) << Colour();
    }
    // Row 8 is inside the 12x9 picture but never painted. Only the format with alpha can show
    // that, as RGB32 reads back opaque, so this row stays out of the loop.
    QTest::newRow("where no screen shows")
        << QImage::Format_ARGB32_Premultiplied << QPoint(4, 8) << Colour();
  }

  void picksTakeThePicturesPixel() {
    QFETCH(QImage::Format, format);
    QFETCH(QPoint, pixel);
    QFETCH(Colour, colour);
    QImage picture(12, 9, format);
    picture.fill(Qt::transparent);
    // Stops one row short of the picture's nine, which leaves the bottom row transparent.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) {
        picture.setPixelColor(x, y, QColor(10 * x, 20 * y, 7));
      }
    }
    const Colour picked = colourchoice::pickAt(picture, pixel);
    QCOMPARE(picked, colour);
    if (picked) {
      QCOMPARE(picked->alpha(), 255);
    }
  }

  void recentColoursMoveToTheFront_data() {
    const QColor a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), d(10, 11, 12), e(13, 14, 15);
    // Must equal the first colour of the fixed list in the test below, or the row about the row's
    // own colour tests nothing.
    const QColor fixed(0xf5, 0x22, 0x2d);
    QTest::addColumn<Colours>("recent");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<Colours>("after");
    QTest::newRow("the first") << Colours() << a << Colours{a};
    QTest::newRow("a new one goes first") << Colours{a, b} << c << Colours{c, a, b};
    QTest::newRow("one kept moves first, once") << Colours{a, b, c} << c << Colours{c, a, b};
    QTest::newRow("the newest again") << Colours{a, b} << a << Colours{a, b};
    QTest::newRow("the oldest goes past the limit")
        << Colours{a, b, c, d} << e << Colours{e, a, b, c};
    // The kept colour is taken out before the list is cut to four, so nothing else falls off the
    // end.
    QTest::newRow("one kept, at the limit") << Colours{a, b, c, d} << d << Colours{d, a, b, c};
    QTest::newRow("a colour of the row's own") << Colours{a, b} << fixed << Colours{a, b};
    // An invalid QColor leaves the list as it is.
    QTest::newRow("no colour") << Colours{a} << QColor() << Colours{a};
    // A list read from an older or hand-written file that is too long is cut on the next choice.
    QTest::newRow("too long before")
        << Colours{a, b, c, d, e} << QColor(99, 99, 99) << Colours{QColor(99, 99, 99), a, b, c};
  }

  void recentColoursMoveToTheFront() {
    QFETCH(Colours, recent);
    QFETCH(QColor, chosen);
    QFETCH(Colours, after);
    // The rows are written for a limit of four; a changed limit fails here first and not as a
    // puzzling list.
    QCOMPARE(colourchoice::kRecentLimit, 4);
    const Colours fixed{QColor(0xf5, 0x22, 0x2d), QColor(0, 0, 0)};
    QCOMPARE(colourchoice::recentAfter(recent, chosen, fixed), after);
  }

  void theChooserGoesBesideTheToolbar_data() {
    QTest::addColumn<QRect>("toolbar");
    QTest::addColumn<QRect>("row");
    QTest::addColumn<QRect>("place");
    // The screen's area is 0,0 800x600 and the chooser 200x60.
    QTest::newRow("below, right-aligned with the row")
        << QRect(300, 200, 400, 80) << QRect(310, 240, 300, 30) << QRect(410, 280, 200, 60);
    // The toolbar ends at 460 + 80 = 540, and 540 + 60 is exactly the area's 600.
    QTest::newRow("just fits below")
        << QRect(300, 460, 400, 80) << QRect(310, 500, 300, 30) << QRect(410, 540, 200, 60);
    // Ten pixels lower the chooser would end at 610, so it goes to 470 - 60 = 410.
    QTest::newRow("above when below has no room")
        << QRect(300, 470, 400, 80) << QRect(310, 510, 300, 30) << QRect(410, 410, 200, 60);
    QTest::newRow("a row narrower than the chooser")
        << QRect(400, 100, 150, 80) << QRect(410, 140, 100, 30) << QRect(310, 180, 200, 60);
    // The row's right edge is 120, and 120 - 200 would be -80, so the left is held at 0.
    QTest::newRow("kept inside on the left")
        << QRect(0, 100, 150, 80) << QRect(10, 140, 110, 30) << QRect(0, 180, 200, 60);
    QTest::newRow("kept inside on the right")
        << QRect(650, 100, 400, 80) << QRect(660, 140, 300, 30) << QRect(600, 180, 200, 60);
    // Below would end at 640 and above would start at -50; the bottom is held at 600, which gives
    // 540.
    QTest::newRow("no room either way: within the area, over the toolbar")
        << QRect(300, 10, 400, 570) << QRect(310, 50, 300, 30) << QRect(410, 540, 200, 60);
  }

  void theChooserGoesBesideTheToolbar() {
    QFETCH(QRect, toolbar);
    QFETCH(QRect, row);
    QFETCH(QRect, place);
    QCOMPARE(colourchoice::chooserPlace(toolbar, row, QRect(0, 0, 800, 600), QSize(200, 60)),
             place);
  }
};

// Needs no GUI application: QImage, QColor and QRect work as plain values without one.
QTEST_GUILESS_MAIN(ColourChoiceTest)
#include "colourchoice_test.moc"
