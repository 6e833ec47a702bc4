/*
 * Loads one page script into a render process and acts as its messenger until the page has nothing
 * more to send. The command line is checked in full before the process is launched; the resulting
 * options then stay unchanged and are read by the message loop. Control alternates between a
 * command to the renderer (load, focus step) and draining the messages it caused, including those
 * that answers and function calls cause in turn. Console output is collected through an array
 * inside the page, which has to be set up before the script runs.
 */
#include "page_command.h"

#include "cef_json.h"
#include "sim_common.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QVector>

#include <deque>
#include <vector>

#include "zefo_cef_host/renderer_host.h"

namespace sim {
namespace {

// The simulator creates just this browser and frame. Its own commands use these ids, while replies
// go to the ids found in the message they belong to.
constexpr int kBrowserId = 1;
constexpr int64_t kMainFrameId = 1;
const char kPageUrl[] = "https://zefo.sim/page";

// Gives the page a console whose lines the simulator collects after every step.
const char kConsolePrelude[] =
    "var __zefoSimLog = [];"
    "globalThis.console = {log: (...parts) => __zefoSimLog.push(parts.map("
    "  p => typeof p === 'string' ? p : JSON.stringify(p)).join(' '))};"
    "console.info = console.warn = console.error = console.log;";

// One --call-function option. The elements of |args| become separate arguments of the page's
// function.
struct FunctionCall {
  QString name;
  QJsonArray args;
};

// |answers| holds one value for each name, so a repeated --answer replaces the earlier one;
// |calls| keeps repeated names, in the order given.
struct PageOptions {
  QString file;
  QMap<QString, QJsonValue> answers;
  QVector<FunctionCall> calls;
  QStringList focus_steps;
};

bool parseJson(const QString& what, const QString& text, QJsonValue* out, QString* error) {
  QJsonParseError parse_error;
  // The brackets let a bare value such as 5 be read as a document: it becomes [5] and is unpacked
  // again below. They also make the size test meaningful: empty text gives 0 elements and "1,2"
  // gives 2, and both are rejected.
  const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &parse_error);
  if (parse_error.error != QJsonParseError::NoError || doc.array().size() != 1) {
    *error = QStringLiteral("bad JSON in %1: %2").arg(what, text);
    return false;
  }
  *out = doc.array().first();
  return true;
}

bool parseAnswer(const QString& spec, PageOptions* o, QString* error) {
  // Splits at the first '=', so the JSON may contain more of them: getUser="a=b" gives the name
  // getUser and the value "a=b". A result of -1 (no '=') or 0 (empty name) is an error.
  const int equals = spec.indexOf(QLatin1Char('='));
  if (equals <= 0) {
    *error = QStringLiteral("--answer needs NAME=JSON, not %1").arg(spec);
    return false;
  }
  QJsonValue value;
  if (!parseJson("--answer " + spec.left(equals), spec.mid(equals + 1), &value, error))
    return false;
  o->answers.insert(spec.left(equals), value);
  return true;
}

bool parseCall(const QString& spec, PageOptions* o, QString* error) {
  const int equals = spec.indexOf(QLatin1Char('='));
  if (equals <= 0) {
    *error = QStringLiteral("--call-function needs NAME=ARGS_JSON, not %1").arg(spec);
    return false;
  }
  FunctionCall call;
  call.name = spec.left(equals);
  QJsonValue value;
  if (!parseJson("--call-function " + call.name, spec.mid(equals + 1), &value, error))
    return false;
  // A function without arguments still needs an explicit empty array, as in NAME=[].
  if (!value.isArray()) {
    *error = QStringLiteral("--call-function %1 needs a JSON array of arguments").arg(call.name);
    return false;
  }
  call.args = value.toArray();
  o->calls << call;
  return true;
}

// Checks what the options say; false (with |error| set) at the first thing that is wrong.
bool checkOptions(const QCommandLineParser& parser,
                  const QCommandLineOption& answer,
                  const QCommandLineOption& call,
                  const QCommandLineOption& focus,
                  PageOptions* o,
                  QString* error) {
  const QStringList files = parser.positionalArguments();
  if (files.size() != 1) {
    *error = files.isEmpty() ? QStringLiteral("page needs a script file")
                             : QStringLiteral("unexpected argument for page: %1").arg(files.at(1));
    return false;
  }
  o->file = files.first();
  // Values come in command-line order within one option; the order between different options is
  // lost.
  for (const QString& spec : parser.values(answer)) {
    if (!parseAnswer(spec, o, error))
      return false;
  }
  for (const QString& spec : parser.values(call)) {
    if (!parseCall(spec, o, error))
      return false;
  }
  o->focus_steps = parser.values(focus);
  // Checked here so that a misspelt step ends the command before a process is started.
  // focusTarget() and focusKind() rely on this, since they take every other word as "none".
  for (const QString& step : o->focus_steps) {
    if (step != "editable" && step != "plain" && step != "none") {
      *error = QStringLiteral("--focus takes editable, plain or none, not %1").arg(step);
      return false;
    }
  }
  return true;
}

// Reads the options; returns true to go on, or false with the exit code to end with.
bool parseOptions(const QStringList& args, PageOptions* o, int* exit_code) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Runs a page script in a real render process and plays the messenger for it: answers\n"
      "its calls, calls its registered functions and moves the focus, in the order given."));
  const QCommandLineOption answer(
      QStringLiteral("answer"), QStringLiteral("Answer to the page's calls of NAME (repeatable)."),
      QStringLiteral("NAME=JSON"));
  const QCommandLineOption call(
      QStringLiteral("call-function"),
      QStringLiteral("Calls the page's registered function NAME with a JSON array of arguments "
                     "(repeatable)."),
      QStringLiteral("NAME=ARGS_JSON"));
  const QCommandLineOption focus(QStringLiteral("focus"),
                                 QStringLiteral("Moves the focus: editable, plain or none "
                                                "(repeatable)."),
                                 QStringLiteral("WHERE"));
  parser.addOptions({answer, call, focus});
  parser.addPositionalArgument(QStringLiteral("FILE.js"), QStringLiteral("The page script."));
  if (!parseCommandLine(&parser, QStringLiteral("page"), args, exit_code))
    return false;
  QString error;
  if (checkOptions(parser, answer, call, focus, o, &error))
    return true;
  complain(error);
  *exit_code = kUsage;
  return false;
}

// Plays the messenger for one page: answers, calls and prints.
class Messenger {
 public:
  Messenger(zefo_cef_host::RendererHost* host, const PageOptions& options)
      : host_(host), options_(options) {}

  // Handles the messages the last command made the page send, and those that the answers to
  // them cause in turn, in the order they happened. The host has them all queued once a command
  // returns, so the page is quiet when the queue is empty. False when the renderer failed.
  bool pumpUntilQuiet() {
    std::deque<zefo_cef::ProcessMessage> queue;
    takeNewMessages(&queue);
    while (!queue.empty()) {
      // A copy, because pop_front() destroys the element while the message is still needed for its
      // arguments and frame ids.
      const zefo_cef::ProcessMessage message = queue.front();
      queue.pop_front();
      ++received_;
      // The page's log is fetched after each message, so console lines appear right below the
      // exchange that caused them.
      if (!handle(message) || !printPageLog())
        return false;
      // With A and B queued, and A causing A1 and A2, the queue becomes A1, A2, B.
      takeNewMessages(&queue);
    }
    return true;
  }

  bool printPageLog() {
    zefo_cef::ScriptResult result;
    // splice(0) empties the array as it returns the lines, so a line is printed once. The result
    // arrives as JSON text and is parsed below.
    if (!host_->Eval(kBrowserId, kMainFrameId, "__zefoSimLog.splice(0)", &result))
      return fail(QStringLiteral("render stopped"));
    for (const QJsonValue& line : QJsonDocument::fromJson(result.value.c_str()).array())
      say("   page: " + line.toString());
    const QString printed = QString::fromStdString(host_->ReadStdout()).trimmed();
    if (!printed.isEmpty())
      say("   render printed: " + printed);
    return true;
  }

  // Always returns false, so a caller can report and give up in one expression.
  bool fail(const QString& what) {
    complain(QStringLiteral("%1: %2").arg(what, QString::fromStdString(host_->error())));
    return false;
  }

  // Counts every message taken off the queue, including those that are only printed.
  int received() const { return received_; }
  int answered() const { return answered_; }

 private:
  // Puts what the renderer sent since the last look in front of the queue: it was caused by the
  // message just handled and so comes before the older ones.
  void takeNewMessages(std::deque<zefo_cef::ProcessMessage>* queue) {
    const std::vector<zefo_cef::ProcessMessage> fresh = host_->TakeMessages();
    queue->insert(queue->begin(), fresh.begin(), fresh.end());
  }

  bool handle(const zefo_cef::ProcessMessage& m) {
    const QString name = QString::fromStdString(m.name);
    say(QStringLiteral("render -> %1 (browser %2, frame %3): %4")
            .arg(name)
            .arg(m.browser_id)
            .arg(m.frame_id)
            .arg(describe(m.args)));
    // Both messages handled below carry the function's name first and, at index 2, the id of the
    // callback to answer. A registration also has the function's id at index 1. Other messages
    // stop at being printed.
    const QString function = QString::fromStdString(m.args->GetString(0).ToString());
    if (name == "JsCallback")
      return answer(m, function, m.args->GetInt(2));
    if (name != "ExecuteJsRegisterToNative")
      return true;
    // Runs at each registration of the name, so registering it twice repeats the calls. They are
    // delivered before the registration itself is answered.
    for (const FunctionCall& call : options_.calls) {
      if (call.name == function && !callFunction(m, m.args->GetInt(1), call.args))
        return false;
    }
    // Fewer than three arguments means the page passed no callback, so there is nothing to answer.
    return m.args->GetSize() < 3 || answer(m, function, m.args->GetInt(2));
  }

  bool answer(const zefo_cef::ProcessMessage& m, const QString& function, int callback_id) {
    // Without a configured answer the page's callback stays pending; this is not a failure, and
    // the message has already been printed.
    if (!options_.answers.contains(function))
      return true;
    CefRefPtr<CefListValue> args = CefListValue::Create();
    args->SetInt(0, callback_id);
    args->SetValue(1, toCefValue(options_.answers.value(function)));
    ++answered_;
    return deliver(m, "ExecuteJsCallback", args);
  }

  // The function's id goes first and shifts the arguments by one: id 7 with [1,2] is sent as 7, 1,
  // 2.
  bool callFunction(const zefo_cef::ProcessMessage& m, int function_id, const QJsonArray& args) {
    CefRefPtr<CefListValue> list = CefListValue::Create();
    list->SetInt(0, function_id);
    for (int i = 0; i < args.size(); ++i)
      list->SetValue(i + 1, toCefValue(args.at(i)));
    return deliver(m, "ExecuteJsFunction", list);
  }

  bool deliver(const zefo_cef::ProcessMessage& m,
               const std::string& name,
               CefRefPtr<CefListValue> args) {
    // Printed before the delivery, so that a refused message still shows up above its error.
    say(QStringLiteral("messenger -> %1: %2").arg(QString::fromStdString(name), describe(args)));
    return host_->DeliverMessage(m.browser_id, m.frame_id, name, args) ||
           fail(QStringLiteral("render refused %1").arg(QString::fromStdString(name)));
  }

  // Not owned. Like the options below, which are held by reference, the host must outlive the
  // messenger; both belong to runPage().
  zefo_cef_host::RendererHost* host_;
  const PageOptions& options_;
  int received_ = 0;
  int answered_ = 0;
};

QString focusTarget(const QString& step) {
  if (step == "editable")
    return QStringLiteral("an editable element");
  return step == "plain" ? QStringLiteral("a non-editable element") : QStringLiteral("nothing");
}

zefo_cef::FocusKind focusKind(const QString& step) {
  if (step == "editable")
    return zefo_cef::FocusKind::kEditable;
  return step == "plain" ? zefo_cef::FocusKind::kNotEditable : zefo_cef::FocusKind::kNone;
}

// Loads the page and runs it to quiet. Returns an exit code.
int drive(zefo_cef_host::RendererHost* host, const PageOptions& o, const QByteArray& source) {
  Messenger messenger(host, o);
  zefo_cef::ScriptResult result;
  // Each step needs the one before it. The prelude goes in with the navigation, so the console
  // exists when the page script is evaluated.
  if (!host->CreateBrowser(kBrowserId, kMainFrameId) ||
      !host->Navigate(kBrowserId, kMainFrameId, kPageUrl, kConsolePrelude) ||
      !host->Eval(kBrowserId, kMainFrameId, source.toStdString(), &result)) {
    messenger.fail(QStringLiteral("render failed"));
    return kJobFailed;
  }
  // Comes before the check of |result| so that lines logged ahead of an exception are shown too.
  if (!messenger.printPageLog())
    return kJobFailed;
  // Eval() returning true only means that the renderer did its part; an exception in the script is
  // reported here.
  if (!result.ok) {
    say("page error: " + QString::fromStdString(result.exception));
    return kJobFailed;
  }
  // Settles what loading caused before the first focus step, just as each step is settled before
  // the next.
  if (!messenger.pumpUntilQuiet())
    return kJobFailed;
  for (const QString& step : o.focus_steps) {
    say("messenger: focus moves to " + focusTarget(step));
    if (!host->Focus(kBrowserId, kMainFrameId, focusKind(step))) {
      messenger.fail(QStringLiteral("render failed to move the focus"));
      return kJobFailed;
    }
    if (!messenger.pumpUntilQuiet())
      return kJobFailed;
  }
  say(QStringLiteral("page went quiet: %1 message(s) from render, %2 answered")
          .arg(messenger.received())
          .arg(messenger.answered()));
  return kOk;
}

}  // namespace

int runPage(const QStringList& args) {
  PageOptions o;
  int usage_exit = kOk;
  if (!parseOptions(args, &o, &usage_exit))
    return usage_exit;
  // Opened before the launch, so an unreadable file costs no process.
  QFile page(o.file);
  if (!page.open(QIODevice::ReadOnly)) {
    complain(QStringLiteral("cannot read page %1: %2").arg(o.file, page.errorString()));
    return kUsage;
  }
  const QString program = findProgram(QStringLiteral("render"));
  if (program.isEmpty())
    return kProgramNotFound;
  zefo_cef_host::RendererHost host;
  if (!host.Launch(program.toStdString())) {
    complain(QStringLiteral("cannot start render: %1").arg(QString::fromStdString(host.error())));
    return kProgramNotFound;
  }
  say(QStringLiteral("started render (pid %1) as a renderer; loading %2")
          .arg(host.pid())
          .arg(o.file));
  const int result = drive(&host, o, page.readAll());
  int exit_code = 0;
  // Also done after a failed run if the process is still alive. Its exit code is only printed; the
  // command's result comes from drive().
  if (host.running() && host.Shutdown(&exit_code))
    say(QStringLiteral("render shut down with exit code %1").arg(exit_code));
  return result;
}

}  // namespace sim
