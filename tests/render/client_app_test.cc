// Copyright (c) Zefo. All rights reserved.

// ClientApp in the runtime's in-process mode: reference counting, the render-process side, and
// the bridge objects its WebKit initialisation gives every page.

#include <fstream>
#include <sstream>
#include <string>

#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "include/cef_v8.h"
#include "include/zefo_cef/in_process.h"
#include "render/client_app.h"
#include "render/extension_script.h"
#include "tests/render/test_values.h"

namespace render_test {
namespace {

using omek_cef::ClientApp;
using testing::ElementsAre;

// CefRefPtr holds one reference of its own, so a fresh object starts at one. The other counts here
// follow from adding and dropping references on that same object.
TEST(ClientAppTest, OneCountServesEveryInterface) {
  CefRefPtr<ClientApp> app = new ClientApp();
  EXPECT_TRUE(app->HasOneRef());
  {
    // The handler is the same object seen through another interface, so holding it raises the
    // shared count to two. It drops back to one when this scope ends.
    CefRefPtr<CefRenderProcessHandler> handler = app->GetRenderProcessHandler();
    EXPECT_EQ(static_cast<CefRenderProcessHandler*>(app.get()), handler.get());
    EXPECT_FALSE(app->HasOneRef());
  }
  EXPECT_TRUE(app->HasOneRef());
  // One manual reference takes the count from one to two. Release must then return false, because
  // the object lives on, and the two calls must balance or the app pointer would not free it.
  app->AddRef();
  EXPECT_FALSE(app->Release());
  EXPECT_TRUE(app->HasAtLeastOneRef());
}

TEST(ClientAppTest, PagesGetTheBridgeObjectsButNotTheNativeFunctions) {
  zefo_cef::InProcessRenderer renderer(new ClientApp());
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  ASSERT_TRUE(renderer.CreateBrowser(1, 10)) << renderer.error();
  zefo_cef::ScriptResult result;
  // typeof on an undeclared name yields "undefined" instead of throwing, so the last two entries
  // can probe for globals.
  ASSERT_TRUE(renderer.Eval(1, 10,
                            "[typeof OmekCefWebInstance.CallWinZefoFunc,"
                            " typeof OmekCefWebInstance.register,"
                            " typeof WebViewJavascriptBridge.callHandler,"
                            " typeof WebViewJavascriptBridge.registerHandler,"
                            " typeof call, typeof register]",
                            &result))
      << renderer.error();
  ASSERT_TRUE(result.ok) << result.exception;
  EXPECT_EQ(R"(["function","function","function","function","undefined","undefined"])",
            result.value);
}

// A page function that removes a frame, as the page's handler of a call removes the calling
// iframe: the iframe's script goes on running in a context that no longer has a browser.
class FrameRemover : public CefV8Handler {
 public:
  FrameRemover(zefo_cef::InProcessRenderer* renderer, int browser, int64_t frame)
      : renderer_(renderer), browser_(browser), frame_(frame) {}

  bool Execute(const CefString& /* name */,
               CefRefPtr<CefV8Value> /* object */,
               const CefV8ValueList& /* arguments */,
               CefRefPtr<CefV8Value>& /* retval */,
               CefString& /* exception */) override {
    removed_ = renderer_->RemoveFrame(browser_, frame_);
    return false;
  }

  bool removed() const { return removed_; }

 private:
  zefo_cef::InProcessRenderer* renderer_;
  int browser_;
  int64_t frame_;
  bool removed_ = false;
  IMPLEMENT_REFCOUNTING(FrameRemover);
};

TEST(ClientAppTest, CallsFromAFrameRemovedWhileItsScriptRunsAreRefused) {
  constexpr int kBrowser = 1;
  constexpr int64_t kMainFrame = 10;
  constexpr int64_t kChildFrame = 11;
  zefo_cef::InProcessRenderer renderer(new ClientApp());
  ASSERT_TRUE(renderer.ok()) << renderer.error();
  ASSERT_TRUE(renderer.CreateBrowser(kBrowser, kMainFrame)) << renderer.error();
  ASSERT_TRUE(renderer.CreateFrame(kBrowser, kChildFrame, kMainFrame)) << renderer.error();
  ASSERT_TRUE(renderer.Navigate(kBrowser, kChildFrame, "https://child/", "var cb = function() {};"))
      << renderer.error();

  CefRefPtr<FrameRemover> remover = new FrameRemover(&renderer, kBrowser, kChildFrame);
  CefRefPtr<CefV8Context> child = renderer.GetFrame(kBrowser, kChildFrame)->GetV8Context();
  ASSERT_TRUE(child->Enter());
  child->GetGlobal()->SetValue("removeThisFrame",
                               CefV8Value::CreateFunction("removeThisFrame", remover),
                               V8_PROPERTY_ATTRIBUTE_NONE);
  child->Exit();

  // The first call leaves; the handler takes the iframe away; the script calls on.
  testing::internal::CaptureStdout();
  zefo_cef::ScriptResult result;
  ASSERT_TRUE(renderer.Eval(kBrowser, kChildFrame,
                            "WebViewJavascriptBridge.callHandler('first', {}, cb);"
                            "removeThisFrame();"
                            "[typeof WebViewJavascriptBridge.callHandler('again', {}, cb),"
                            " typeof OmekCefWebInstance.CallWinZefoFunc('more', cb),"
                            " typeof WebViewJavascriptBridge.registerHandler('late', cb, cb)]",
                            &result))
      << renderer.error();
  EXPECT_EQ("Failed to call function\nFailed to call function\n",
            testing::internal::GetCapturedStdout());
  ASSERT_TRUE(remover->removed()) << renderer.error();
  ASSERT_TRUE(result.ok) << result.exception;
  EXPECT_EQ(R"(["undefined","undefined","undefined"])", result.value);
  EXPECT_THAT(Describe(renderer.TakeMessages()), ElementsAre(R"(JsCallback["first","{}",0]@1:10)"));

  // Nothing was recorded for the refused calls: the ids go on where the first call left them.
  ASSERT_TRUE(renderer.Eval(kBrowser, kMainFrame,
                            "var cb = function() {};"
                            "WebViewJavascriptBridge.callHandler('next', {}, cb);"
                            "WebViewJavascriptBridge.registerHandler('fn', cb, cb);",
                            &result))
      << renderer.error();
  ASSERT_TRUE(result.ok) << result.exception;
  EXPECT_THAT(Describe(renderer.TakeMessages()),
              ElementsAre(R"(JsCallback["next","{}",1]@1:10)",
                          R"(ExecuteJsRegisterToNative["fn",0,2]@1:10)"));
}

TEST(ExtensionScriptTest, IsRegisteredExactlyAsWritten) {
  // Binary mode keeps line endings as stored, since the comparison is byte for byte.
  std::ifstream golden(RENDER_TEST_DATA_DIR "/extension_script.js", std::ios::binary);
  ASSERT_TRUE(golden.is_open());
  std::ostringstream text;
  text << golden.rdbuf();
  EXPECT_EQ(text.str(), omek_cef::kExtensionScript);
  EXPECT_STREQ("v8/extern", omek_cef::kExtensionName);
}

}  // namespace
}  // namespace render_test
