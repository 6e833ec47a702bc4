// The bridge's native functions with arbitrary JavaScript values: each input is a page call of one
// of the four bridge methods with up to four generated values (every JavaScript type: numbers at
// the edges, strings with lone surrogates, huge strings, functions of every kind, proxies, cyclic
// objects, toJSON and getters that throw, symbols, BigInts, deep nesting), then a direct call of
// CefJSHandler::Execute under an arbitrary name with such values. Besides the sanitizers it checks
// that a call sends one message with the next id when the argument rules accept it, and that a
// rejected call sends nothing and uses no id.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "render/cef_js_bridge.h"
#include "render/cef_js_handler.h"
#include "render_page.h"

namespace {

using omek_cef::CefJsBridge;
using omek_cef::CefJSHandler;
using render_fuzz::Check;
using render_fuzz::RenderPage;

constexpr int kMaxDepth = 3;
constexpr int kMaxNesting = 2000;
constexpr int kRunsPerRenderer = 1000;

// accepts() tells from the values alone whether the bridge script hands the call on to the
// native function and the native function takes it. JSON.stringify runs twice on the same value
// (here and in the method); no generated value changes between the two.
const char kPageScript[] = R"(
function nest(depth, leaf, asObject) {
  var v = leaf;
  for (var i = 0; i < depth; i++) v = asObject ? {k: v} : [v];
  return v;
}
function cyclic() { var o = {}; o.self = o; return o; }
function json(v) { try { return JSON.stringify(v); } catch (e) { return undefined; } }
function isCall(method) { return method === 'CallWinZefoFunc' || method === 'callHandler'; }
function accepts(method, a) {
  if (typeof a[0] !== 'string') return false;
  if (isCall(method)) return typeof a[1] === 'function' || typeof json(a[1]) === 'string';
  return typeof a[1] === 'function';
}
function run(method, a) {
  var target = method === 'callHandler' || method === 'registerHandler' ? WebViewJavascriptBridge
                                                                       : OmekCefWebInstance;
  var accepted = accepts(method, a);
  try { target[method](...a); } catch (e) {}
  return accepted;
}
)";

const char* const kMethods[] = {"CallWinZefoFunc", "callHandler", "register", "registerHandler"};
const char* const kNativeNames[] = {"call", "register", "Call", "call ", ""};

const char* const kLeaves[] = {
    "undefined",
    "null",
    "true",
    "0",
    "-0",
    "NaN",
    "-Infinity",
    "2 ** 53",
    "-2147483649",
    "4294967295",
    "1.5e308",
    "''",
    "'name'",
    "function() {}",
    "() => 1",
    "class {}",
    "async function() {}",
    "function*() {}",
    "Math.max",
    "Function.prototype",
    "(function() {}).bind(null)",
    "new Proxy(function() {}, {})",
    "function() { throw new Error('cb'); }",
    "{}",
    "[]",
    "cyclic()",
    "{toJSON() { throw new Error('j'); }}",
    "{toJSON() { return undefined; }}",
    "{toJSON() { return 'j'; }}",
    "{get a() { throw 1; }}",
    "Symbol('s')",
    "10n",
    "new String('s')",
    "new Date(0)",
    "/re/g",
    "new Uint8Array(3)",
    "new Proxy({}, {})",
    "Object.create(null)",
    "globalThis",
    "WebViewJavascriptBridge",
};

// A string literal of arbitrary UTF-16 code units, lone surrogates included.
std::string StringLiteral(FuzzedDataProvider& in) {
  static const char kHex[] = "0123456789abcdef";
  std::string literal = "'";
  for (int i = in.ConsumeIntegralInRange(0, 12); i > 0; --i) {
    const uint16_t unit = in.ConsumeIntegral<uint16_t>();
    literal += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
      literal += kHex[(unit >> shift) & 0xf];
  }
  return literal + "'";
}

std::string Expression(FuzzedDataProvider& in, int depth);

std::string Items(FuzzedDataProvider& in, int depth, bool keyed) {
  std::string items;
  for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    if (keyed)
      items += '[' + StringLiteral(in) + "]: ";
    items += Expression(in, depth + 1) + ", ";
  }
  return items;
}

std::string Expression(FuzzedDataProvider& in, int depth) {
  const size_t leaves = std::size(kLeaves);
  const size_t pick = in.ConsumeIntegralInRange<size_t>(0, leaves + (depth < kMaxDepth ? 4 : 1));
  if (pick < leaves)
    return kLeaves[pick];
  switch (pick - leaves) {
    case 0:
      return StringLiteral(in);
    case 1:
      return "'x'.repeat(" + std::to_string(in.ConsumeIntegralInRange(0, 1 << 20)) + ')';
    case 2:
      return '[' + Items(in, depth, false) + ']';
    case 3:
      return "({" + Items(in, depth, true) + "})";
    default:
      return "nest(" + std::to_string(in.ConsumeIntegralInRange(1, kMaxNesting)) + ", " +
             Expression(in, depth + 1) + ", " + (in.ConsumeBool() ? "true" : "false") + ')';
  }
}

std::string ArgumentArray(FuzzedDataProvider& in) {
  std::string array = "[";
  for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i)
    array += Expression(in, 0) + (i > 1 ? ", " : "");
  return array + ']';
}

// The ids a bridge issues next, and what its messages must carry.
struct Ids {
  uint32_t callback = 0;
  uint32_t function = 0;

  // Checks the messages sent since the last look: none, or one with the next ids.
  void CheckSent(RenderPage& page, bool accepted) {
    const std::vector<zefo_cef::ProcessMessage> sent = page.renderer().TakeMessages();
    Check(sent.size() == (accepted ? 1u : 0u));
    if (!accepted)
      return;
    const CefRefPtr<CefListValue>& args = sent[0].args;
    if (sent[0].name == "JsCallback") {
      Check(args->GetSize() == 3 && args->GetInt(2) == static_cast<int>(callback++));
      return;
    }
    Check(sent[0].name == "ExecuteJsRegisterToNative");
    Check(args->GetInt(1) == static_cast<int>(function++));
    if (args->GetSize() == 3)
      Check(args->GetInt(2) == static_cast<int>(callback++));
    else
      Check(args->GetSize() == 2);
  }
};

// CefJSHandler's argument rules.
bool Accepts(const std::string& name, const CefV8ValueList& a) {
  if (a.size() < 2 || !a[0]->IsString())
    return false;
  if (name == "call")
    return (a.size() == 2 && a[1]->IsFunction()) || (a.size() == 3 && a[1]->IsString());
  return name == "register" && a[1]->IsFunction();
}

struct State {
  std::unique_ptr<RenderPage> page;
  std::shared_ptr<CefJsBridge> bridge;
  CefRefPtr<CefJSHandler> handler;
  Ids page_ids;
  Ids direct_ids;
  int runs = 0;
};

// Never destroyed: V8 is gone by the time static objects would be.
State& state() {
  static State* s = new State;
  return *s;
}

void Renew(State& s) {
  s.handler = nullptr;
  s.bridge.reset();
  s.page.reset();
  s.page = std::make_unique<RenderPage>(kPageScript);
  s.bridge = std::make_shared<CefJsBridge>();
  s.handler = new CefJSHandler(s.bridge);
  s.page_ids = Ids();
  s.direct_ids = Ids();
}

void PageCall(State& s, FuzzedDataProvider& in) {
  const char* method = kMethods[in.ConsumeIntegralInRange<size_t>(0, std::size(kMethods) - 1)];
  const std::string result =
      s.page->Eval(std::string("run('") + method + "', " + ArgumentArray(in) + ')');
  s.page_ids.CheckSent(*s.page, result == "true");
}

void DirectCall(State& s, FuzzedDataProvider& in) {
  const size_t pick = in.ConsumeIntegralInRange<size_t>(0, std::size(kNativeNames));
  const std::string name =
      pick < std::size(kNativeNames) ? kNativeNames[pick] : in.ConsumeRandomLengthString(16);
  CefRefPtr<CefV8Context> context =
      s.page->renderer().GetFrame(render_fuzz::kBrowser, render_fuzz::kMainFrame)->GetV8Context();
  CefRefPtr<CefV8Value> array;
  CefRefPtr<CefV8Exception> exception;
  Check(context->Eval(ArgumentArray(in), "", 0, array, exception));
  CefV8ValueList arguments;
  for (int i = 0; i < array->GetArrayLength(); ++i)
    arguments.push_back(array->GetValue(i));

  CefRefPtr<CefV8Value> retval;
  CefString exception_text;
  context->Enter();
  const bool accepted = s.handler->Execute(name, nullptr, arguments, retval, exception_text);
  context->Exit();
  // The name as the handler sees it, after the UTF-8 to UTF-16 conversion.
  const std::string seen = CefString(name).ToString();
  const bool native = seen == "call" || seen == "register";
  Check(accepted == Accepts(seen, arguments));
  Check(!retval);
  // Only a refusal by the rules leaves a reason; an unknown name with enough arguments does not.
  Check(exception_text.empty() == (accepted || (!native && arguments.size() >= 2)));
  s.direct_ids.CheckSent(*s.page, accepted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  State& s = state();
  if (s.runs++ % kRunsPerRenderer == 0)
    Renew(s);
  FuzzedDataProvider in(data, size);
  PageCall(s, in);
  DirectCall(s, in);
  return 0;
}
