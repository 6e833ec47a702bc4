// The test application's process entry, as a CEF sub-process program has it.
#include "include/cef_app.h"
#include "test_app.h"

int main(int argc, char* argv[]) {
  CefMainArgs main_args(argc, argv);
  CefRefPtr<zefo_test::TestApp> app(new zefo_test::TestApp());
  return CefExecuteProcess(main_args, app, nullptr);
}
