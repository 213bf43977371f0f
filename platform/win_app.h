#pragma once
// The application object and the command line.

#include <string>
#include <vector>

#include "platform/win_api.h"

class CWnd;

class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;
  // One argument; flag is TRUE for an argument that begins with "-". The first argument
  // that is not a flag is the file to open, even when it is empty.
  virtual void ParseParam(const char* param, BOOL flag, BOOL last);
  std::string m_strFileName;

 private:
  bool m_fileNameTaken = false;
};

// Splits the arguments after the program's name into flags and the file name. Absolute
// paths begin with "/" here, so only "-" marks a flag.
void ParseArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info);

class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  void ParseCommandLine(CCommandLineInfo& info);

  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// The application's name: the executable file's name without its extension.
std::string AfxGetAppName();
// The same for an executable at `path`; a path the system marks as deleted counts as the file
// it was.
std::string AppNameOfExecutable(std::string path);

// Entry from main: creates the platform, runs InitInstance and ExitInstance of the one
// application object.
int AfxWinMain(int argc, char** argv);
