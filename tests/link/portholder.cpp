// Holds a serial port the way another program would, until its input closes:
//   link_port_holder qt PATH      through the serial-port library
//   link_port_holder flock PATH   a plain open with an exclusive flock()
#include <QCoreApplication>
#include <QSerialPort>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QByteArray mode = argv[1];
  QSerialPort port(QString::fromLocal8Bit(argv[2]));
  int fd = -1;
  bool held = false;
  if (mode == "qt") {
    held = port.open(QIODevice::ReadWrite);
  } else if (mode == "flock") {
    fd = ::open(argv[2], O_RDWR | O_NOCTTY);
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  }
  std::printf(held ? "held\n" : "failed\n");
  std::fflush(stdout);
  if (!held) return 1;
  char c;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  if (fd >= 0) ::close(fd);
  return 0;
}
