#ifndef LOGRECORDER_H
#define LOGRECORDER_H

#include <QList>
#include <QString>
#include <QtGlobal>

// Records every Qt message of the process while it exists.
class LogRecorder {
 public:
  struct Entry {
    QtMsgType type;
    QString text;
  };

  LogRecorder();
  ~LogRecorder();

  QList<Entry> entries() const;
  // Messages whose text starts with prefix.
  int count(const QString& prefix) const;
  bool contains(QtMsgType type, const QString& prefix) const;
  // Messages of the type whose whole text matches the regular expression.
  int matching(QtMsgType type, const QString& pattern) const;
  void clear();

 private:
  QtMessageHandler previous;
};

#endif  // LOGRECORDER_H
