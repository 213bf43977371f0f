#pragma once
// Drives tarnwick2.exe as a person would, from a program of its own under the same wine:
// keys and clicks through SendInput, read back through the controls' own messages.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

class PlannerWindow {
 public:
  // Starts the program with `arguments` and, unless told otherwise, waits for its main window.
  explicit PlannerWindow(const std::wstring& arguments = L"", bool waitForMain = true);
  ~PlannerWindow();
  PlannerWindow(const PlannerWindow&) = delete;
  PlannerWindow& operator=(const PlannerWindow&) = delete;

  HWND Main() const { return m_main; }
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

 private:
  PROCESS_INFORMATION m_process{};
  HWND m_main = nullptr;
};

// Polls `done` until it holds or `limit` passes; true when it held.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5));
// A top-level window of the process with this caption, as it appears.
HWND WaitForWindow(DWORD processId, const std::wstring& caption);
std::string Utf8(const std::wstring& wide);
std::wstring Wide(const std::string& utf8);
// The folder this test's files go to (TW_SCRATCH, a Windows path), with a trailing "\".
std::wstring ScratchFolder();
