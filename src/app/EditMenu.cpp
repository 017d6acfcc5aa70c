/*
 * Builds an Edit menu whose five actions forward Undo, Redo, Cut, Copy and Paste through
 * RunEditCommand to whichever widget has focus in the given window. Just before the menu opens,
 * each action is enabled or disabled by asking CanRunEditCommand about that same widget.
 */
#include "app/EditMenu.h"

#include <QMenu>

#include "controls/EditCommands.h"

namespace qelt {

QMenu* BuildEditMenu(QWidget& window) {
  auto* menu = new QMenu(QStringLiteral("&Edit"), &window);
  menu->setObjectName(QStringLiteral("EditMenu"));
  struct Item {
    const char* text;
    EditCommand command;
    QKeySequence keys;
  };
  const Item items[] = {
      {"Undo", EditCommand::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"Redo", EditCommand::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
      {"Cut", EditCommand::Cut, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"Copy", EditCommand::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"Paste", EditCommand::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)},
  };
  // The menu is a child of the window, so the window outlives the lambdas that hold this pointer.
  QWidget* target = &window;
  for (const Item& item : items) {
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    action->setObjectName(QStringLiteral("Edit") + QString::fromLatin1(item.text));
    // The keys are the box's own; the menu only shows them.
    action->setShortcut(item.keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    const EditCommand command = item.command;
    QObject::connect(action, &QAction::triggered, menu,
                     [target, command] { RunEditCommand(target->focusWidget(), command); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, target] {
    const QList<QAction*> actions = menu->actions();
    // Actions are matched by position, so this order must follow items above; the i < 5 bound
    // keeps to these five entries even if the menu gains more actions.
    const EditCommand order[] = {EditCommand::Undo, EditCommand::Redo, EditCommand::Cut, EditCommand::Copy,
                                 EditCommand::Paste};
    for (qsizetype i = 0; i < actions.size() && i < 5; ++i)
      actions[i]->setEnabled(CanRunEditCommand(target->focusWidget(), order[i]));
  });
  return menu;
}

}  // namespace qelt
