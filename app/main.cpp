// build/brindlecove: the game in its window, or the headless driver with --headless.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("brindlecove: the window front end is not built yet");
  return 0;
}
