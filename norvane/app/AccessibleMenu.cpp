/*
 * Describes AccessibleMenu and its actions to assistive tools as a tree. A menu's children are its
 * actions, an action's only child is its submenu, and the parent calls lead back up the same way.
 * Nothing about the tree is stored: each call reads the live menu and action, so texts, states and
 * order follow changes at once. The radio role comes from exclusive action groups, whose changes
 * are announced through signals.
 */
#include "AccessibleMenu.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

namespace norvane {

namespace {

// The AccessibleMenu that shows ACTION, if any.
AccessibleMenu* MenuOf(const QAction* action) {
  for (QObject* owner : action->associatedObjects())
    if (auto* menu = qobject_cast<AccessibleMenu*>(owner)) return menu;
  return nullptr;
}

// TEXT without its mnemonic marks: "&Topo Skin" reads "Topo Skin", "&&" "&".
QString WithoutMnemonic(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the mark and takes the next character as it is, so "R&&D" gives "R&D". A single mark
    // at the very end has nothing after it and is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    plain += text[i];
  }
  return plain;
}

bool IsRadioItem(const QAction* action) {
  return action->isCheckable() && action->actionGroup() && action->actionGroup()->isExclusive();
}

class MenuAccessible : public QAccessibleWidget {
 public:
  explicit MenuAccessible(AccessibleMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  QMenu* menu() const { return static_cast<QMenu*>(widget()); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return WithoutMnemonic(menu()->title());
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return static_cast<int>(menu()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> items = menu()->actions();
    return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // An interface of some other kind casts to a null action, which is not in the list, so the
    // answer is -1 as for a null child.
    return child ? static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    QAction* active = menu()->activeAction();
    return active ? QAccessible::queryAccessibleInterface(active) : nullptr;
  }

  // The item that opens the menu: in the menu bar (the platform's item) or in a menu.
  QAccessibleInterface* parent() const override {
    QAction* opener = menu()->menuAction();
    for (QObject* owner : opener->associatedObjects()) {
      if (auto* bar = qobject_cast<QMenuBar*>(owner)) {
        QAccessibleInterface* barFace = QAccessible::queryAccessibleInterface(bar);
        // The action's position in the bar serves as the child index there.
        return barFace ? barFace->child(static_cast<int>(bar->actions().indexOf(opener))) : nullptr;
      }
      if (qobject_cast<AccessibleMenu*>(owner) && owner != menu()) return QAccessible::queryAccessibleInterface(opener);
    }
    // Reached when no menu bar or AccessibleMenu holds the opener, as for a menu used only as a
    // popup.
    return QAccessibleWidget::parent();
  }
};

class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit MenuItemAccessible(QAction* action) : QAccessibleObject(action) {}

  QAction* action() const { return static_cast<QAction*>(object()); }
  AccessibleMenu* menu() const { return MenuOf(action()); }

  // An action taken out of its AccessibleMenu turns invalid here even though the object still
  // exists.
  bool isValid() const override { return QAccessibleObject::isValid() && menu(); }
  QWindow* window() const override { return menu() ? menu()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
  int childCount() const override { return action()->menu() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action()->menu() ? QAccessible::queryAccessibleInterface(action()->menu()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action()->menu() && child->object() == action()->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return WithoutMnemonic(action()->text());
      case QAccessible::Description:
        return action()->statusTip();
      case QAccessible::Accelerator:
        return keys().join(QLatin1Char(' '));
      default:
        return QString();
    }
  }

  QRect rect() const override {
    QMenu* owner = menu();
    // The geometry is used only while the menu is on screen; otherwise the rectangle is empty.
    if (!owner || !owner->isVisible()) return QRect();
    const QRect r = owner->actionGeometry(action());
    // actionGeometry() is relative to the menu, while accessible rectangles are in screen
    // coordinates.
    return QRect(owner->mapToGlobal(r.topLeft()), r.size());
  }

  QAccessible::Role role() const override {
    if (action()->isSeparator()) return QAccessible::Separator;
    return IsRadioItem(action()) ? QAccessible::RadioButton : QAccessible::MenuItem;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    QMenu* owner = menu();
    s.checkable = action()->isCheckable();
    s.checked = action()->isChecked();
    s.disabled = !action()->isEnabled();
    s.invisible = !action()->isVisible() || !owner || !owner->isVisible();
    s.hasPopup = action()->menu() != nullptr;
    s.focusable = !action()->isSeparator();
    // The active action counts as the focus, and only while its menu is open.
    s.focused = owner && owner->isVisible() && owner->activeAction() == action();
    s.selectable = s.focusable;
    s.selected = s.focused;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // The cast is needed because the action interface is the second base class: its address
    // differs from this, and a void pointer would not be adjusted.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // Offers one action at most: opening the submenu if there is one, else pressing. Separators and
  // disabled items offer none.
  QStringList actionNames() const override {
    if (action()->isSeparator() || !action()->isEnabled()) return {};
    return action()->menu() ? QStringList{showMenuAction()} : QStringList{pressAction()};
  }
  void doAction(const QString& name) override {
    QMenu* owner = menu();
    if (!owner || !action()->isEnabled()) return;
    if (name == showMenuAction() && action()->menu()) {
      if (owner->isVisible()) owner->setActiveAction(action());  // opens the submenu
    } else if (name == pressAction() && !action()->menu()) {
      // The menu closes before the action runs, so it is not left open over whatever the action
      // shows.
      if (owner->isVisible()) owner->hide();
      action()->trigger();
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return keys(); }

 private:
  // The item's shortcut, else its mnemonic.
  QStringList keys() const {
    // Without a shortcut, "&Topo Skin" gives Alt+T; with neither, the list is empty.
    const QKeySequence key =
        action()->shortcut().isEmpty() ? QKeySequence::mnemonic(action()->text()) : action()->shortcut();
    return key.isEmpty() ? QStringList() : QStringList{key.toString(QKeySequence::NativeText)};
  }
};

}  // namespace

AccessibleMenu::AccessibleMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

QAccessibleInterface* CreateMenuAccessible(AccessibleMenu* menu) { return new MenuAccessible(menu); }

QAccessibleInterface* CreateMenuItemAccessible(QAction* action) {
  // An action in no AccessibleMenu gets null, which leaves it to Qt's own handling.
  return MenuOf(action) ? new MenuItemAccessible(action) : nullptr;
}

// Connects only the actions already in the group, so call it after they are added.
void AnnounceRadioChanges(QActionGroup* group) {
  for (QAction* action : group->actions()) {
    QObject::connect(action, &QAction::toggled, group, [action] {
      QAccessible::State checked;
      // Marks which state changed, not its new value, so the event is the same for checking and
      // unchecking. Moving the choice sends two, one for each item.
      checked.checked = true;
      QAccessibleStateChangeEvent event(action, checked);
      QAccessible::updateAccessibility(&event);
    });
  }
}

}  // namespace norvane
