#include "platform/qt/controls/accessible_controls.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "platform/qt/controls/native_progress.h"
#include "platform/qt/controls/native_spin.h"
#include "platform/qt/controls/native_static.h"

namespace {

// A static text: a label whose name is its accessible name, or its words when it has none,
// and whose words can be read as text.
class AccessibleStatic : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleStatic(NativeStatic* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Words();
    return QAccessibleWidget::text(t);
  }

  QString text(int start, int end) const override { return Words().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Words().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QString Words() const { return QString::fromStdString(static_cast<const NativeStatic*>(object())->Text()); }
};

// A progress bar: its position within its range. Only a click sets it.
class AccessibleProgress : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleProgress(NativeProgress* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return Gauge()->Position(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Gauge()->Maximum(); }
  QVariant minimumValue() const override { return Gauge()->Minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const NativeProgress* Gauge() const { return static_cast<const NativeProgress*>(object()); }
};

// An up-down control: a spin button with its position, which a screen reader may set or step
// as the arrows do.
class AccessibleSpin : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleSpin(NativeSpin* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant currentValue() const override { return Spin()->Position(); }
  void setCurrentValue(const QVariant& value) override {
    Spin()->NativeProc(UDM_SETPOS, 0, MAKELPARAM(static_cast<unsigned>(value.toInt()) & 0xFFFF, 0));
  }
  QVariant maximumValue() const override { return std::max(Spin()->Lower(), Spin()->Upper()); }
  QVariant minimumValue() const override { return std::min(Spin()->Lower(), Spin()->Upper()); }
  QVariant minimumStepSize() const override { return 1; }

  QStringList actionNames() const override {
    return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::increaseAction()) Spin()->Step(+1);
    if (name == QAccessibleActionInterface::decreaseAction()) Spin()->Step(-1);
  }

 private:
  NativeSpin* Spin() const { return static_cast<NativeSpin*>(object()); }
};

}  // namespace

QAccessibleInterface* NativeControlAccessible(const QString&, QObject* object) {
  if (auto* label = qobject_cast<NativeStatic*>(object)) return new AccessibleStatic(label);
  if (auto* gauge = qobject_cast<NativeProgress*>(object)) return new AccessibleProgress(gauge);
  if (auto* spin = qobject_cast<NativeSpin*>(object)) return new AccessibleSpin(spin);
  return nullptr;
}
