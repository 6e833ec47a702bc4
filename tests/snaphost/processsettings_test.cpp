// What the process settings leave in a process before its application object exists: the session
// bus it will reach, and where the allocator puts blocks of a screen's size. Each case runs in a
// child process of its own, so that the settings and the allocator start fresh.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <string>

#include "processsettings.h"

namespace {

// Runs `child` in a forked process and returns what it wrote to its pipe.
std::string inChild(const std::function<std::string()>& child) {
  int ends[2];
  if (pipe(ends) != 0) {
    return "pipe failed";
  }
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    const std::string result = child();
    const ssize_t written = write(ends[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string result;
  char chunk[256];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof(chunk))) > 0;) {
    result.append(chunk, static_cast<size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

void setOrUnset(const char* name, const char* value) {
  value ? setenv(name, value, 1) : unsetenv(name);
}

struct BusCase {
  const char* name;
  const char* address;   // DBUS_SESSION_BUS_ADDRESS before, or null
  bool runtimeFolder;    // XDG_RUNTIME_DIR names a folder
  bool busInFolder;      // ... that holds the user's bus socket
  const char* expected;  // the address after, or null for none
};

const BusCase kBusCases[] = {
    {"no bus named, no runtime folder", nullptr, false, false, "unix:path=/dev/null"},
    {"no bus named, a runtime folder without a bus", nullptr, true, false, "unix:path=/dev/null"},
    {"no bus named, the user's bus in the runtime folder", nullptr, true, true, nullptr},
    {"a bus named", "unix:path=/run/user/1000/bus", false, false, "unix:path=/run/user/1000/bus"},
    {"a bus named, empty", "", false, false, ""},
};

}  // namespace

TEST(ProcessSettings, SessionBusIsLaunchedNever) {
  for (const BusCase& row : kBusCases) {
    SCOPED_TRACE(row.name);
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    if (row.busInFolder) {
      QFile bus(runtime.filePath(QStringLiteral("bus")));
      ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
    }
    const std::string folder = runtime.path().toStdString();
    const std::string after = inChild([&] {
      setOrUnset("DBUS_SESSION_BUS_ADDRESS", row.address);
      setOrUnset("XDG_RUNTIME_DIR", row.runtimeFolder ? folder.c_str() : nullptr);
      applyProcessSettings();
      const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
      return address ? "named: " + std::string(address) : std::string("none");
    });
    EXPECT_EQ(after, row.expected ? "named: " + std::string(row.expected) : std::string("none"));
  }
}

// A block of a 1024x768 screen's pixels and more, freed and taken again, still has a mapping of
// its own (given back the moment it is freed); a smaller one, as a frame allocates, comes from
// the allocator's arenas.
TEST(ProcessSettings, ScreenSizedBlocksAreMappedEveryTime) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's";
#endif
  const struct {
    size_t bytes;
    bool mapped;
  } rows[] = {{1024 * 768 * 4, true}, {3840 * 2160 * 4, true}, {1024 * 1024, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes);
    const std::string mapped = inChild([&] {
      applyProcessSettings();
      // Written through, so that the compiler keeps every allocation.
      char* volatile first = static_cast<char*>(malloc(row.bytes));
      first[row.bytes - 1] = 1;
      free(first);
      char* volatile again = static_cast<char*>(malloc(row.bytes));
      again[row.bytes - 1] = 1;
      const bool own = mallinfo2().hblkhd >= row.bytes;
      free(again);
      return std::string(own ? "mapped" : "arena");
    });
    EXPECT_EQ(mapped, row.mapped ? "mapped" : "arena");
  }
}
