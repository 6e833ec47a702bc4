// render's dispatch and value conversion with arbitrary browser messages: a name, then an argument
// list of every CEF value type (null, bool, int, double, string with any UTF-16 code units, binary,
// dictionary, list), huge and deep, delivered twice through ClientApp::OnProcessMessageReceived
// to a page that has fresh pending callbacks (one of them throws), a call without a callback and
// a registered function; now and then the page reloads first, so older entries belong to a
// released context. Besides the sanitizers it checks the tables against a model: a callback runs
// at most once, a function id stays callable, entries without a function or of a released
// context never run, nothing is sent back, every element after the id reaches the page function
// in place and whole (node counts of both sides agree).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "include/cef_values.h"
#include "render_page.h"

namespace {

using render_fuzz::Check;
using render_fuzz::RenderPage;

constexpr int kMaxDepth = 3000;
constexpr int kMaxNodes = 5000;
constexpr size_t kMaxStringUnits = 1 << 16;
constexpr int kRunsPerRenderer = 1000;
constexpr char kProtoKey[] = "__proto__";

// count(v) walks own enumerable keys: a "__proto__" key of an answer sets the prototype of the
// new object instead of a property, so both sides leave it out.
const char kPageScript[] = R"(
var log = [];
function count(v) {
  var n = 0, stack = [v];
  while (stack.length) {
    var x = stack.pop();
    n++;
    if (x !== null && typeof x === 'object') for (var k of Object.keys(x)) stack.push(x[k]);
  }
  return n;
}
function entry(tag, throws) {
  return function() {
    var n = 0;
    for (var a of arguments) n += count(a);
    log.push(tag + ':' + arguments.length + ':' + n);
    if (throws) throw new Error(tag);
  };
}
function setup(callback, plain, registration, fn) {
  WebViewJavascriptBridge.callHandler('c', {id: callback}, entry('c' + callback, callback % 2));
  OmekCefWebInstance.CallWinZefoFunc('n', plain);
  WebViewJavascriptBridge.registerHandler('f', entry('f' + fn, false),
                                          entry('r' + registration, true));
}
)";

const char* const kNames[] = {
    "ExecuteJsCallback", "ExecuteJsFunction", "executeJsCallback",         "ExecuteJsCallback ",
    "ExecuteJsFunctio",  "JsCallback",        "ExecuteJsRegisterToNative", "",
};

struct Entry {
  std::string tag;  // empty: no function
  uint32_t page;    // the page load it belongs to
};

using Table = std::map<uint32_t, Entry>;

struct Model {
  Table callbacks;
  Table functions;
  uint32_t next_callback = 0;
  uint32_t next_function = 0;
  uint32_t page = 0;
};

struct Current {
  uint32_t callback, plain, registration, function;
};

struct State {
  std::unique_ptr<RenderPage> page;
  Model model;
  int runs = 0;
};

// Never destroyed: V8 is gone by the time static objects would be.
State& state() {
  static State* s = new State;
  return *s;
}

class Decoder {
 public:
  explicit Decoder(FuzzedDataProvider& input) : in_(input) {}

  CefRefPtr<CefValue> Value(int depth) {
    CefRefPtr<CefValue> value = CefValue::Create();
    const bool leaf_only = depth >= kMaxDepth || ++nodes_ > kMaxNodes;
    switch (in_.ConsumeIntegralInRange(0, leaf_only ? 6 : 9)) {
      case 0:
        break;
      case 1:
        value->SetBool(in_.ConsumeBool());
        break;
      case 2:
        value->SetInt(in_.ConsumeIntegral<int>());
        break;
      case 3:
        value->SetDouble(Double());
        break;
      case 4:
        value->SetString(Text(in_.ConsumeIntegralInRange(0, 16)));
        break;
      case 5:
        value->SetString(HugeText());
        break;
      case 6: {
        const std::string bytes = in_.ConsumeBytesAsString(in_.ConsumeIntegralInRange(0, 64));
        value->SetBinary(CefBinaryValue::Create(bytes.data(), bytes.size()));
        break;
      }
      case 7:
        value->SetDictionary(Dictionary(depth));
        break;
      case 8:
        value->SetList(List(depth));
        break;
      case 9:
        return Chain(depth);
    }
    return value;
  }

 private:
  double Double() {
    const uint64_t bits = in_.ConsumeIntegral<uint64_t>();
    double number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
  }

  // Any code units, lone surrogates included.
  CefString Text(size_t length) {
    std::u16string text;
    for (size_t i = 0; i < length && units_ < kMaxStringUnits; ++i, ++units_)
      text.push_back(in_.ConsumeIntegral<char16_t>());
    return CefString(text);
  }

  CefString HugeText() {
    const size_t length =
        std::min(kMaxStringUnits - units_, size_t{in_.ConsumeIntegral<uint16_t>()});
    units_ += length;
    return CefString(std::u16string(length, in_.ConsumeIntegral<char16_t>()));
  }

  CefRefPtr<CefDictionaryValue> Dictionary(int depth) {
    CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
    for (int i = in_.ConsumeIntegralInRange(0, 8); i > 0; --i) {
      const CefString key = in_.ConsumeBool() ? CefString(kProtoKey) : Text(4);
      dictionary->SetValue(key, Value(depth + 1));
    }
    return dictionary;
  }

  CefRefPtr<CefListValue> List(int depth) {
    CefRefPtr<CefListValue> list = CefListValue::Create();
    for (int i = in_.ConsumeIntegralInRange(0, 8); i > 0; --i)
      list->SetValue(list->GetSize(), Value(depth + 1));
    return list;
  }

  // One value wrapped in lists and dictionaries, as deep as the bound allows.
  CefRefPtr<CefValue> Chain(int depth) {
    const int levels = in_.ConsumeIntegralInRange(1, kMaxDepth - depth);
    CefRefPtr<CefValue> inner = Value(kMaxDepth);
    for (int level = 0; level < levels; ++level) {
      CefRefPtr<CefValue> outer = CefValue::Create();
      if (level % 2) {
        CefRefPtr<CefListValue> list = CefListValue::Create();
        list->SetValue(0, inner);
        outer->SetList(list);
      } else {
        CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
        dictionary->SetValue("k", inner);
        outer->SetDictionary(dictionary);
      }
      inner = outer;
    }
    nodes_ += levels;
    return inner;
  }

  FuzzedDataProvider& in_;
  int nodes_ = 0;
  size_t units_ = 0;
};

// Nodes of |value| as the page's count() sees them once converted.
size_t Count(const CefRefPtr<CefValue>& value) {
  size_t nodes = 1;
  if (value->GetType() == VTYPE_DICTIONARY) {
    CefRefPtr<CefDictionaryValue> dictionary = value->GetDictionary();
    CefDictionaryValue::KeyList keys;
    dictionary->GetKeys(keys);
    for (const CefString& key : keys) {
      if (key != CefString(kProtoKey))
        nodes += Count(dictionary->GetValue(key));
    }
  } else if (value->GetType() == VTYPE_LIST) {
    CefRefPtr<CefListValue> list = value->GetList();
    for (size_t i = 0; i < list->GetSize(); ++i)
      nodes += Count(list->GetValue(i));
  }
  return nodes;
}

std::string Quoted(const std::string& text) {
  return '"' + text + '"';
}

// The log line of the page function |tag| run with the elements after the id of |args|.
std::string LogLine(const std::string& tag, const CefRefPtr<CefListValue>& args) {
  const size_t size = args->GetSize();
  size_t nodes = 0;
  for (size_t i = 1; i < size; ++i)
    nodes += Count(args->GetValue(i));
  return Quoted(tag + ':' + std::to_string(size > 1 ? size - 1 : 0) + ':' + std::to_string(nodes));
}

// What the page logs when |name| with |args| arrives, by the model; updates the model.
std::string Expect(Model& model, const std::string& name, const CefRefPtr<CefListValue>& args) {
  const bool callback = name == "ExecuteJsCallback";
  if (!callback && name != "ExecuteJsFunction")
    return std::string();
  Table& table = callback ? model.callbacks : model.functions;
  const auto it = table.find(static_cast<uint32_t>(args->GetInt(0)));
  if (it == table.end() || it->second.tag.empty() || it->second.page != model.page)
    return std::string();
  const std::string line = LogLine(it->second.tag, args);
  if (callback)
    table.erase(it);
  return line;
}

void CheckSent(RenderPage& page, const std::string& expected) {
  std::string sent;
  for (const zefo_cef::ProcessMessage& message : page.renderer().TakeMessages()) {
    sent += message.name + ':';
    for (size_t i = 0; i < message.args->GetSize(); ++i) {
      if (message.args->GetType(i) == VTYPE_INT)
        sent += std::to_string(message.args->GetInt(i)) + ',';
    }
  }
  Check(sent == expected);
}

// Fresh entries: a throwing or quiet callback, a call without one, a function with a throwing
// registration callback. The messages must carry the model's next ids.
Current Setup(RenderPage& page, Model& model) {
  const Current ids{model.next_callback, model.next_callback + 1, model.next_callback + 2,
                    model.next_function};
  page.Eval("setup(" + std::to_string(ids.callback) + ',' + std::to_string(ids.plain) + ',' +
            std::to_string(ids.registration) + ',' + std::to_string(ids.function) + ')');
  CheckSent(page,
            "JsCallback:" + std::to_string(static_cast<int>(ids.callback)) +
                ",JsCallback:" + std::to_string(static_cast<int>(ids.plain)) +
                ",ExecuteJsRegisterToNative:" + std::to_string(static_cast<int>(ids.function)) +
                ',' + std::to_string(static_cast<int>(ids.registration)) + ',');
  model.callbacks[ids.callback] = {'c' + std::to_string(ids.callback), model.page};
  model.callbacks[ids.plain] = {std::string(), model.page};
  model.callbacks[ids.registration] = {'r' + std::to_string(ids.registration), model.page};
  model.functions[ids.function] = {'f' + std::to_string(ids.function), model.page};
  model.next_callback += 3;
  model.next_function += 1;
  return ids;
}

uint32_t AnyKey(FuzzedDataProvider& input, const Table& table) {
  auto it = table.begin();
  std::advance(it, input.ConsumeIntegralInRange<size_t>(0, table.size() - 1));
  return it->first;
}

// Element 0: one of the fresh ids, any id issued so far, any int, or a value of any type.
CefRefPtr<CefListValue> Arguments(FuzzedDataProvider& input, const Model& model, Current ids) {
  CefRefPtr<CefListValue> args = CefListValue::Create();
  Decoder decoder(input);
  const uint32_t choices[] = {ids.callback,
                              ids.plain,
                              ids.registration,
                              ids.function,
                              AnyKey(input, model.callbacks),
                              AnyKey(input, model.functions)};
  const size_t choice = input.ConsumeIntegralInRange<size_t>(0, std::size(choices) + 2);
  if (choice < std::size(choices))
    args->SetInt(0, static_cast<int>(choices[choice]));
  else if (choice == std::size(choices))
    args->SetInt(0, input.ConsumeIntegral<int>());
  else if (choice == std::size(choices) + 1)
    args->SetValue(0, decoder.Value(0));
  for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i)
    args->SetValue(args->GetSize(), decoder.Value(1));
  return args;
}

std::string Name(FuzzedDataProvider& input) {
  const size_t choice = input.ConsumeIntegralInRange<size_t>(0, std::size(kNames));
  if (choice < std::size(kNames))
    return kNames[choice];
  return input.ConsumeRandomLengthString(32);
}

void Deliver(RenderPage& page,
             Model& model,
             const std::string& name,
             const CefRefPtr<CefListValue>& args) {
  // The name arrives as the runtime carries it (UTF-8 to UTF-16 and back).
  const std::string arrived = CefString(name).ToString();
  const std::string expected = Expect(model, arrived, args);
  bool handled = false;
  Check(page.renderer().DeliverMessage(render_fuzz::kBrowser, render_fuzz::kMainFrame, name,
                                       args->Copy(), &handled));
  Check(handled == (arrived == "ExecuteJsCallback"));
  CheckSent(page, std::string());
  Check(page.Eval("log.splice(0)") == '[' + expected + ']');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  State& s = state();
  if (s.runs++ % kRunsPerRenderer == 0) {
    s.page.reset();
    s.model = Model();
    s.page = std::make_unique<RenderPage>(kPageScript);
  }
  FuzzedDataProvider input(data, size);
  if (input.ConsumeIntegralInRange(0, 15) == 0) {
    s.page->Reload();
    ++s.model.page;
  }
  const Current ids = Setup(*s.page, s.model);
  const std::string name = Name(input);
  const CefRefPtr<CefListValue> args = Arguments(input, s.model, ids);
  Deliver(*s.page, s.model, name, args);
  Deliver(*s.page, s.model, name, args);
  CefRefPtr<CefListValue> call = CefListValue::Create();
  call->SetInt(0, static_cast<int>(ids.function));
  Deliver(*s.page, s.model, "ExecuteJsFunction", call);
  return 0;
}
