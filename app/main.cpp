#include <cstdio>
#include <string_view>

#include "app/planner_app.h"
#include "runtime/file_size_signal.h"
#include "version.h"

// The one application object.
CPlannerApp theApp;

namespace {

constexpr const char* kUsageText =
    "Usage: tarnwick2 [FILE]\n"
    "\n"
    "Opens the planner's window, with the build file FILE loaded when one is given: the\n"
    "first argument that does not begin with \"-\". Other arguments are ignored.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the program's version";

// The arguments that are answered with a text, without a window and so without a display.
struct TextAnswer {
  std::string_view argument;
  const char* text;
};
const TextAnswer kTextAnswers[] = {{"--help", kUsageText}, {"--version", kVersionText}};

int Answer(const char* text) {
  if (std::printf("%s\n", text) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fputs("tarnwick2: standard output: write failed\n", stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  for (int i = 1; i < argc; ++i) {
    for (const TextAnswer& answer : kTextAnswers) {
      if (argv[i] == answer.argument) return Answer(answer.text);
    }
  }
  return AfxWinMain(argc, argv);
}
