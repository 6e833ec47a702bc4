/*
 * Holds the three parts of a command line in separate stores that can be read and appended to but
 * not removed from.
 */
#ifndef ZEFO_CEF_SRC_COMMAND_LINE_H_
#define ZEFO_CEF_SRC_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "include/cef_command_line.h"

namespace zefo_cef {

// The command line of this process as CefCommandLine: "--name" and "--name=value" are switches,
// everything else is an argument.
class CommandLineImpl : public CefCommandLine {
 public:
  explicit CommandLineImpl(const std::vector<std::string>& argv);

  bool IsValid() override { return true; }
  bool IsReadOnly() override { return false; }
  CefString GetProgram() override { return program_; }
  bool HasSwitches() override { return !switches_.empty(); }
  bool HasSwitch(const CefString& name) override;
  // Empty both for an absent switch and for one without a value; HasSwitch tells the two apart.
  CefString GetSwitchValue(const CefString& name) override;
  bool HasArguments() override { return !arguments_.empty(); }
  void GetArguments(ArgumentList& arguments) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name, const CefString& value) override;
  void AppendArgument(const CefString& argument) override;

 private:
  // Null when absent. The pointer refers into switches_, so an append may invalidate it.
  const std::pair<std::string, std::string>* Find(const std::string& name) const;

  std::string program_;
  // A vector rather than a map, which keeps the order and any repeated names.
  std::vector<std::pair<std::string, std::string>> switches_;
  std::vector<std::string> arguments_;
  IMPLEMENT_REFCOUNTING(CommandLineImpl);
};

}  // namespace zefo_cef

#endif  // ZEFO_CEF_SRC_COMMAND_LINE_H_
