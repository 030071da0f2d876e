/*
 * Counts the bytes written and the port reopenings, and empties the trees the completion check
 * reads. Bytes are counted and onSent is called only for lines the router accepted.
 */
#include "readbench_host.h"

#include "link/serialops.h"

namespace readbench {

bool BenchHost::SendCommand(const QByteArray& line, int32_t linkType) {
  if (!router_.send(line, linkType)) return false;
  bytesSent_ += line.size();
  if (onSent) onSent(line);
  return true;
}

void BenchHost::ReopenSerialPort(int16_t port) {
  ++reopens_;
  ::ReopenSerialPort(serial_, port);
}

void BenchHost::ClearDeviceDisplay() {
  for (int c = 0; c < 2; ++c) {
    trees_.TreeViewInput[c].Clear();
    trees_.TreeViewOutput[c].Clear();
  }
}

}  // namespace readbench
