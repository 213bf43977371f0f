// The permanent window object of each native window, the same on every system; each
// realisation routes the window's messages to it (platform/window_routing.h).

#include <unordered_map>

#include "platform/cwnd.h"
#include "platform/window_routing.h"

namespace {
std::unordered_map<HWND, CWnd*>& HandleMap() {
  static std::unordered_map<HWND, CWnd*> map;
  return map;
}
}  // namespace

CWnd::~CWnd() {
  if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  auto& map = HandleMap();
  auto it = map.find(hWnd);
  return it == map.end() ? nullptr : it->second;
}

void CWnd::Attach(HWND hWnd) {
  m_hWnd = hWnd;
  HandleMap()[hWnd] = this;
  RouteWindowMessages(hWnd);
}

HWND CWnd::Detach() {
  HWND w = m_hWnd;
  auto& map = HandleMap();
  // A plain object whose window a member took over leaves the window to the member.
  if (auto it = map.find(w); it != map.end() && it->second == this) {
    map.erase(it);
    EndWindowRouting(w);
  }
  m_hWnd = nullptr;
  return w;
}
