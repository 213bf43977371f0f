/*
 * Starts the planner as a separate process, finds its main window by process and caption, and then
 * feeds it real mouse and keyboard input. Input goes through the system's queue to whatever has
 * the focus or lies under the cursor, so a caller has to focus the right control before typing.
 * State is read back by messages to the controls, and since the program reacts in its own time,
 * callers poll with Eventually. The main window's handle stays null when the start fails, the wait
 * runs out or no wait was asked for.
 */
#include "tests/win32/window_driver.h"

#include <commctrl.h>

#include <thread>
#include <vector>

namespace {
constexpr const wchar_t* kMainCaption = L"ポコ泥シミュレータorz";

// Passed through EnumWindows to the callback. The caption is borrowed and must outlive the search.
struct Search {
  DWORD processId;
  const std::wstring* caption;
  HWND found;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(window, &pid);
  // Returning TRUE goes on to the next window, FALSE ends the enumeration. Hidden windows are
  // passed over, so a window is found once it shows.
  if (pid != search->processId || !::IsWindowVisible(window)) return TRUE;
  wchar_t caption[256] = {};
  ::GetWindowTextW(window, caption, 256);
  if (*search->caption != caption) return TRUE;
  search->found = window;
  return FALSE;
}

// One SendInput call keeps a press and its release together, with no other input in between. The
// pause gives the program time to react before the next step.
void Send(std::vector<INPUT> inputs) {
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

INPUT KeyInput(WORD vk, WORD scan, DWORD flags) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = scan;
  in.ki.dwFlags = flags;
  return in;
}
}  // namespace

std::string Utf8(const std::wstring& wide) {
  // Four bytes a unit is more than enough, as a UTF-16 unit needs at most three in UTF-8. The
  // string is then cut to the length written, which is zero for empty input.
  std::string out(static_cast<std::size_t>(wide.size() * 4), '\0');
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::wstring Wide(const std::string& utf8) {
  // UTF-8 never has fewer bytes than the UTF-16 units it turns into, so the byte count is room
  // enough.
  std::wstring out(utf8.size(), L'\0');
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      out.data(), static_cast<int>(out.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// With the variable unset the result is empty, and a file name appended to it is then relative to
// the current folder.
std::wstring ScratchFolder() {
  wchar_t folder[MAX_PATH] = {};
  ::GetEnvironmentVariableW(L"TW_SCRATCH", folder, MAX_PATH);
  std::wstring f = folder;
  if (!f.empty() && f.back() != L'\\') f += L'\\';
  return f;
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tried before the clock is read, so it runs at least once even with a limit of
  // zero.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

HWND WaitForWindow(DWORD processId, const std::wstring& caption) {
  // Kept outside the polled function so that the handle found survives it; still null after 20
  // seconds without a match.
  Search search{processId, &caption, nullptr};
  Eventually(
      [&] {
        ::EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      std::chrono::seconds(20));
  return search.found;
}

PlannerWindow::PlannerWindow(const std::wstring& arguments, bool waitForMain) {
  wchar_t program[MAX_PATH] = {};
  ::GetEnvironmentVariableW(L"TW_PLANNER", program, MAX_PATH);
  // Quoted so that a path with spaces stays one argument. CreateProcessW may write to the command
  // line, hence a string of its own.
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &m_process))
    return;
  if (!waitForMain) return;
  m_main = WaitForWindow(m_process.dwProcessId, kMainCaption);
  if (m_main) {
    ::SetForegroundWindow(m_main);
    // Lets the activation settle, since keys sent earlier could go to another window.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
}

PlannerWindow::~PlannerWindow() {
  if (m_process.hProcess) {
    // Closed as a person closes it; a program still busy with a box of its own is ended.
    if (m_main && ::IsWindow(m_main)) ::PostMessageW(m_main, WM_CLOSE, 0, 0);
    // Without a main window nothing was asked to close, so a process still running is ended at
    // once.
    const DWORD wait = m_main ? 5000 : 0;
    if (::WaitForSingleObject(m_process.hProcess, wait) != WAIT_OBJECT_0)
      ::TerminateProcess(m_process.hProcess, 1);
    ::CloseHandle(m_process.hProcess);
    ::CloseHandle(m_process.hThread);
  }
}

// WM_GETTEXT also reads controls of another process, which GetWindowText does not. Text beyond
// 1023 characters is cut off.
std::string PlannerWindow::Text(HWND window) const {
  wchar_t text[1024] = {};
  ::SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return Utf8(text);
}

int PlannerWindow::SpinPos(int spinId) const {
  return static_cast<int>(::SendMessageW(Item(spinId), UDM_GETPOS32, 0, 0));
}

int PlannerWindow::GaugePos(int gaugeId) const {
  return static_cast<int>(::SendMessageW(Item(gaugeId), PBM_GETPOS, 0, 0));
}

HWND PlannerWindow::Focus() const {
  // GetFocus would see just the calling thread's windows, so the focus is asked of the thread that
  // owns the main window.
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return ::GetGUIThreadInfo(::GetWindowThreadProcessId(m_main, nullptr), &info) ? info.hwndFocus
                                                                                : nullptr;
}

void PlannerWindow::Click(HWND window, int x, int y) const {
  // The button events carry no position and act where the cursor is, so the cursor is first moved
  // to the point in screen pixels.
  POINT at{x, y};
  ::ClientToScreen(window, &at);
  ::SetCursorPos(at.x, at.y);
  INPUT down{}, up{};
  down.type = up.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  Send({down, up});
}

void PlannerWindow::ClickCentre(HWND window) const {
  RECT r;
  ::GetClientRect(window, &r);
  Click(window, r.right / 2, r.bottom / 2);
}

void PlannerWindow::Type(const std::wstring& text) const {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    // The character travels in the scan field with no virtual key, which makes typing independent
    // of the keyboard layout. L"45" becomes four events: press and release of 4, then of 5.
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE));
    inputs.push_back(KeyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  Send(inputs);
}

void PlannerWindow::Key(WORD vk, bool withAlt) const {
  std::vector<INPUT> inputs;
  if (withAlt) inputs.push_back(KeyInput(VK_MENU, 0, 0));
  inputs.push_back(KeyInput(vk, 0, 0));
  inputs.push_back(KeyInput(vk, 0, KEYEVENTF_KEYUP));
  // Alt goes down first and comes up last, around the key. Left down, it would turn later keys
  // into menu shortcuts.
  if (withAlt) inputs.push_back(KeyInput(VK_MENU, 0, KEYEVENTF_KEYUP));
  Send(inputs);
}
