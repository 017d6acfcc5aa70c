/*
 * Builds Qt widgets for a TChildForm's controls and keeps both sides in step. The constructor
 * makes one widget per control, through a factory registered for its kind or else a built-in
 * widget. It places the widget, refreshes it from the model, chains the tab order and registers
 * the view as the form's observer. After that, ControlChanged and FocusRequested carry the
 * program's changes to the widgets. Signal lambdas and the event filter write the user's input
 * back through the UserSet calls and run the control's handlers. widgets_ is the control-to-widget
 * lookup for refresh, focus and scaling, and refreshing_ lets the lambdas ignore signals raised by
 * Refresh itself.
 */
#include "interview/ScreenView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "controls/TColorButton.h"
#include "controls/TTextLbl.h"
#include "interview/AccessibleNames.h"
#include "platform/Latin1.h"
#include "store/Amounts.h"

namespace qelt {

namespace {

// Shared by every view; a kind found here is built by its factory instead of the built-in switch.
std::map<ControlKind, ScreenView::WidgetFactory>& Factories() {
  static std::map<ControlKind, ScreenView::WidgetFactory> factories;
  return factories;
}

// Until the tax edit exists: amounts as plain numbers, everything else as text.
QString TaxEditText(const ScreenControl& c) {
  // An amount whose magnitude is under 0.001 shows as an empty box; ntCurrencyCnt is formatted
  // with cents, any other stored number as a whole number.
  if (!StoresNumber(c.numericType)) return ToQString(c.Text());
  if (std::fabs(c.Value()) < 0.001L) return {};
  return ToQString(c.numericType == TNumericType::ntCurrencyCnt ? FormatCents(c.Value())
                                                                : FormatWhole(c.Value()));
}

}  // namespace

// An empty factory removes the kind, so Create goes back to its built-in widget.
void ScreenView::SetWidgetFactory(ControlKind kind, WidgetFactory factory) {
  if (factory)
    Factories()[kind] = std::move(factory);
  else
    Factories().erase(kind);
}

namespace {

// A screen is a pane of its own to assistive technology, read by its caption
// as the focus moves into it.
QAccessibleInterface* ScreenPaneFactory(const QString& className, QObject* object) {
  // Only objects of this class get the pane interface; null lets Qt try its other factories.
  if (className == QLatin1String("qelt::ScreenView") && object && object->isWidgetType())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
  return nullptr;
}

}  // namespace

ScreenView::ScreenView(TChildForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  // The lambda runs once per process, so the factory is installed once however many views are
  // built.
  static const bool paneInstalled = [] {
    QAccessible::installFactory(ScreenPaneFactory);
    return true;
  }();
  (void)paneInstalled;
  setObjectName(ToQString(form.ClassName()));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(form.Color, pal));
  // Captions and ticks are written in the palette's colour on the screen's
  // own: under a palette of white text they must not vanish into white.
  pal.setColor(QPalette::WindowText,
               ReadableOn(pal.color(QPalette::WindowText), pal.color(QPalette::Window)));
  setPalette(pal);
  setFont(ToQFont(form.Font));
  resize(form.Width, form.Height);
  for (const auto& control : form.Controls()) {
    // The widget is parented to the view, which owns it; widgets_ only maps the control to it.
    QWidget* w = Create(*control);
    w->setObjectName(ToQString(control->Name()));
    const ControlBounds& b = control->Bounds();
    w->setGeometry(b.left, b.top, b.width, b.height);
    if (!control->hint.empty()) w->setToolTip(ToQString(control->hint));
    widgets_[control.get()] = w;
    Refresh(*control, w);
    // Lowering puts the group box under its sibling widgets, so the controls it frames stay
    // visible and clickable.
    if (control->Kind() == ControlKind::GroupBox) w->lower();
    // Keys, type-ahead and leaving reach the model through one filter; the
    // tax edit reports leaving itself, once its text is final.
    const bool taxEdit = control->Kind() == ControlKind::TaxEdit;
    // Boxes typed into are filtered too: an Alt letter must not reach them.
    const bool typedInto = control->Kind() == ControlKind::Edit || control->Kind() == ControlKind::Memo ||
                           control->Kind() == ControlKind::ComboBox;
    // Only widgets with something for eventFilter to do are filtered.
    if (typedInto || control->OnKey || control->typeAhead || (control->OnExit && !taxEdit))
      w->installEventFilter(this);
  }
  // Tab order follows the declared order numbers.
  std::vector<std::pair<int, QWidget*>> order;
  for (const auto& [c, w] : widgets_)
    if (c->tabOrder >= 0) order.emplace_back(c->tabOrder, w);
  // Each sorted neighbour pair is chained: orders 2, 0 and 5 give 0 then 2 then 5.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
  // A negative order leaves the control out of Tab and reachable by click only; labels keep their
  // default policy.
  for (const auto& [c, w] : widgets_)
    if (c->tabOrder < 0 && c->Kind() != ControlKind::TextLabel && c->Kind() != ControlKind::Label)
      w->setFocusPolicy(Qt::ClickFocus);
  NameControls();
  // Set last, so a change reported from here on finds its widget already in widgets_.
  form_.SetObserver(this);
}

void ScreenView::NameControls() {
  for (const auto& [c, w] : widgets_) NameControl(*c, w);
  // The screen itself: its caption, and its texts for a screen read through.
  const QString name = ToQString(form_.Caption);
  if (accessibleName() != name) setAccessibleName(name);
  const QString words = ToQString(ScreenWords(form_));
  if (accessibleDescription() != words) setAccessibleDescription(words);
}

void ScreenView::NameControl(const ScreenControl& c, QWidget* w) {
  // Set only when changed: each change is announced to assistive technology.
  const QString name = ToQString(AccessibleName(c));
  if (w->accessibleName() != name) w->setAccessibleName(name);
  const QString description = ToQString(AccessibleDescription(c));
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

ScreenView::~ScreenView() {
  // Cleared first: a model change during teardown must not reach widgets being destroyed.
  form_.SetObserver(nullptr);
  // The widgets refer to the screen's controls: they go first.
  for (auto& [control, widget] : widgets_) widget->removeEventFilter(this);
  // retired_ is a member and is destroyed after this body, so the controls the lambdas capture by
  // reference outlive every widget deleted here.
  widgets_.clear();
  // One at a time: a widget may take a sibling with it (a grid its totals strip).
  while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

void ScreenView::Retire(std::unique_ptr<TChildForm> form) {
  // With the observer and handlers gone, a signal still being delivered only updates the model's
  // own values.
  form_.SetObserver(nullptr);
  for (const auto& control : form_.Controls()) {
    control->OnClick = nullptr;
    control->OnChange = nullptr;
    control->OnExit = nullptr;
    control->OnKey = nullptr;
    if (TaggedText* label = control->Label()) {
      label->OnJumpClick = nullptr;
      label->OnScreenClick = nullptr;
    }
  }
  // A different form is not kept and is freed when this call returns.
  if (form.get() == &form_) retired_ = std::move(form);
}

QWidget* ScreenView::Create(ScreenControl& c) {
  if (auto it = Factories().find(c.Kind()); it != Factories().end()) return it->second(c, this);
  switch (c.Kind()) {
    case ControlKind::TextLabel:
      return new TTextLbl(c.Label(), this);
    case ControlKind::Label: {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlKind::Edit:
    case ControlKind::TaxEdit: {
      auto* edit = new QLineEdit(this);
      if (c.maxLength > 0) edit->setMaxLength(c.maxLength);
      edit->setReadOnly(c.readOnly);
      if (c.Kind() == ControlKind::TaxEdit && StoresNumber(c.numericType)) edit->setAlignment(Qt::AlignRight);
      // Each lambda holds the control by reference; the destructor's order keeps the control alive
      // for as long as its widget can emit.
      connect(edit, &QLineEdit::textEdited, this, [&c](const QString& text) {
        if (c.Kind() == ControlKind::TaxEdit && StoresNumber(c.numericType)) {
          long double v = 0.0L;
          // Text that does not parse as an amount is stored as 0.
          c.UserSetValue(ParseAmount(ToLatin1(text), v) ? v : 0.0L);
        } else {
          c.UserSetText(ToLatin1(text));
        }
        // The UserSet calls do not notify the observer, so the user's edit never loops back into
        // Refresh.
        if (c.OnChange) c.OnChange();
      });
      return edit;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(this);
      connect(box, &QCheckBox::clicked, this, [&c](bool checked) {
        c.UserSetChecked(checked);
        if (c.OnClick) c.OnClick();
      });
      return box;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(this);
      // The model keeps a group exclusive, also when the program unticks every button.
      radio->setAutoExclusive(false);
      connect(radio, &QRadioButton::clicked, this, [this, &c](bool) {
        // A click always ticks; clicking a ticked button leaves it ticked.
        c.UserSetChecked(true);
        // The others of the group were unticked in the model; show it.
        for (const auto& [other, w] : widgets_)
          if (other->Kind() == ControlKind::RadioButton && other != &c) Refresh(*other, w);
        // Looked up with operator[]: at click time the control's entry already exists.
        Refresh(c, widgets_[&c]);
        if (c.OnClick) c.OnClick();
      });
      return radio;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(this);
      // activated comes from the user only, and the guard adds a second check.
      connect(combo, &QComboBox::activated, this, [this, &c](int index) {
        if (refreshing_) return;
        c.UserSetItemIndex(index);
        if (c.OnChange) c.OnChange();
      });
      return combo;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(this);
      connect(button, &QPushButton::clicked, this, [&c] {
        if (c.OnClick) c.OnClick();
      });
      return button;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(this);
    case ControlKind::ColorButton: {
      auto* button = new TColorButton(this);
      connect(button, &QPushButton::clicked, this, [&c] {
        if (c.OnClick) c.OnClick();
      });
      return button;
    }
    case ControlKind::ListBox: {
      // Each text is wrapped in full, so a long message makes a taller item.
      auto* list = new QListWidget(this);
      list->setWordWrap(true);
      list->setUniformItemSizes(false);
      list->setTextElideMode(Qt::ElideNone);
      list->setResizeMode(QListView::Adjust);
      list->setIconSize(QSize(16, 16));
      // setCurrentRow in Refresh also emits currentRowChanged; the guard keeps that from being
      // stored as the user's choice and from running OnClick.
      connect(list, &QListWidget::currentRowChanged, this, [this, &c](int row) {
        if (refreshing_) return;
        c.UserSetItemIndex(row);
        if (c.OnClick) c.OnClick();
      });
      connect(list, &QListWidget::itemDoubleClicked, this, [&c](QListWidgetItem*) {
        if (c.OnDblClick) c.OnDblClick();
      });
      return list;
    }
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(this);
      // Tab goes on to the next control, as everywhere else on a screen.
      memo->setTabChangesFocus(true);
      memo->setReadOnly(c.readOnly);
      // setPlainText in Refresh also emits textChanged; the guard drops it.
      connect(memo, &QPlainTextEdit::textChanged, this, [this, &c, memo] {
        if (refreshing_) return;
        c.UserSetText(ToLatin1(memo->toPlainText()));
        if (c.OnChange) c.OnChange();
      });
      return memo;
    }
    case ControlKind::Grid: {
      // Until the table grid exists.
      auto* placeholder = new QLabel(QStringLiteral("(table)"), this);
      placeholder->setFrameShape(QFrame::Box);
      placeholder->setAlignment(Qt::AlignCenter);
      return placeholder;
    }
  }
  return new QWidget(this);
}

void ScreenView::Refresh(ScreenControl& c, QWidget* w) {
  if (!w) return;
  refreshing_ = true;
  w->setVisible(c.Visible());
  w->setEnabled(c.Enabled());
  const QString text = ToQString(c.Text());
  // BoundControlWidget is no QObject, so dynamic_cast is needed, and it is tried first so such
  // widgets show themselves.
  if (auto* bound = dynamic_cast<BoundControlWidget*>(w)) {
    bound->ShowControl(c);
  } else if (auto* label = qobject_cast<TTextLbl*>(w)) {
    label->update();
    // Its words are read from the text: tell a listening reader they may have changed.
    if (QAccessible::isActive()) {
      QAccessibleEvent changed(label, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    const QString shown = c.Kind() == ControlKind::TaxEdit ? TaxEditText(c) : text;
    // Set only when different, since setText would replace the text the user is editing and move
    // its cursor.
    if (edit->text() != shown) edit->setText(shown);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
    if (memo->toPlainText() != text) memo->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStringList items;
    for (const auto& item : c.Items()) items << ToQString(item);
    QStringList current;
    for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
    // The list is rebuilt only when the texts differ; an index of -1 clears the selection.
    if (current != items) {
      combo->clear();
      combo->addItems(items);
    }
    combo->setCurrentIndex(c.ItemIndex());
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    QStringList items;
    for (const auto& item : c.Items()) items << ToQString(item);
    QStringList current;
    for (int i = 0; i < list->count(); ++i) current << list->item(i)->text();
    if (current != items) {
      list->clear();
      // Each item gets the style's warning icon.
      const QIcon picture = style()->standardIcon(QStyle::SP_MessageBoxWarning);
      for (const QString& item : items) new QListWidgetItem(picture, item, list);
    }
    list->setCurrentRow(c.ItemIndex());
  } else if (auto* colour = qobject_cast<TColorButton*>(w)) {
    colour->setText(text);
    colour->SetColor(ToQColor(c.color, colour->palette()));
    colour->SetDownColor(ToQColor(c.downColor, colour->palette()));
    colour->SetDown(c.Checked());
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    radio->setText(text);
    radio->setChecked(c.Checked());
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
    // Only check boxes show a ticked state; push buttons get text alone.
    if (qobject_cast<QCheckBox*>(w)) button->setChecked(c.Checked());
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(text);
  } else if (auto* plain = qobject_cast<QLabel*>(w)) {
    if (c.Kind() != ControlKind::Grid) plain->setText(text);
  }
  refreshing_ = false;
}

void ScreenView::ApplyScale(int m, int d) {
  // Sizes are multiplied by m/d and rounded half away from zero: at 3/2, width 200 becomes 300 and
  // a coordinate of 5 becomes 8. The point size is held at 1 or more, so a small font never
  // reaches 0.
  if (m <= 0 || d <= 0) return;
  auto scaled = [m, d](int v) { return static_cast<int>(std::lround(static_cast<double>(v) * m / d)); };
  resize(scaled(form_.Width), scaled(form_.Height));
  QFont f = ToQFont(form_.Font);
  f.setPointSize(std::max(1, scaled(form_.Font.size)));
  setFont(f);
  for (const auto& [c, w] : widgets_) {
    const ControlBounds& b = c->Bounds();
    w->setGeometry(scaled(b.left), scaled(b.top), scaled(b.width), scaled(b.height));
    if (auto* label = qobject_cast<TTextLbl*>(w)) label->Scale(m, d);
    if (auto* bound = dynamic_cast<BoundControlWidget*>(w)) bound->ScaleControl(m, d);
  }
}

// Linear scan; the first control with the name wins.
QWidget* ScreenView::WidgetFor(const std::string& name) const {
  for (const auto& [c, w] : widgets_)
    if (c->Name() == name) return w;
  return nullptr;
}

// Descendants also match, so the focus inside a composite widget maps to its control; a null
// widget matches nothing.
ScreenControl* ScreenView::ControlFor(const QWidget* widget) const {
  for (const auto& [c, w] : widgets_)
    if (w == widget || (widget && w->isAncestorOf(widget))) return c;
  return nullptr;
}

int ScreenView::FocusedTabOrder() const {
  // With no focused widget, or a foreign one, the result is -1.
  const ScreenControl* c = ControlFor(QApplication::focusWidget());
  return c ? c->tabOrder : -1;
}

// Controls are tried in declaration order; a hidden or disabled one with the same number is passed
// over.
bool ScreenView::FocusTabOrder(int order) {
  if (order < 0) return false;
  for (const auto& control : form_.Controls()) {
    if (control->tabOrder != order || !control->Visible() || !control->Enabled()) continue;
    if (QWidget* w = WidgetFor(control->Name())) {
      w->setFocus();
      return true;
    }
  }
  return false;
}

std::vector<QWidget*> ScreenView::TabChain() const {
  std::vector<std::pair<int, QWidget*>> ordered;
  for (const auto& control : form_.Controls()) {
    const auto it = widgets_.find(control.get());
    if (it == widgets_.end() || control->tabOrder < 0 || !control->Visible() || !control->Enabled()) continue;
    // Widgets given click focus only are left out, as Tab cannot reach them.
    if (it->second->focusPolicy() & Qt::TabFocus) ordered.emplace_back(control->tabOrder, it->second);
  }
  // Equal numbers keep the order the controls were made in.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QWidget*> chain;
  for (const auto& [order, w] : ordered) chain.push_back(w);
  return chain;
}

bool ScreenView::FocusFirstControl() {
  const std::vector<QWidget*> chain = TabChain();
  if (chain.empty()) return false;
  chain.front()->setFocus(Qt::TabFocusReason);
  return true;
}

// Events for widgets that belong to no control go to the base class unchanged.
bool ScreenView::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  ScreenControl* c = w ? ControlFor(w) : nullptr;
  if (!c) return QWidget::eventFilter(watched, event);
  // Focus arriving restarts the type-ahead search for this control.
  if (event->type() == QEvent::FocusIn && c->typeAhead) {
    searches_[c].Clear();
  } else if (event->type() == QEvent::FocusOut) {
    // The tax edit reports leaving itself, so it is skipped here.
    if (c->OnExit && c->Kind() != ControlKind::TaxEdit) c->OnExit();
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Only ASCII 0x20 to 0x7E without Ctrl or Alt counts: typing é gives no character to OnKey or
    // the search.
    const bool printable = typed.size() == 1 && typed[0].unicode() >= 0x20 && typed[0].unicode() < 0x7F &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Alt with a letter is a button's key: with no such button it goes
    // nowhere, never into a box. (Ctrl+Alt is AltGr on some keyboards.)
    if (typed.size() == 1 && typed[0].isPrint() &&
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::AltModifier)
      return true;
    // Backspace reaches OnKey as '\b'; any other unprintable key sends nothing.
    const char ch = backspace ? '\b' : printable ? static_cast<char>(typed[0].unicode()) : '\0';
    // An OnKey that returns true consumes the key.
    if (c->OnKey && ch != '\0' && c->OnKey(ch)) return true;
    if (c->typeAhead && c->Kind() == ControlKind::ComboBox) {
      if (backspace) {
        searches_[c].Clear();
        // Backspace empties both the search and the selection, and the key does not reach the
        // combo.
        c->SetItemIndex(-1);
        if (c->OnChange) c->OnChange();
        return true;
      }
      if (printable) {
        // The selection becomes the index the search returns for the typed text so far; the key is
        // consumed.
        c->SetItemIndex(searches_[c].Type(ch, c->Items()));
        if (c->OnChange) c->OnChange();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ScreenView::ControlChanged(ScreenControl& control) {
  auto it = widgets_.find(&control);
  // A control without a widget is ignored.
  if (it == widgets_.end()) return;
  Refresh(control, it->second);
  // A caption or the help box names and describes other controls.
  if (control.Kind() == ControlKind::Label || control.Kind() == ControlKind::TextLabel)
    NameControls();
  else
    NameControl(control, it->second);
}

void ScreenView::FocusRequested(ScreenControl& control) {
  QWidget* w = WidgetFor(control.Name());
  if (!w) return;
  w->setFocus();
  // Only FocusCell leaves a requested cell; plain widgets get the focus alone.
  if (const auto cell = control.RequestedCell())
    if (auto* bound = dynamic_cast<BoundControlWidget*>(w)) bound->FocusCell(cell->col, cell->row);
}

}  // namespace qelt
