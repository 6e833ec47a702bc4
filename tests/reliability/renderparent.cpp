// A browser process that starts render, gives it a page with a pending callback and a registered
// function, prints the renderer's process id and then waits to be killed.
#include <unistd.h>

#include <iostream>

#include "zefo_cef_host/renderer_host.h"

int main() {
  zefo_cef_host::RendererHost host;
  if (!host.Launch(RENDER_EXECUTABLE) || !host.CreateBrowser(1, 10) ||
      !host.Navigate(1, 10, "https://page/",
                     "WebViewJavascriptBridge.callHandler('f', {}, function() {});"
                     "OmekCefWebInstance.register('g', function() {});")) {
    std::cerr << host.error() << std::endl;
    return 1;
  }
  std::cout << host.pid() << std::endl;
  for (;;)
    pause();
}
