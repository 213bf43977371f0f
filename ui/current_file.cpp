#include "ui/current_file.h"

std::string g_strFilePath;
