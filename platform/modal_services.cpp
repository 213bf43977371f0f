// Which message boxes and file dialogs run, the same on every system: the realisation's own
// (platform/system_modals.h), or a test's.

#include "platform/modal.h"
#include "platform/system_modals.h"

namespace {
ModalServices* g_services = nullptr;
}  // namespace

ModalServices& GetModalServices() { return g_services ? *g_services : SystemModalServices(); }

void SetModalServices(ModalServices* services) { g_services = services; }

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defaultExt, const char*, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_request{openFileDialog != FALSE, defaultExt ? defaultExt : "", flags, filter ? filter : ""},
      m_parent(parent) {}
