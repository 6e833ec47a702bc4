// The reading loop's framing with arbitrary bytes cut into arbitrary chunks. Besides the
// sanitizers it checks that no line holds a line end and, for UTF-8 input, that the lines carry
// every byte of the input except CR and LF, in order, whatever the chunking.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "commandframer.h"

namespace {

QByteArray withoutLineEnds(QByteArray bytes) {
  bytes.replace('\r', QByteArray());
  bytes.replace('\n', QByteArray());
  return bytes;
}

bool isUtf8(const QByteArray& bytes) {
  return QString::fromUtf8(bytes).toUtf8() == bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  CommandFramer framer;
  QByteArray sent;
  QStringList lines;
  while (input.remaining_bytes() > 0) {
    const std::string chunk = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 64));
    const QByteArray bytes(chunk.data(), int(chunk.size()));
    sent += bytes;
    lines += framer.take(bytes);
  }
  lines += framer.take("\n");
  QByteArray received;
  for (const QString& line : lines) {
    if (line.contains('\n')) {
      std::abort();
    }
    received += line.toUtf8();
  }
  if (isUtf8(sent) && withoutLineEnds(received) != withoutLineEnds(sent)) {
    std::abort();
  }
  return 0;
}
