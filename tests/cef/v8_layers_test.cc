// The runtime's V8 code is built in layers (platform/cef/README.md): every V8 source includes the
// layers below its own and nothing above, so that none of them needs one above it to build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each V8 file of the runtime by the stem of its name, lowest layer first.
const std::map<std::string, int> kLayers = {
    {"v8_context", 0},
    {"v8_value", 1},
    {"v8_native_call", 2},
    {"v8_extension", 3},
};

// The runtime's helpers below every layer (they include nothing of the runtime).
const std::set<std::string> kHelpers = {"impl_of.h", "string_util.h"};

// Why including |header| from a file of |layer| breaks the rule; empty when it does not.
std::string Violation(int layer, const std::string& stem, const std::string& header) {
  if (header.rfind("include/", 0) == 0 || kHelpers.count(header) || header == stem + ".h")
    return std::string();
  const fs::path path(header);
  auto it = kLayers.find(path.stem().string());
  if (path.extension() != ".h" || it == kLayers.end())
    return "includes " + header + ", which is not a layer below";
  if (it->second >= layer)
    return "includes " + header + ", a layer not below its own";
  return std::string();
}

// The file named by a line `#include "file"`; empty for any other line.
std::string QuotedInclude(const std::string& line) {
  const std::string directive = "#include \"";
  if (line.rfind(directive, 0) != 0)
    return std::string();
  const size_t end = line.find('"', directive.size());
  return end == std::string::npos ? std::string()
                                  : line.substr(directive.size(), end - directive.size());
}

TEST(CefV8LayersTest, EveryV8FileIncludesOnlyLayersBelow) {
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(ZEFO_CEF_SRC_DIR)) {
    const std::string stem = entry.path().stem().string();
    if (stem.rfind("v8_", 0) != 0)
      continue;
    const std::string name = entry.path().filename().string();
    auto layer = kLayers.find(stem);
    if (layer == kLayers.end()) {
      ADD_FAILURE() << name << " is a V8 file outside the layers";
      continue;
    }
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string header = QuotedInclude(line);
      if (header.empty())
        continue;
      const std::string why = Violation(layer->second, stem, header);
      EXPECT_TRUE(why.empty()) << name << " " << why;
    }
  }
  EXPECT_EQ(2 * static_cast<int>(kLayers.size()), files) << "a header and a source per layer";
}

}  // namespace
