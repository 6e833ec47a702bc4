/*
 * Splits an argument vector into a program name, named switches and plain arguments, then answers
 * queries on them and lets callers append more. Switches are stored without their dashes in order
 * of arrival, and lookups go through Find.
 */
#include "command_line.h"

namespace zefo_cef {

CommandLineImpl::CommandLineImpl(const std::vector<std::string>& argv) {
  if (!argv.empty())
    program_ = argv[0];
  for (size_t k = 1; k < argv.size(); ++k) {
    const std::string& arg = argv[k];
    // A bare "--" is too short to be a switch, so it lands among the arguments, and parsing simply
    // continues after it.
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      // Only the first equals sign separates: "--a=b=c" gives the name "a" and the value "b=c".
      size_t equals = arg.find('=');
      if (equals == std::string::npos)
        switches_.emplace_back(arg.substr(2), std::string());
      else
        switches_.emplace_back(arg.substr(2, equals - 2), arg.substr(equals + 1));
    } else {
      arguments_.push_back(arg);
    }
  }
}

// The first match wins, so appending a name that is already present leaves its value as it was.
const std::pair<std::string, std::string>* CommandLineImpl::Find(const std::string& name) const {
  for (const auto& entry : switches_) {
    if (entry.first == name)
      return &entry;
  }
  return nullptr;
}

bool CommandLineImpl::HasSwitch(const CefString& name) {
  return Find(name.ToString()) != nullptr;
}

CefString CommandLineImpl::GetSwitchValue(const CefString& name) {
  const auto* entry = Find(name.ToString());
  return entry ? CefString(entry->second) : CefString();
}

void CommandLineImpl::GetArguments(ArgumentList& arguments) {
  for (const std::string& argument : arguments_)
    arguments.push_back(CefString(argument));
}

void CommandLineImpl::AppendSwitch(const CefString& name) {
  switches_.emplace_back(name.ToString(), std::string());
}

void CommandLineImpl::AppendSwitchWithValue(const CefString& name, const CefString& value) {
  switches_.emplace_back(name.ToString(), value.ToString());
}

void CommandLineImpl::AppendArgument(const CefString& argument) {
  arguments_.push_back(argument.ToString());
}

}  // namespace zefo_cef
