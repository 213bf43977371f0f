#include "app/planner_app.h"
#include "runtime/file_size_signal.h"

// The one application object.
CPlannerApp theApp;

int main(int argc, char** argv) {
  rt::IgnoreFileSizeSignal();
  return AfxWinMain(argc, argv);
}
