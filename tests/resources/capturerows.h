/*
 * Holds the texts that a run of neighbouring entries in the translation table must have, as fixed
 * expectations for the resource tests. One shared list is built on first use and handed out by
 * reference. The tests compare it with the parsed table row by row, and with the lookups of
 * compkit in both languages. The first key locates the run in the table, so rows must stay in
 * table order without gaps. The tests read the strings as UTF-8.
 */
#ifndef TESTS_RESOURCES_CAPTUREROWS_H
#define TESTS_RESOURCES_CAPTUREROWS_H

#include <QString>

#include <vector>

// The capture editor's and the pinned-image window's rows of the translation table, in order.
struct CaptureRow {
  // Must occur exactly once in the whole table, which the tests check for each row.
  const char* key;
  const char* english;
  const char* chinese;
};

inline const std::vector<CaptureRow>& captureRows() {
  // A change to the shipped texts has to be repeated here character by character. Even the space
  // that ends the last Chinese text is part of the expected value.
  static const std::vector<CaptureRow> rows = {
      {"TRANS_SCREEN_SHOTCUT", "屏幕截图", "屏幕截图"},
      {"TRANS_SCREENSHOT_RECT_AND_OVAL", "Rectangle/Oval", "矩形/椭圆"},
      {"TRANS_SCREENSHOT_RECT", "Rectangle", "矩形"},
      {"TRANS_SCREENSHOT_OVAL", "Oval", "椭圆"},
      {"TRANS_SCREENSHOT_ARROW", "Arrow", "箭头"},
      {"TRANS_SCREENSHOT_BRUSH", "Brush", "画笔"},
      {"TRANS_SCREENSHOT_MOSAIC", "Mosaic", "马赛克"},
      {"TRANS_SCREENSHOT_TEXT", "Text", "文字"},
      {"TRANS_SCREENSHOT_UNDO", "Undo(Ctrl+Z)", "撤销(Ctrl+Z)"},
      {"TRANS_SCREENSHOT_REDO", "Redo(Ctrl+Shift+Z)", "重做(Ctrl+Shift+Z)"},
      {"TRANS_SCREENSHOT_PIN", "Pin to screen(Ctrl+T)", "钉至屏幕(Ctrl+T)"},
      {"TRANS_SCREENSHOT_SAVE", "Save", "另存为"},
      {"TRANS_SCREENSHOT_CANCEL", "Quit(Esc)", "取消(Esc)"},
      {"TRANS_SCREENSHOT_DONE", "Done(Enter)", "完成(Enter)"},
      {"TRANS_SCREENSHOT_TOOL_SIZE", "%1px(Roller)", "%1px(滚轮)"},
      {"TRANS_SCREENSHOT_TEXT_SIZE", "Font scale(Roller)", "文字大小（滚轮）"},
      {"TRANS_SCREENSHOT_WHEELGUID_FIRST", "Use the scroll wheel~", "快来试试鼠标滚轮～"},
      {"TRANS_SCREENSHOT_WHEELGUID_SECOND",
       "Use your mouse scroll wheel to adjust line thickness and font sizes",
       "编辑过程中，可以通过鼠标滚轮快速调整画笔粗细或文字大小"},
      {"TRANS_SCREENSHOT_WHEELGUID_SURE", "Got it", "我知道了"},
      {"TRANS_PINFORM_ZOOM", "Zoom", "缩放"},
      {"TRANS_PINFORM_OPACITY", "Opacity", "不透明度"},
      {"TRANS_PINFORM_SAVE_AS", "Save as", "另存为"},
      {"TRANS_PINFORM_CLOSE", "Close", "关闭"},
      {"TRANS_PINFORM_ALL_CLOSE", "Close all", "全部关闭"},
      {"TRANS_PINFORM_ZOOM_TIP", "Scroll to adjust zoom", "滚轮可调整缩放大小"},
      {"TRANS_PINFORM_OPACITY_TIP", "Ctrl+scroll to adjust opacity", "Ctrl+滚轮可调整透明度"},
      {"TRANS_PINFORM_CLOSE_FORM_TIP", "Double click to close pinned image", "双击可以关闭图片"},
      {"TRANS_PINFORM_GUIDE_TIP_CONTENT",
       "You can now open multiple images and pin them to your screen~",
       "可以将多张图片钉到屏幕上同时查看啦~"},
      {"TRANS_PINFORM_GUIDE_TIP_CAPTURE_CONTENT",
       "You can now pin screenshots to your screen, use hotkey Ctrl+T",
       "现在支持将截图贴到屏幕上了~快捷键（Ctrl+T） "},
  };
  return rows;
}

#endif  // TESTS_RESOURCES_CAPTUREROWS_H
