#ifndef CAPTUREPARAM_H
#define CAPTUREPARAM_H

#include <QStringView>

#include <string>

// Takes the string members of a capture's "param" object one at a time, in any order, and writes
// the values the engine is started with. Whoever reads the command line feeds it.
class CaptureParamReader {
 public:
  CaptureParamReader(std::wstring& capturePath,
                     std::string& captureType,
                     std::wstring& sessionId,
                     int& sessionType,
                     std::wstring& savePath);

  void read(QStringView key, QStringView text);
  // True once every required member has been read.
  bool complete() const;

 private:
  bool names(QStringView key, const char* name, int bit);

  std::wstring& capturePath;
  std::string& captureType;
  std::wstring& sessionId;
  int& sessionType;
  std::wstring& savePath;
  int found = 0;
};

#endif  // CAPTUREPARAM_H
