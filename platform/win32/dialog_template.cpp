#include "platform/win32/dialog_template.h"

#include <cstring>
#include <string>

#include "platform/win32/sdk.h"
#include "platform/win32/text.h"

namespace {

// The fields of an extended template one after the other, each item on a DWORD boundary.
class TemplateWriter {
 public:
  void Word(WORD w) { Append(&w, sizeof w); }
  void Dword(DWORD d) { Append(&d, sizeof d); }
  void Short(short s) { Append(&s, sizeof s); }
  void Byte(BYTE b) { Append(&b, sizeof b); }
  void Text(const std::string& text) {
    const std::wstring wide = WideText(text);
    Append(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  }
  void AlignToDword() {
    while (m_bytes.size() % sizeof(DWORD)) m_bytes.push_back(0);
  }
  std::vector<DWORD> Take() {
    AlignToDword();
    std::vector<DWORD> words(m_bytes.size() / sizeof(DWORD));
    std::memcpy(words.data(), m_bytes.data(), m_bytes.size());
    return words;
  }

 private:
  void Append(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
  }
  std::vector<unsigned char> m_bytes;
};

struct ControlClass {
  const wchar_t* name;
  DWORD style;  // what the kind of control always has
};

ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kEdit:
      return {WC_EDITW, 0};
    case ControlKind::kStatic:
      return {WC_STATICW, 0};
    case ControlKind::kGroupBox:
      return {WC_BUTTONW, BS_GROUPBOX};
    case ControlKind::kSpin:
      return {UPDOWN_CLASSW, 0};
    case ControlKind::kProgress:
      return {PROGRESS_CLASSW, 0};
    case ControlKind::kIcon:
      return {WC_STATICW, SS_ICON};
    case ControlKind::kButton:
      return {WC_BUTTONW, 0};
  }
  return {WC_STATICW, 0};
}

void WriteClassName(TemplateWriter& w, const wchar_t* name) {
  for (const wchar_t* c = name; *c; ++c) w.Word(static_cast<WORD>(*c));
  w.Word(0);
}

}  // namespace

std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialog) {
  TemplateWriter w;
  w.Word(1);       // dlgVer
  w.Word(0xFFFF);  // signature of the extended template
  w.Dword(0);      // helpID
  w.Dword(dialog.exStyle);
  // Shown by the program once it is set up; the menu bar is set after creation.
  w.Dword((dialog.style | WS_POPUP | DS_SETFONT) & ~static_cast<DWORD>(WS_VISIBLE));
  w.Word(static_cast<WORD>(dialog.controls.size()));
  w.Short(0);
  w.Short(0);
  w.Short(static_cast<short>(dialog.cx));
  w.Short(static_cast<short>(dialog.cy));
  w.Word(0);  // no menu resource
  w.Word(0);  // the system's dialog class
  w.Text(dialog.caption);
  w.Word(static_cast<WORD>(dialog.fontPoints));
  w.Word(FW_NORMAL);
  w.Byte(FALSE);  // italic
  w.Byte(SHIFTJIS_CHARSET);
  w.Text(dialog.fontFace);
  for (const ControlTemplate& c : dialog.controls) {
    w.AlignToDword();
    const ControlClass cls = ClassOf(c.kind);
    w.Dword(0);  // helpID
    w.Dword(c.exStyle);
    w.Dword(c.style | cls.style | WS_CHILD | WS_VISIBLE);
    w.Short(static_cast<short>(c.x));
    w.Short(static_cast<short>(c.y));
    w.Short(static_cast<short>(c.cx));
    w.Short(static_cast<short>(c.cy));
    w.Dword(static_cast<DWORD>(c.id));
    WriteClassName(w, cls.name);
    // An icon's text names its resource; the program sets the image once the control exists.
    w.Text(c.kind == ControlKind::kIcon ? std::string() : c.text);
    w.Word(0);  // no creation data
  }
  return w.Take();
}
