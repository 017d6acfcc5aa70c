/*
 * Builds the Help menu from a fixed table, one action per entry, each opening its help page when
 * triggered. Under the Qt platform the page is shown by name. Any other platform gets its general
 * help, number 0, for every entry.
 */
#include "app/HelpMenu.h"

#include <QAction>
#include <QMenu>

#include "platform/QtPlatform.h"

namespace qelt {

namespace {

void ShowPage(const char* name) {
  // Only the Qt platform can show a page by name, so every other platform shows the same help
  // whichever entry was chosen.
  if (auto* qt = dynamic_cast<QtPlatform*>(&CurrentPlatform()))
    qt->ShowHelpPage(QString::fromLatin1(name));
  else
    CurrentPlatform().ShowHelp(0);
}

}  // namespace

QMenu* BuildHelpMenu(QWidget& window) {
  auto* menu = new QMenu(QStringLiteral("&Help"), &window);
  menu->setObjectName(QStringLiteral("HelpMenu"));
  struct Entry {
    const char* name;
    const char* text;
    const char* page;
  };
  // F1 stays with the screen being answered: it opens that screen's help.
  const Entry entries[] = {
      {"HelpContentsAction", "&Contents", "contents.html"},
      {"UserGuideAction", "&User's guide", "guide.html"},
      {"MessagesHelpAction", "&Messages of the checks", "messages.html"},
  };
  for (const Entry& e : entries) {
    QAction* action = menu->addAction(QString::fromLatin1(e.text));
    action->setObjectName(QString::fromLatin1(e.name));
    // The lambda copies only the page pointer. It points to a string literal, so it stays valid
    // after the local table is gone.
    QObject::connect(action, &QAction::triggered, menu, [page = e.page] { ShowPage(page); });
  }
  return menu;
}

}  // namespace qelt
