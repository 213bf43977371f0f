#pragma once
// Drives tarnwick2.exe as a person would, from a program of its own under the same wine:
// keys and clicks through SendInput, read back through the controls' own messages.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

// The File popup's items, counted from its first, on which Alt+F opens it.
enum class FileMenuItem { kOpen = 1, kSaveAs = 2, kExport = 3, kSave = 4 };

// The static control of a message box that holds its text.
constexpr int kMessageBoxText = 0xFFFF;

class PlannerWindow {
 public:
  // Starts the program with `arguments` and, unless told otherwise, waits for its main window.
  explicit PlannerWindow(const std::wstring& arguments = L"", bool waitForMain = true);
  ~PlannerWindow();
  PlannerWindow(const PlannerWindow&) = delete;
  PlannerWindow& operator=(const PlannerWindow&) = delete;

  HWND Main() const { return m_main; }
  DWORD ProcessId() const { return m_process.dwProcessId; }
  HWND Item(int id) const { return ::GetDlgItem(m_main, id); }
  std::string Text(HWND window) const;
  int SpinPos(int spinId) const;
  int GaugePos(int gaugeId) const;
  // The window of the program that has the keyboard focus.
  HWND Focus() const;

  void Click(HWND window, int x, int y) const;  // client pixels of `window`
  void ClickCentre(HWND window) const;
  void Type(const std::wstring& text) const;
  void Key(WORD vk, bool withAlt = false) const;

  // Input goes to the window that has the focus: clicks `target` until it has it.
  void FocusByClick(HWND target) const;
  // Types into `box` in place of what it holds, as a person enters a value; true once the box
  // shows what was typed.
  bool ReplaceText(HWND box, const std::wstring& typed) const;
  void ChooseFileMenuItem(FileMenuItem item) const;
  // The file dialog answered by keys: the name typed, then Enter.
  void EnterFileName(const std::wstring& name) const;

  // A dialog of the program's other than its main window and `besides`, as it appears.
  HWND WaitForDialog(HWND besides = nullptr) const;
  // A message box of the program's, as it appears.
  HWND WaitForMessageBox() const;

 private:
  PROCESS_INFORMATION m_process{};
  HWND m_main = nullptr;
};

// Polls `done` until it holds or `limit` passes; true when it held.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5));
// A visible top-level window of the process that `accept` takes, as it appears; null when none
// does within `limit`.
HWND WaitForTopLevel(DWORD processId, const std::function<bool(HWND)>& accept,
                     std::chrono::milliseconds limit);
// A top-level window of the process with this caption, as it appears.
HWND WaitForWindow(DWORD processId, const std::wstring& caption);
// The child of `parent` whose text is `text`, or null.
HWND ChildWithText(HWND parent, const std::wstring& text);

// A key, with `modifier` held (0 for none), to whichever window has the focus.
void PressKey(WORD vk, WORD modifier = 0);
void RightClickAt(POINT screen);
// The centre of `window` on the screen.
POINT CentreOnScreen(HWND window);
// A point of the main window in its template's dialog units, on the screen. The dialog units of
// another process's dialog are its own (MapDialogRect does not reach them under wine), so they
// are taken from the client area that the template's size fills.
POINT DialogPointOnScreen(HWND main, int dialogX, int dialogY);
// A point of the main window's own background, between its first two group frames.
POINT BackgroundOnScreen(HWND main);

std::string Utf8(const std::wstring& wide);
std::wstring Wide(const std::string& utf8);
// The program under test (TW_PLANNER, a Windows path).
std::wstring PlannerProgram();
// The folder this test's files go to (TW_SCRATCH, a Windows path), with a trailing "\".
std::wstring ScratchFolder();
// A file's bytes; empty when it cannot be read.
std::string FileBytes(const std::wstring& path);
