// The process command line as CEF hands it to OnBeforeCommandLineProcessing.
#ifndef CEF_INCLUDE_CEF_COMMAND_LINE_H_
#define CEF_INCLUDE_CEF_COMMAND_LINE_H_
#pragma once

#include <vector>

#include "include/cef_base.h"

// Abstract, reference-counted access to a program name, its switches and its plain arguments,
// which callers query and extend through the Append methods. GetSwitchValue returns a string with
// no separate failure result, so HasSwitch is the call that tells whether a switch is present.
class CefCommandLine : public virtual CefBaseRefCounted {
 public:
  typedef std::vector<CefString> ArgumentList;

  virtual bool IsValid() = 0;
  virtual bool IsReadOnly() = 0;
  virtual CefString GetProgram() = 0;
  // Switches are written "--name" or "--name=value".
  virtual bool HasSwitches() = 0;
  virtual bool HasSwitch(const CefString& name) = 0;
  virtual CefString GetSwitchValue(const CefString& name) = 0;
  virtual bool HasArguments() = 0;
  virtual void GetArguments(ArgumentList& arguments) = 0;
  virtual void AppendSwitch(const CefString& name) = 0;
  virtual void AppendSwitchWithValue(const CefString& name, const CefString& value) = 0;
  virtual void AppendArgument(const CefString& argument) = 0;
};

#endif  // CEF_INCLUDE_CEF_COMMAND_LINE_H_
