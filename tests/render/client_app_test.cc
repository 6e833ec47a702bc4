// Copyright (c) Zefo. All rights reserved.

// ClientApp in the runtime's in-process mode: reference counting, the render-process side, and
// the bridge objects its WebKit initialisation gives every page.

#include <fstream>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "include/zefo_cef/in_process.h"
#include "render/client_app.h"
#include "render/extension_script.h"

namespace render_test {
namespace {

using omek_cef::ClientApp;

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
