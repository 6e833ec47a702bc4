/*
 * Collects capture parameters from key and text pairs handed to read() one at a time, in any
 * order. Each known key has its text converted to its member's type, and the required ones set a
 * bit in found, which complete() checks. Unknown keys are ignored, and a repeated key overwrites
 * the earlier value.
 */
#include "captureparam.h"

#include <QByteArray>
#include <QLatin1String>

#include <algorithm>

namespace {

// Powers of two, so that found can hold them together: 1 + 2 + 4 + 8 = 15 is complete, while 7
// still lacks the session type.
enum RequiredParam { kCapturePath = 1, kCaptureType = 2, kSessionId = 4, kSessionType = 8 };
const int kAllRequired = kCapturePath | kCaptureType | kSessionId | kSessionType;

bool isAscii(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// As QString::toStdWString, without the QString.
std::wstring toWide(QStringView text) {
  std::wstring wide(size_t(text.size()), L'\0');
  // Where wchar_t has 32 bits, a surrogate pair becomes one character, so two units in may give
  // one out and the rest is cut off.
  wide.resize(size_t(text.toWCharArray(&wide[0])));
  return wide;
}

std::string toUtf8(QStringView text) {
  if (isAscii(text)) {
    std::string bytes(size_t(text.size()), '\0');
    std::transform(text.begin(), text.end(), bytes.begin(),
                   [](QChar c) { return char(c.unicode()); });
    return bytes;
  }
  return text.toUtf8().toStdString();
}

bool isDigit(QChar c) {
  return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// As QString::toInt in base 10, 0 for what is not a number: a minus and up to nine digits are
// read here, since they cannot overflow; any other text is left to Qt.
int toInt(QStringView text) {
  const QStringView digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
  if (digits.isEmpty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), isDigit)) {
    return text.toInt(nullptr, 10);
  }
  int number = 0;
  for (const QChar digit : digits) {
    number = number * 10 + (digit.unicode() - '0');
  }
  // For "-42" the digits are "42", shorter than the text, so 42 is negated.
  return digits.size() < text.size() ? -number : number;
}

}  // namespace

CaptureParamReader::CaptureParamReader(std::wstring& capturePath,
                                       std::string& captureType,
                                       std::wstring& sessionId,
                                       int& sessionType,
                                       std::wstring& savePath)
    : capturePath(capturePath),
      captureType(captureType),
      sessionId(sessionId),
      sessionType(sessionType),
      savePath(savePath) {}

void CaptureParamReader::read(QStringView key, QStringView text) {
  // Optional, so it sets no bit in found.
  if (key == QLatin1String("capsavepath")) {
    savePath = toWide(text);
  } else if (names(key, "cappath", kCapturePath)) {
    capturePath = toWide(text);
  } else if (names(key, "captype", kCaptureType)) {
    captureType = toUtf8(text);
  } else if (names(key, "capsid", kSessionId)) {
    sessionId = toWide(text);
  } else if (names(key, "capsessiontype", kSessionType)) {
    // Text that is no number stores 0 and still counts as found.
    sessionType = toInt(text);
  }
}

bool CaptureParamReader::complete() const {
  return found == kAllRequired;
}

// True when the key names the required member, whose bit then counts as found.
bool CaptureParamReader::names(QStringView key, const char* name, int bit) {
  const bool match = key == QLatin1String(name);
  found |= match ? bit : 0;
  return match;
}
