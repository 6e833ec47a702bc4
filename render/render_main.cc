// Copyright (c) Zefo. All rights reserved.

// Entry of the sub-process executable: hands control to CEF at once with one ClientApp and
// returns CEF's exit code (-1 when started without a sub-process type, 0 when the CEF runtime was
// built for another API version).

#include <clocale>

#include "include/cef_app.h"
#include "render/client_app.h"

#if defined(_WIN32)
#include <locale.h>
#include <windows.h>
#endif

namespace {

int RunSubProcess(const CefMainArgs& main_args) {
  CefRefPtr<omek_cef::ClientApp> app = new omek_cef::ClientApp();
  return CefExecuteProcess(main_args, app, nullptr);
}

}  // namespace

#if defined(_WIN32)

int APIENTRY wWinMain(HINSTANCE /* instance */,
                      HINSTANCE /* previous_instance */,
                      LPWSTR /* command_line */,
                      int /* show_command */) {
  _wsetlocale(LC_ALL, L"chs");
  return RunSubProcess(CefMainArgs(GetModuleHandleW(nullptr)));
}

#else

int main(int argc, char* argv[]) {
  // The user's locale is the nearest counterpart of the "chs" locale set on Windows.
  std::setlocale(LC_ALL, "");
  return RunSubProcess(CefMainArgs(argc, argv));
}

#endif
