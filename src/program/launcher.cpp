// The configurator as the user starts it: a small program that holds SIGTERM
// and SIGINT back and becomes the configurator proper (same process). Loading
// the window libraries takes a while; a signal that comes meanwhile stays
// pending across the exec instead of killing the process half started, and
// the configurator takes it once its own handler is in place.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int, char** argv) {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGINT);
  sigprocmask(SIG_BLOCK, &held, nullptr);

  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    std::perror("configurator: /proc/self/exe");
    return 127;
  }
  self[n] = '\0';
  std::string program(self);
  program = program.substr(0, program.rfind('/') + 1) + "configurator-main";
  execv(program.c_str(), argv);
  std::fprintf(stderr, "configurator: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 127;
}
