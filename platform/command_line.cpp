// The command line and the program's name as every realisation reads them.

#include "platform/win_app.h"
#include "runtime/save_target.h"
#include "runtime/split_path.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
  if (flag || m_fileNameTaken) return;
  m_strFileName = param;
  m_fileNameTaken = true;
}

void ParseArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    const BOOL flag = !a.empty() && a[0] == '-';
    info.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == arguments.size());
  }
}

std::string AppNameOfExecutable(std::string path) {
  static constexpr std::string_view kDeleted = " (deleted)";
  if (path.size() > kDeleted.size() && path.ends_with(kDeleted))
    path.resize(path.size() - kDeleted.size());
  std::string name = rt::NameOf(path);
  name.resize(name.size() - rt::SplitPathExtension(name).size());
  return name;
}
