#include "io/build_file.h"
