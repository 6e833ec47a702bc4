#ifndef SNAPHOST_LOGSOURCE_H
#define SNAPHOST_LOGSOURCE_H

// The source line numbers that snapHost's log lines carry after their function's signature. What
// reads the log matches whole lines, signature and number included, so the numbers are part of
// each line's text and stay as they have always been when the code that writes it moves.
namespace logsource {

constexpr int kInit = 76;
constexpr int kDestroyed = 98;
constexpr int kListening = 108;
constexpr int kSocketError = 180;
constexpr int kLineTooLong = 202;
constexpr int kSent = 230;
constexpr int kPeerLeft = 238;
constexpr int kReceived = 248;

}  // namespace logsource

#endif  // SNAPHOST_LOGSOURCE_H
