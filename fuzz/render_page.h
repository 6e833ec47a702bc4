// A page in render's in-process renderer (ClientApp, the bridge extension, one browser with its
// main frame), shared by the render fuzzers. Any failure of the harness itself aborts, so that
// libFuzzer reports it.
#ifndef FUZZ_RENDER_PAGE_H_
#define FUZZ_RENDER_PAGE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "include/zefo_cef/in_process.h"

namespace render_fuzz {

constexpr int kBrowser = 1;
constexpr int64_t kMainFrame = 10;

// Aborts when |condition| is false.
void Check(bool condition);

class RenderPage {
 public:
  // Starts a fresh renderer and loads |page_script| into the main frame.
  explicit RenderPage(std::string page_script);

  // Loads the page again: a new V8 context, the old one released.
  void Reload();
  // The JSON form of what |code| evaluates to; |code| must not throw.
  std::string Eval(const std::string& code);
  zefo_cef::InProcessRenderer& renderer() { return renderer_; }

 private:
  std::string page_script_;
  zefo_cef::InProcessRenderer renderer_;
};

}  // namespace render_fuzz

#endif  // FUZZ_RENDER_PAGE_H_
