/*
 * Hosts one page inside the fuzzer process: the constructor creates the browser before Reload
 * navigates it, and keeps the script so that each Reload can run it again.
 */
#include "render_page.h"

#include <cstdlib>
#include <utility>

#include "render/client_app.h"

namespace render_fuzz {

// Unlike assert, this still aborts in builds with NDEBUG defined.
void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

RenderPage::RenderPage(std::string page_script)
    : page_script_(std::move(page_script)), renderer_(new omek_cef::ClientApp()) {
  Check(renderer_.ok());
  Check(renderer_.CreateBrowser(kBrowser, kMainFrame));
  Reload();
}

void RenderPage::Reload() {
  zefo_cef::ScriptResult result;
  Check(renderer_.Navigate(kBrowser, kMainFrame, "https://page/", page_script_, &result));
  Check(result.ok);
}

std::string RenderPage::Eval(const std::string& code) {
  zefo_cef::ScriptResult result;
  Check(renderer_.Eval(kBrowser, kMainFrame, code, &result));
  Check(result.ok);
  return result.value;
}

}  // namespace render_fuzz
