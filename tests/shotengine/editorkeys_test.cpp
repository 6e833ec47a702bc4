// The capture editor's key table as data: which row a key pressed in a given state meets first,
// so the rows' order gives the keys' precedence (a chosen mark's keys before the region's and
// the long capture's, Esc letting go of a mark before it cancels, Enter at the pointer before
// Done).
#include <QtTest>

#include <optional>

#include "editor/editorkeys.h"

namespace editorkeys = shotengine::editorkeys;
using editorkeys::Action;
using shotengine::ToolKind;

// Looks up key presses in the editor's key table and compares the action found with the one
// expected, without a window or an event. Small builders make the editor states by value, and
// named constants hold the common ones. The data function pairs key, modifiers and state with an
// expected action, and the test function runs once per pair against the whole table, so a pair
// fails when another row catches the key first. A separate loop checks which tool a letter key
// brings. The states and optional actions travel through Qt Test's columns, which is why they are
// declared as metatypes here.
Q_DECLARE_METATYPE(editorkeys::State)
Q_DECLARE_METATYPE(std::optional<Action>)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

using Expected = std::optional<Action>;

// Sets the three facts most rows differ in and leaves the other fields at State's defaults; the
// builders below switch those on one at a time.
editorkeys::State state(bool markChosen, bool selected, bool tall = false) {
  editorkeys::State state;
  state.markChosen = markChosen;
  state.selected = selected;
  state.tall = tall;
  return state;
}

// `base` with a tool in hand, or a text being typed.
editorkeys::State withTool(editorkeys::State base) {
  // `base` is a copy, so deriving a state from a shared constant such as kRegion leaves that
  // constant as it was.
  base.toolInHand = true;
  return base;
}

// Typing also means a tool in hand and nothing selected. typing(kRegion) thus has typing and
// toolInHand true and selected false, so a row built on it also proves that ending the text comes
// before putting the tool down.
editorkeys::State typing(editorkeys::State base) {
  base.typing = true;
  base.selected = false;
  return withTool(base);
}

// A region without a chosen mark, waiting.
const editorkeys::State kRegion = state(false, true);
// Differs from kDragged only in `selected`. That one flag decides whether Esc lets go of the mark
// or cancels, and whether a plain arrow moves the mark or the region.
const editorkeys::State kChosen = state(true, true);
// A chosen mark being dragged.
const editorkeys::State kDragged = state(true, false);
// The three tall states mirror the three above with `tall` set, so the same key can be compared on
// the frozen desktop and on a long capture.
const editorkeys::State kTall = state(false, true, true);
const editorkeys::State kTallChosen = state(true, true, true);
const editorkeys::State kTallDragged = state(true, false, true);

editorkeys::State withPanel(editorkeys::State state) {
  state.panelOpen = true;
  return state;
}

// Starts from a default State instead of kRegion, so neither a chosen mark nor a selection is set
// here.
editorkeys::State magnifier() {
  editorkeys::State state;
  state.magnifier = true;
  return state;
}

// Builds on magnifier(), so both flags are true: the pointer's rows are tested while the magnifier
// shows too.
editorkeys::State atPointer() {
  editorkeys::State state = magnifier();
  state.atPointer = true;
  return state;
}

}  // namespace

class EditorKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds this by its name, the test's name plus "_data", and calls it before precedence()
  // to fill the table.
  void precedence_data();
  void precedence();
  void toolKeys();
};

void EditorKeysTest::precedence_data() {
  // Values must be streamed in the order of these columns and with exactly these types. Hence the
  // int(...) around each key, and Qt::KeyboardModifiers(...) around a single modifier flag further
  // down.
  QTest::addColumn<int>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<editorkeys::State>("state");
  QTest::addColumn<Expected>("action");

  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
  // Empty means that no row matches at all. This differs from Action::Ignore, where a row does
  // match and its action is to ignore the key.
  const Expected nothing;

  QTest::newRow("Esc closes a feature's panel before it cancels")
      << int(Qt::Key_Escape) << none << withPanel(kRegion) << Expected(Action::ClosePanel);
  QTest::newRow("Esc closes a feature's panel before it lets go of a chosen mark")
      << int(Qt::Key_Escape) << shift << withPanel(kChosen) << Expected(Action::ClosePanel);
  // The panel claims Esc only: the same state gives ClosePanel for Esc and RemoveMark for Delete.
  QTest::newRow("an open panel leaves the other keys alone")
      << int(Qt::Key_Delete) << none << withPanel(kChosen) << Expected(Action::RemoveMark);
  QTest::newRow("Esc ends the text before anything")
      << int(Qt::Key_Escape) << none << typing(kRegion) << Expected(Action::EndText);
  QTest::newRow("Esc ends the text before a long capture's keys")
      << int(Qt::Key_Escape) << none << typing(kTall) << Expected(Action::EndText);
  // Mark and tool both apply here and the mark wins. With the next row and the plain cancel
  // further down, Esc goes through mark, tool, then cancel, one step per press.
  QTest::newRow("Esc lets go of a chosen mark before it puts the tool down")
      << int(Qt::Key_Escape) << none << withTool(kChosen) << Expected(Action::LetGoOfMark);
  QTest::newRow("Esc puts the tool down before it cancels")
      << int(Qt::Key_Escape) << none << withTool(kRegion) << Expected(Action::PutToolDown);
  QTest::newRow("Esc with a modifier puts the tool down")
      << int(Qt::Key_Escape) << shift << withTool(kRegion) << Expected(Action::PutToolDown);
  // Neither a chosen mark nor a selection is set, so putting the tool down must depend on the tool
  // alone.
  QTest::newRow("Esc puts the tool down while a mark is drawn")
      << int(Qt::Key_Escape) << none << withTool(state(false, false))
      << Expected(Action::PutToolDown);
  QTest::newRow("Esc puts the tool down on a long capture")
      << int(Qt::Key_Escape) << none << withTool(kTall) << Expected(Action::PutToolDown);
  QTest::newRow("an arrow with a tool in hand still moves the region")
      << int(Qt::Key_Right) << none << withTool(kRegion) << Expected(Action::MoveRegion);
  QTest::newRow("Delete with a tool in hand removes the chosen mark")
      << int(Qt::Key_Delete) << none << withTool(kChosen) << Expected(Action::RemoveMark);
  QTest::newRow("Esc lets go of a chosen mark before it cancels")
      << int(Qt::Key_Escape) << none << kChosen << Expected(Action::LetGoOfMark);
  QTest::newRow("Esc with any modifier lets go of a chosen mark")
      << int(Qt::Key_Escape) << ctrl << kChosen << Expected(Action::LetGoOfMark);
  // A mark is chosen but `selected` is false, so the row that lets go of it is passed over and Esc
  // reaches Cancel.
  QTest::newRow("Esc cancels while a mark is dragged")
      << int(Qt::Key_Escape) << none << kDragged << Expected(Action::Cancel);
  QTest::newRow("Esc cancels without a chosen mark")
      << int(Qt::Key_Escape) << none << kRegion << Expected(Action::Cancel);
  QTest::newRow("Esc cancels before the colour picker's keys")
      << int(Qt::Key_Escape) << none << magnifier() << Expected(Action::Cancel);
  QTest::newRow("Esc lets go of a chosen mark on a long capture")
      << int(Qt::Key_Escape) << none << kTallChosen << Expected(Action::LetGoOfMark);
  QTest::newRow("Delete removes the chosen mark")
      << int(Qt::Key_Delete) << none << kChosen << Expected(Action::RemoveMark);
  QTest::newRow("Backspace removes the chosen mark")
      << int(Qt::Key_Backspace) << shift << kChosen << Expected(Action::RemoveMark);
  QTest::newRow("Delete does nothing without a chosen mark")
      << int(Qt::Key_Delete) << none << kRegion << nothing;
  QTest::newRow("an arrow moves the chosen mark before the region")
      << int(Qt::Key_Right) << none << kChosen << Expected(Action::MoveMark);
  QTest::newRow("an arrow moves the region without a chosen mark")
      << int(Qt::Key_Right) << none << kRegion << Expected(Action::MoveRegion);
  QTest::newRow("an arrow moves the region while a mark is dragged")
      << int(Qt::Key_Left) << none << kDragged << Expected(Action::MoveRegion);
  // Shift takes the arrow away from the mark: kChosen gives MoveMark for a plain arrow and
  // ResizeRegion with Shift.
  QTest::newRow("Shift and an arrow resize the region with a chosen mark")
      << int(Qt::Key_Down) << shift << kChosen << Expected(Action::ResizeRegion);
  QTest::newRow("Control and an arrow do nothing")
      << int(Qt::Key_Right) << ctrl << kRegion << nothing;
  QTest::newRow("Up moves the chosen mark before a long capture scrolls")
      << int(Qt::Key_Up) << none << kTallChosen << Expected(Action::MoveMark);
  QTest::newRow("Up scrolls a long capture")
      << int(Qt::Key_Up) << none << kTall << Expected(Action::ScrollTall);
  // Scrolling needs `selected` as well as `tall`. During a drag it is false, so Up passes both the
  // mark's row and the scrolling row and ends at MoveRegion.
  QTest::newRow("Up on a long capture while a mark is dragged goes to the region")
      << int(Qt::Key_Up) << none << kTallDragged << Expected(Action::MoveRegion);
  QTest::newRow("Left does nothing on a long capture")
      << int(Qt::Key_Left) << none << kTall << Expected(Action::Ignore);
  // On the frozen desktop Shift and an arrow would resize the region; here a row of the long
  // capture catches them first and ignores them, even with a mark chosen.
  QTest::newRow("Shift and an arrow do nothing on a long capture")
      << int(Qt::Key_Up) << shift << kTallChosen << Expected(Action::Ignore);
  QTest::newRow("Page Down scrolls a long capture with a chosen mark")
      << int(Qt::Key_PageDown) << none << kTallChosen << Expected(Action::ScrollTall);
  QTest::newRow("Home scrolls a long capture")
      << int(Qt::Key_Home) << none << kTall << Expected(Action::ScrollTall);
  QTest::newRow("Page Down does nothing on the frozen desktop")
      << int(Qt::Key_PageDown) << none << kRegion << nothing;
  QTest::newRow("Ctrl+C copies the capture")
      << int(Qt::Key_C) << ctrl << kRegion << Expected(Action::Copy);
  // Control and C fit both Copy and CopyColour, so this fails if the capture's row comes before
  // the magnifier's.
  QTest::newRow("Ctrl+C copies the magnified colour while the magnifier shows")
      << int(Qt::Key_C) << ctrl << magnifier() << Expected(Action::CopyColour);
  QTest::newRow("C alone does not copy the capture")
      << int(Qt::Key_C) << none << kRegion << nothing;
  QTest::newRow("C copies the magnified colour")
      << int(Qt::Key_C) << none << magnifier() << Expected(Action::CopyColour);
  QTest::newRow("C with Control copies the magnified colour")
      << int(Qt::Key_C) << ctrl << magnifier() << Expected(Action::CopyColour);
  QTest::newRow("C does nothing without the magnifier")
      << int(Qt::Key_C) << none << kRegion << nothing;
  // The key pressed is Shift itself, looked up with Shift among the modifiers, so the row has to
  // accept that modifier.
  QTest::newRow("Shift switches the colour's format")
      << int(Qt::Key_Shift) << shift << magnifier() << Expected(Action::SwitchColourFormat);
  QTest::newRow("Enter acts at the pointer before it finishes")
      << int(Qt::Key_Enter) << none << atPointer() << Expected(Action::ClickAtPointer);
  QTest::newRow("Return acts at the pointer before it finishes")
      << int(Qt::Key_Return) << shift << atPointer() << Expected(Action::ClickAtPointer);
  QTest::newRow("Return finishes with a region")
      << int(Qt::Key_Return) << none << kChosen << Expected(Action::Finish);
  // Keys on the keypad carry KeypadModifier, so a row that wants no modifiers must still match
  // when this one is set.
  QTest::newRow("the keypad's Enter finishes")
      << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << kRegion
      << Expected(Action::Finish);
  QTest::newRow("an arrow moves the pointer before a region exists")
      << int(Qt::Key_Up) << none << atPointer() << Expected(Action::MovePointer);
  // The same keys with Shift resize a region once there is one; at the pointer both forms move it.
  QTest::newRow("Shift and an arrow move the pointer before a region exists")
      << int(Qt::Key_Up) << shift << atPointer() << Expected(Action::MovePointer);
  QTest::newRow("the keypad's arrow moves the region")
      << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::KeypadModifier) << kRegion
      << Expected(Action::MoveRegion);
  QTest::newRow("Control Z undoes") << int(Qt::Key_Z) << ctrl << kChosen << Expected(Action::Undo);
  QTest::newRow("Control Shift Z redoes")
      << int(Qt::Key_Z) << ctrlShift << kRegion << Expected(Action::Redo);
  QTest::newRow("Control S saves") << int(Qt::Key_S) << ctrl << kRegion << Expected(Action::Save);
  // An extra Shift is not overlooked: Control S saves, but Control Shift S must not fall back to
  // it.
  QTest::newRow("Control Shift S does nothing")
      << int(Qt::Key_S) << ctrlShift << kRegion << nothing;
  // Control decides between two meanings of T: with it the capture is pinned, without it the text
  // tool is chosen.
  QTest::newRow("Control T pins") << int(Qt::Key_T) << ctrl << kRegion << Expected(Action::Pin);
  QTest::newRow("Z alone does nothing") << int(Qt::Key_Z) << none << kRegion << nothing;
  QTest::newRow("X reads the text")
      << int(Qt::Key_X) << none << kRegion << Expected(Action::ToText);
  QTest::newRow("Shift X does nothing") << int(Qt::Key_X) << shift << kRegion << nothing;
  QTest::newRow("D redacts the region")
      << int(Qt::Key_D) << none << kRegion << Expected(Action::Redact);
  QTest::newRow("D with a mark chosen redacts too")
      << int(Qt::Key_D) << none << kChosen << Expected(Action::Redact);
  QTest::newRow("Control D does nothing") << int(Qt::Key_D) << ctrl << kRegion << nothing;
  QTest::newRow("L starts a long capture")
      << int(Qt::Key_L) << none << kRegion << Expected(Action::LongCapture);
  QTest::newRow("comma takes an older region")
      << int(Qt::Key_Comma) << none << kRegion << Expected(Action::OlderRegion);
  QTest::newRow("period takes a newer region")
      << int(Qt::Key_Period) << none << kRegion << Expected(Action::NewerRegion);
  QTest::newRow("T takes the text tool")
      << int(Qt::Key_T) << none << kRegion << Expected(Action::ChooseTool);
  QTest::newRow("Alt R does nothing")
      << int(Qt::Key_R) << Qt::KeyboardModifiers(Qt::AltModifier) << kRegion << nothing;
}

void EditorKeysTest::precedence() {
  QFETCH(int, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(editorkeys::State, state);
  QFETCH(Expected, action);

  // The whole table is searched, not a single row, so the result depends on the rows' order.
  const std::optional<editorkeys::Row> row =
      editorkeys::match(editorkeys::rows(), key, modifiers, state);
  // QCOMPARE leaves the function on failure. Past this line both optionals are filled or both are
  // empty, so checking `row` alone is enough before reading `*action`.
  QCOMPARE(row.has_value(), action.has_value());
  if (row) {
    QCOMPARE(int(row->action), int(*action));
  }
}

void EditorKeysTest::toolKeys() {
  // precedence() compares actions only, and these keys all share ChooseTool, so the tool that each
  // row carries is checked here.
  const struct {
    int key;
    ToolKind tool;
  } keys[] = {
      {Qt::Key_R, ToolKind::Rectangle},   {Qt::Key_O, ToolKind::Oval},
      {Qt::Key_A, ToolKind::Arrow},       {Qt::Key_I, ToolKind::Line},
      {Qt::Key_P, ToolKind::Brush},       {Qt::Key_M, ToolKind::Mosaic},
      {Qt::Key_T, ToolKind::Text},        {Qt::Key_N, ToolKind::Step},
      {Qt::Key_H, ToolKind::Highlighter},
  };
  for (const auto& entry : keys) {
    // A tool in hand and a chosen mark are both set, which shows that neither keeps a letter from
    // switching tools.
    const std::optional<editorkeys::Row> row =
        editorkeys::match(editorkeys::rows(), entry.key, Qt::NoModifier, withTool(kChosen));
    // Returns at the first key without a row, before `row` is read below.
    QVERIFY(row);
    QCOMPARE(int(row->action), int(Action::ChooseTool));
    QCOMPARE(int(row->tool), int(entry.tool));
  }
}

// Matching needs no window, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(EditorKeysTest)
#include "editorkeys_test.moc"
