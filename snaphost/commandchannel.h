#ifndef COMMANDCHANNEL_H
#define COMMANDCHANNEL_H

#include <QByteArray>
#include <QHash>
#include <QLocalSocket>
#include <QString>

#include <functional>

#include "commandframer.h"

class QLocalServer;

// The local-socket side of the command channel: the server, the accepted connections by their
// descriptors, each with the framer of its inbound lines, and the reply lines written to them.
// A connection is cut off when its open line passes the framer's limit or its peer leaves more
// than kUnreadReplyLimit bytes of replies unread. The owner wires each accepted socket's signals
// and hands their notifications back here; the channel's log lines name the owner's entry points.
class CommandChannel {
 public:
  using Watch = std::function<void(QLocalSocket* socket)>;
  using Deal = std::function<void(int descriptor, const QString& line)>;

  // Replies a peer leaves unread beyond this are not kept: the peer is cut off.
  static const qint64 kUnreadReplyLimit = 4 * 1024 * 1024;

  explicit CommandChannel(QObject* owner);
  ~CommandChannel();
  CommandChannel(const CommandChannel&) = delete;
  CommandChannel& operator=(const CommandChannel&) = delete;

  // True when a live server already answers on the name.
  static bool serverAnswers(const QString& name);

  // Creates the server, a child of the owner that only the owner's user may reach, in place of a
  // stale one of that name; true when it listens.
  bool listen(const QString& name);
  // Null until listen() was called.
  QLocalServer* server() const { return localServer; }

  // Takes the connections waiting at the server, up to a backlog's worth, and has `watch` wire
  // each one that is stored.
  void acceptWaiting(const Watch& watch);
  // Hands every line that has arrived on the socket to `deal`, in order, for as long as its
  // connection lasts.
  void read(QLocalSocket* socket, const Deal& deal);
  // Forgets the socket's connection and deletes the socket once control is back in the event
  // loop; a reply addressed to it from now on is dropped.
  void drop(QLocalSocket* socket);

  // The socket stored under the descriptor, null when there is none.
  QLocalSocket* socket(int descriptor) const;
  // Sends the bytes and a line end to the connection under the descriptor, if there is one. The
  // log shows the text when the caller has one (UTF-8 cannot hold every QString), else the bytes
  // decoded.
  void write(int descriptor, QByteArray bytes, const QString& text = QString());

  // Cuts every socket's signals, forgets the connections and deletes the server with its sockets.
  void close();

 private:
  struct Connection {
    QLocalSocket* socket;
    CommandFramer framer;
  };
  using Table = QHash<int, Connection>;

  void accept(QLocalSocket* socket, const Watch& watch);
  Table::iterator find(const QLocalSocket* socket);
  void forget(Table::iterator connection);

  QObject* owner;
  QLocalServer* localServer = nullptr;
  Table socketMap;
};

#endif  // COMMANDCHANNEL_H
