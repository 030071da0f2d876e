// The configurator as the user starts it: a small program that holds SIGTERM
// and SIGINT back and becomes the configurator proper (same process). Loading
// the window libraries takes a while; a signal that comes meanwhile stays
// pending across the exec instead of killing the process half started, and
// the configurator takes it once its own handler is in place.
//
// It uses the C library only, and is linked without the C++ one: every start
// loads it before the configurator, so what it loads counts twice.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int, char** argv) {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGINT);
  sigprocmask(SIG_BLOCK, &held, nullptr);

  static constexpr char kProper[] = "configurator-main";
  char program[4096];
  const ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  if (n <= 0) {
    std::perror("configurator: /proc/self/exe");
    return 127;
  }
  // The folder of this program, with its "/", then the configurator proper.
  size_t folder = static_cast<size_t>(n);
  while (folder > 0 && program[folder - 1] != '/') --folder;
  if (folder + sizeof kProper > sizeof program) {
    std::fprintf(stderr, "configurator: the program's folder name is too long\n");
    return 127;
  }
  std::memcpy(program + folder, kProper, sizeof kProper);
  execv(program, argv);
  std::fprintf(stderr, "configurator: cannot start %s: %s\n", program, std::strerror(errno));
  return 127;
}
