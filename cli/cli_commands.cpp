#include "cli/cli_commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "runtime/program_start.h"
#include "version.h"

namespace cli {
namespace {

constexpr std::array<std::string_view, 2> kEncodings = {kCp932, kUtf8};
constexpr std::array<std::string_view, 2> kEols = {kCrLf, kLf};
constexpr OptionRule kJsonOptions[] = {{kJsonOption, {}}};
constexpr OptionRule kExportOptions[] = {{kEncodingOption, kEncodings}, {kEolOption, kEols}};

constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();

struct Command {
  std::string_view name;
  std::string_view synopsis;  // what follows the name in the usage text
  std::string_view help;      // its lines in the usage text, "\n" between them
  std::size_t minOperands;
  std::size_t maxOperands;
  std::span<const OptionRule> options;
  int troubleStatus;  // when standard output cannot be written
  int (*run)(const CommandLine&, const Streams&);
};

// clang-format off: one command a row, its texts on lines of their own
// One command a row, its help text's lines each on a line of its own.
// clang-format off
constexpr Command kCommands[] = {
    {"new", "[OUT]",
     "an empty build, as New leaves the window, to OUT or\n"
     "to standard output",
     0, 1, {}, kExitFileError, New},
    {"show", "[--json] FILE",
     "the 60 skills (number, label, value) and the total;\n"
     "--json: also the memo, as one JSON object (UTF-8)",
     1, 1, kJsonOptions, kExitFileError, Show},
    {"total", "FILE", "the total as the window shows it", 1, 1, {}, kExitFileError, Total},
    {"export", "[--encoding cp932|utf-8] [--eol crlf|lf] FILE [OUT]",
     "the text export to OUT, or to standard output when OUT\n"
     "is missing or \"-\"; code page 932 with CR LF unless asked\n"
     "otherwise, UTF-8 with LF unless --eol crlf",
     1, 2, kExportOptions, kExitFileError, Export},
    {"convert", "FILE OUT", "read FILE and save it as OUT", 2, 2, {}, kExitFileError, Convert},
    {"set", "FILE OUT SKILL=TEXT...",
     "commit each TEXT to SKILL as its edit box would,\n"
     "then save as OUT; SKILL is 1 to 60 or a screen label",
     3, kAny, {}, kExitFileError, Set},
    {"preset", "FILE OUT TITLE...",
     "apply each title (command id or menu text) in order,\n"
     "then save as OUT",
     3, kAny, {}, kExitFileError, Preset},
    {"diff", "[--json] A B",
     "each skill whose values differ (number, label, A, B,\n"
     "B - A), both totals, and whether the memos differ;\n"
     "status 0 the same, 1 different, 2 trouble",
     2, 2, kJsonOptions, kExitTrouble, Diff},
    {"list", "skills|titles",
     "the skills (number, label) or the titles (command id,\n"
     "text, level, family) that set and preset take",
     1, 1, {}, kExitFileError, List},
};
// clang-format on
// clang-format on

constexpr std::size_t kHelpColumn = 30;
constexpr std::string_view kHelpCommand = "help";  // the help as a command, as -h and --help

std::string UsageText() {
  std::string text = "Usage: tarnwick2-cli COMMAND ARGUMENTS\n\n";
  const auto entry = [&text](std::string_view left, std::string_view help) {
    std::string line = "  " + std::string(left);
    if (line.size() + 2 > kHelpColumn) {
      text += line + "\n";
      line.clear();
    }
    for (std::size_t at = 0; at <= help.size();) {
      const std::size_t end = std::min(help.find('\n', at), help.size());
      line.resize(kHelpColumn, ' ');
      text += line + std::string(help.substr(at, end - at)) + "\n";
      line.clear();
      at = end + 1;
    }
  };
  for (const Command& command : kCommands) {
    entry(std::string(command.name) + " " + std::string(command.synopsis), command.help);
  }
  entry("-h, --help, help", "this text");
  entry("--version", "the program's version");
  text +=
      "\n"
      "FILE \"-\" is standard input, OUT \"-\" standard output (\"./-\" is a file of\n"
      "that name). OUT may be FILE itself. \"--\" ends the options.\n"
      "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage;\n"
      "diff: 0 the same, 1 different, 2 trouble.\n";
  return text;
}

const Command* FindCommand(std::string_view name) {
  const auto found = std::ranges::find(kCommands, name, &Command::name);
  return found == std::end(kCommands) ? nullptr : found;
}

int RunCommand(const Command& command, std::span<const std::string> words, const Streams& s) {
  const std::string name(command.name);
  std::string error;
  const std::optional<CommandLine> line = SplitCommandLine(words, command.options, error);
  if (!line) return UsageError(s, name + ": " + error);
  const std::size_t count = line->operands.size();
  if (count < command.minOperands || count > command.maxOperands) {
    return UsageError(s, name + " takes " + std::string(command.synopsis) + ", not " +
                             std::to_string(count) + " argument" + (count == 1 ? "" : "s"));
  }
  return command.run(*line, s);
}

// Runs what the words ask for; `command` is set once they name one.
int Dispatch(std::span<const std::string> args, const Streams& s, const Command*& command) {
  if (args.empty()) return UsageError(s, "no command given");
  if (AsksForHelp(args) || args[0] == kHelpCommand) {
    s.out << UsageText();
    return kExitOk;
  }
  const std::string& name = args[0];
  if (name == "--version") {
    if (args.size() > 1) return UsageError(s, "--version takes no arguments");
    s.out << kVersionText << '\n';
    return kExitOk;
  }
  command = FindCommand(name);
  if (command == nullptr) {
    return UsageError(s, (name.starts_with("-") ? "unknown option " : "unknown command ") + name);
  }
  return RunCommand(*command, args.subspan(1), s);
}

}  // namespace

int Run(int argc, char** argv, StandardOutput& out, std::ostream& err) {
  const Streams s{out, err};
  const Command* command = nullptr;
  int status;
  try {
    const std::vector<std::string> words = rt::ProgramArguments(argc, argv);
    status = Dispatch(words, s, command);
  } catch (const std::bad_alloc&) {
    // Reading and saving report a lack of memory as their own failure; what is left is the
    // text a command prints, which then cannot be given.
    if (command != nullptr) {
      FileError(s, kStandardOutputName, kOutputFailed, rt::SaveStatus::SystemError(ENOMEM));
      return command->troubleStatus;
    }
    err << kProgram << ": " << std::strerror(ENOMEM) << "\n";
    return kExitFileError;
  }
  out.flush();
  if (out) return status;
  // What was printed did not all arrive: that is the command's trouble, whatever it found.
  FileError(s, kStandardOutputName, kOutputFailed,
            out.Error() != 0 ? rt::SaveStatus::SystemError(out.Error()) : rt::SaveStatus());
  if (status == kExitUsage) return status;
  return command != nullptr ? command->troubleStatus : kExitFileError;
}

}  // namespace cli
