/*
 * Holds the control model behind a screen and moves its values to and from the field store. Each
 * ScreenControl belongs to one TChildForm and reports the program's Set calls to the form's
 * observer. The UserSet calls record the view's input without notifying it. LoadScreenControls
 * fills each bound control from its field through the notifying setters, and StoreScreenControls
 * writes the model back, marking the return changed for edited memos and grids. A grid control
 * owns a ModelGrid that serves as its table until a widget takes its place through grid.
 */
#include "interview/TChildForm.h"

#include <cmath>

#include "platform/Platform.h"
#include "store/Amounts.h"
#include "store/Worksheets.h"

namespace qelt {

// ---------------------------------------------------------------------------
// ScreenControl

ScreenControl::ScreenControl(TChildForm& form, ControlKind kind, std::string name, int tag,
                             ControlBounds bounds)
    : form_(form), kind_(kind), name_(std::move(name)), tag_(tag), bounds_(bounds) {
  if (kind_ == ControlKind::TextLabel) {
    label_ = std::make_unique<TaggedText>();
    label_->name = name_;
  }
  if (kind_ == ControlKind::Grid) {
    modelGrid_ = std::make_unique<ModelGrid>();
    // grid points at the model's table until a widget binds itself; ReleaseGrid puts it back.
    grid = modelGrid_.get();
  }
}

// The first call configures the model table from gridProps, once.
GridCore& ScreenControl::Table() {
  if (!modelGrid_) {  // not a table: an empty one, so a mistaken call reads nothing
    modelGrid_ = std::make_unique<ModelGrid>();
    gridConfigured_ = true;
  }
  if (!gridConfigured_) {
    modelGrid_->Configure(gridProps);
    gridConfigured_ = true;
  }
  // A bound widget's table wins over the model's own.
  return grid ? grid->Core() : modelGrid_->Core();
}

void ScreenControl::ReleaseGrid(GridBinding* widget) {
  // Only the widget currently bound can release the binding.
  if (grid == widget) grid = modelGrid_.get();
}

void ScreenControl::Changed() {
  // Without an observer the change stays in the model alone.
  if (ControlObserver* o = form_.Observer()) o->ControlChanged(*this);
}

void ScreenControl::SetText(std::string text) {
  text_ = std::move(text);
  Changed();
}

void ScreenControl::SetChecked(bool checked) {
  // Radio buttons of a group exclude each other whoever sets them.
  if (checked && kind_ == ControlKind::RadioButton) {
    // With A ticked in group 1, setting B ticks off A and reports A before B is set and reported.
    for (const auto& other : form_.Controls())
      if (other.get() != this && other->kind_ == ControlKind::RadioButton &&
          other->radioGroup == radioGroup && other->checked_) {
        other->checked_ = false;
        other->Changed();
      }
  }
  checked_ = checked;
  Changed();
}

void ScreenControl::SetValue(long double value) {
  value_ = value;
  Changed();
}

void ScreenControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed();
}

void ScreenControl::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void ScreenControl::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // An index past the new list is dropped: index 2 with a new list of two items becomes -1.
  if (itemIndex_ >= static_cast<int>(items_.size())) itemIndex_ = -1;
  Changed();
}

void ScreenControl::SetItemIndex(int index) {
  // Any index outside the list, not just -1, leaves nothing selected.
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  Changed();
}

void ScreenControl::SetLabelLines(std::vector<std::string> lines) {
  if (!label_) return;
  label_->text = std::move(lines);
  Changed();
}

void ScreenControl::SetLabelSection(int section) {
  if (!label_) return;
  label_->currentSection = section;
  Changed();
}

std::string ScreenControl::ShownText() const {
  if (kind_ != ControlKind::ComboBox) return text_;
  // A drop-down's shown text is its selected item, empty with none.
  return itemIndex_ >= 0 ? items_[static_cast<size_t>(itemIndex_)] : std::string();
}

void ScreenControl::Focus() {
  // A plain focus request drops any cell asked for earlier.
  requestedCell_.reset();
  if (ControlObserver* o = form_.Observer()) o->FocusRequested(*this);
}

void ScreenControl::FocusCell(int col, int row) {
  requestedCell_ = CellPosition{col, row};
  if (ControlObserver* o = form_.Observer()) o->FocusRequested(*this);
}

// The UserSet calls change the model only; the view already shows the value.
void ScreenControl::UserSetText(std::string text) { text_ = std::move(text); }

void ScreenControl::UserSetChecked(bool checked) {
  // The others of the group are unticked without notice; the view refreshes them itself.
  if (checked && kind_ == ControlKind::RadioButton) {
    for (const auto& other : form_.Controls())
      if (other.get() != this && other->kind_ == ControlKind::RadioButton && other->radioGroup == radioGroup)
        other->checked_ = false;
  }
  checked_ = checked;
}

void ScreenControl::UserSetValue(long double value) { value_ = value; }

void ScreenControl::UserSetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
}

// ---------------------------------------------------------------------------
// TChildForm

TChildForm::TChildForm(std::string className) : className_(std::move(className)) {}

TChildForm::~TChildForm() = default;

ScreenControl& TChildForm::AddControl(ControlKind kind, std::string name, int tag, ControlBounds bounds) {
  // controls_ holds each control by unique_ptr, so references handed out stay valid as the vector
  // grows.
  controls_.push_back(std::make_unique<ScreenControl>(*this, kind, std::move(name), tag, bounds));
  return *controls_.back();
}

ScreenControl& TChildForm::AddTextLabel(std::string name, ControlBounds bounds,
                                        std::vector<std::string> lines) {
  ScreenControl& c = AddControl(ControlKind::TextLabel, std::move(name), 0, bounds);
  c.Label()->text = std::move(lines);
  c.Label()->font = Font;
  // Loaded runs once the label has both its lines and the form's font.
  c.Label()->Loaded();
  return c;
}

ScreenControl* TChildForm::Find(const std::string& name) {
  for (auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Exchange with the field store

namespace {

// The first `n` characters, as a bound drop-down list stores and matches its items.
std::string Leading(const std::string& s, int n) { return s.substr(0, static_cast<size_t>(n > 0 ? n : 0)); }

}  // namespace

// A magnitude of 0.01 or less gives an empty text. Otherwise the sign is taken off, the whole part
// is grouped, and "-$" or "$" goes in front: if FormatCents gives -1234.50, the result is "-$",
// then GroupThousands("1234"), then ".50".
std::string CurrencyText(long double value, int decimals) {
  if (std::fabs(value) <= 0.01L) return {};
  std::string plain = decimals > 0 ? FormatCents(value) : FormatWhole(value);
  const bool negative = !plain.empty() && plain[0] == '-';
  if (negative) plain.erase(0, 1);
  const size_t point = plain.find('.');
  const std::string whole = plain.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : plain.substr(point);
  return (negative ? "-$" : "$") + GroupThousands(whole) + fraction;
}

// "a\r\nb\n\n" trims to "a\r\nb" and splits into "a" and "b"; text that trims to nothing gives no
// lines.
TextList MemoLines(std::string_view text) {
  // Blank lines at the end are nothing the user meant to keep.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  TextList lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// Unbound controls have no field and are skipped.
void StoreScreenControls(TChildForm& form) {
  for (const auto& control : form.Controls()) {
    ScreenControl& c = *control;
    if (!c.Bound()) continue;
    const int tag = c.Tag();
    switch (c.Kind()) {
      case ControlKind::TaxEdit:
        if (StoresNumber(c.numericType))
          SetFieldVal(tag, c.Value(), true);
        else
          SetFieldStr(tag, c.Text(), true);
        break;
      case ControlKind::ComboBox:
        // Only the first maxLength characters are stored; a maxLength of 0 or less stores an empty
        // string.
        SetFieldStr(tag, Leading(c.ShownText(), c.maxLength), true);
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        if (c.Checked())
          SetFieldChecked(tag);
        else
          SetFieldUnchecked(tag);
        break;
      case ControlKind::Memo: {
        TextList lines = MemoLines(c.Text());
        // A memo writes only when its lines differ from the list held, and a missing list counts
        // as equal to no lines.
        const TextList* held = FieldType(tag) == kTypeTextList ? GetFieldLst(tag) : nullptr;
        const bool same = held ? *held == lines : lines.empty();
        if (same) break;
        SetFieldLst(tag, std::move(lines));
        SetReturnChanged(true);
        break;
      }
      case ControlKind::Grid:
        // With no grid nothing is stored.
        if (c.grid) {
          const TextList* held = GetFieldLst(tag);
          // The grid writes into a copy of the held list, so it can build on what the field holds.
          TextList list = held ? *held : TextList{};
          c.grid->GridToList(list);
          // An empty table nobody typed in is no answer: a total the return
          // holds without its table (from an answers file) stays, as it
          // does in the engine.
          if (!held && list.empty() && !c.grid->Edited()) break;
          SetFieldLst(tag, std::move(list));
          if (c.grid->Edited()) SetReturnChanged(true);
        }
        break;
      default:
        break;
    }
  }
}

void LoadScreenControls(TChildForm& form) {
  for (const auto& control : form.Controls()) {
    ScreenControl& c = *control;
    // Help links of every text open the help topic they name.
    if (c.Kind() == ControlKind::TextLabel) {
      // Every text label gets the help handler, bound or not.
      c.Label()->OnJumpClick = [](int topic) { CurrentPlatform().ShowHelp(topic); };
      continue;
    }
    if (!c.Bound()) continue;
    const int tag = c.Tag();
    switch (c.Kind()) {
      case ControlKind::TaxEdit:
        // The stored type decides over the control's own: a number clears the text, anything else
        // fills it.
        if (FieldType(tag) != kTypeUnset) {
          if (IsNumericType(FieldType(tag))) {
            c.SetValue(GetFieldVal(tag));
            c.SetText({});
          } else {
            c.SetText(GetFieldStr(tag));
          }
        } else if (StoresNumber(c.numericType)) {
          c.SetValue(0.0L);
          c.SetText({});
        } else {
          c.SetText({});
        }
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        c.SetChecked(FieldChecked(tag));
        break;
      case ControlKind::ComboBox: {
        int found = -1;
        // The drop-down matches on the same leading characters it stores with; a maxLength of 0 or
        // less finds nothing and selects nothing.
        if (c.maxLength > 0) {
          const std::string want = GetFieldStr(tag);
          for (size_t i = 0; i < c.Items().size(); ++i)
            if (Leading(c.Items()[i], c.maxLength) == want) {
              found = static_cast<int>(i);
              break;
            }
        }
        c.SetItemIndex(found);
        break;
      }
      case ControlKind::Memo: {
        std::string text;
        // Joined with "\n", the reverse of MemoLines, less the trailing blanks it trims.
        if (const TextList* lines = FieldType(tag) == kTypeTextList ? GetFieldLst(tag) : nullptr)
          for (size_t i = 0; i < lines->size(); ++i) text += (i > 0 ? "\n" : "") + (*lines)[i];
        c.SetText(std::move(text));
        break;
      }
      case ControlKind::Grid:
        c.Table();  // the model's table takes its declaration before its rows
        if (c.grid) {
          c.grid->ListToGrid(GetFieldLst(tag));
          // Cleared after loading, so Edited reports only the user's changes.
          c.grid->ClearEdited();
        }
        break;
      case ControlKind::Label: {
        const int type = FieldType(tag);
        // Dollar and cent fields are shown as currency, with two decimals for cents and none for
        // dollars.
        if (type == kTypeDollars || type == kTypeCents)
          c.SetText(CurrencyText(GetFieldVal(tag), type == kTypeCents ? 2 : 0));
        else
          c.SetText(FieldText(tag));
        break;
      }
      default:
        break;
    }
  }
  // A worksheet in the scratch fields must be finished before anything else.
  if (WorksheetKind() != 0) form.Locked = true;
}

}  // namespace qelt
