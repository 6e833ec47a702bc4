#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Hooks.h"

// Test build. Reads its script from the environment:
//   VANTU_TRACE    file to which every call is appended as one line
//   VANTU_RESULTS  "Name=number,..." results for named operations; others answer success
//   VANTU_DATA     "type,param1,param2" handed to the data callback once mirroring has started
namespace vantu::hooks {
namespace {

constexpr char kLoadedLine[] = "# vantucore scripted build loaded";

void Trace(const std::string& line) {
  const char* path = std::getenv("VANTU_TRACE");
  if (!path)
    return;
  // Binary mode: one LF per line on every system, so the trace reads the same everywhere.
  std::ofstream(path, std::ios::app | std::ios::binary) << line << '\n';
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

MIRROR_RETURN_TYPE_EM ScriptedResult(const std::string& name) {
  std::istringstream entries(Env("VANTU_RESULTS"));
  for (std::string entry; std::getline(entries, entry, ',');) {
    const auto equals = entry.find('=');
    if (equals != std::string::npos && entry.compare(0, equals, name) == 0)
      return static_cast<MIRROR_RETURN_TYPE_EM>(std::atoi(entry.c_str() + equals + 1));
  }
  return MIRROR_RETURN_SUCCESS;
}

// Marks the trace as soon as the library is loaded, so a test can tell "no call was made" from
// "another build of the library was loaded".
struct LoadMarker {
  LoadMarker() { Trace(kLoadedLine); }
} const loadMarker;

}  // namespace

MIRROR_RETURN_TYPE_EM Answer(const std::string& name, const std::string& call) {
  Trace(call);
  return ScriptedResult(name);
}

void MirrorStarted(IMirrorDataCB* callback) {
  const std::string data = Env("VANTU_DATA");
  if (data.empty() || !callback)
    return;
  int values[3] = {};
  std::istringstream fields(data);
  for (int& value : values) {
    std::string field;
    std::getline(fields, field, ',');
    value = std::atoi(field.c_str());
  }
  const int answer = callback->OnMirrorData(values[0], values[1], values[2]);
  Trace("OnMirrorData " + std::to_string(values[0]) + ' ' + std::to_string(values[1]) + ' ' +
        std::to_string(values[2]) + " -> " + std::to_string(answer));
}

}  // namespace vantu::hooks
