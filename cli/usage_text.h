#pragma once

namespace cli {

inline constexpr const char* kUsageText =
    "Usage: tarnwick2-cli COMMAND ARGUMENTS\n"
    "\n"
    "  show FILE                   the 60 skills (number, label, value) and the total\n"
    "  total FILE                  the total as the window shows it\n"
    "  export FILE [OUT]           the text export (code page 932, CR LF) to OUT,\n"
    "                              or to standard output when OUT is missing or \"-\"\n"
    "  convert FILE OUT            read FILE and save it as OUT\n"
    "  set FILE OUT SKILL=TEXT...  commit each TEXT to SKILL as its edit box would,\n"
    "                              then save as OUT; SKILL is 1 to 60 or a screen label\n"
    "  preset FILE OUT TITLE...    apply each title (command id or menu text) in order,\n"
    "                              then save as OUT\n"
    "  --help                      this text\n"
    "  --version                   the program's version\n"
    "\n"
    "FILE \"-\" is an empty build. OUT may be FILE itself.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

}  // namespace cli
