#include "app/planner_app.h"

// The one application object.
CPlannerApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
