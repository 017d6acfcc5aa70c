#pragma once
// The screen base: what a screen declares to the frame around it, the model
// of its controls, and the exchange between the bound controls and the
// field store. No window here: the frame renders the control model with real
// widgets and feeds the user's input back into it, so screens and their
// handlers can be driven without one.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/GridCore.h"
#include "controls/GridModel.h"
#include "controls/TaggedText.h"
#include "controls/TaxEditModel.h"
#include "store/FieldStore.h"

namespace qelt {

enum class ControlKind {
  TextLabel,  // TTextLbl: tagged text
  Label,      // plain label; bound ones show their field
  Edit,       // plain one-line edit (unbound: screens read it themselves)
  TaxEdit,    // TTaxEdit
  CheckBox,
  RadioButton,
  ComboBox,  // drop-down list
  Grid,      // TXGrid
  Button,
  GroupBox,
  ColorButton,  // TColorButton: a flat button in its colour; Checked() is "down"
  ListBox,      // a list of texts, each wrapped in full beside the screen's picture
  Memo,         // lines of free text, bound to a list field (one line an item)
};

struct ControlBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The table grid's side of the exchange with its list field.
class GridBinding {
 public:
  virtual ~GridBinding() = default;
  virtual void ListToGrid(const TextList* list) = 0;  // null: the field holds no list
  virtual void GridToList(TextList& list) = 0;
  virtual bool Edited() const = 0;
  virtual void ClearEdited() = 0;
  // The cells, for the screen's own reading and writing (totals, checks).
  virtual GridCore& Core() = 0;
};

// A table without a window: the screen model's own grid, used until a
// widget takes over and again after it is gone, so screens and their tests
// read and fill tables the same way.
class ModelGrid final : public GridBinding {
 public:
  void Configure(const GridProps& props) { core_.Configure(props); }
  void ListToGrid(const TextList* list) override { core_.ListToGrid(list); }
  void GridToList(TextList& list) override { list = core_.GridToList(); }
  bool Edited() const override { return core_.Edited(); }
  void ClearEdited() override { core_.ClearEdited(); }
  GridCore& Core() override { return core_; }

 private:
  GridCore core_;
};

class TChildForm;
class ScreenControl;

// The frame's view of a screen: told when the program changed a control.
class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void ControlChanged(ScreenControl& control) = 0;
  virtual void FocusRequested(ScreenControl& control) = 0;
};

class ScreenControl {
 public:
  ScreenControl(TChildForm& form, ControlKind kind, std::string name, int tag, ControlBounds bounds);
  ScreenControl(const ScreenControl&) = delete;
  ScreenControl& operator=(const ScreenControl&) = delete;

  TChildForm& Form() const { return form_; }
  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Tag() const { return tag_; }
  bool Bound() const { return ValidTag(tag_); }
  const ControlBounds& Bounds() const { return bounds_; }

  // Set while the screen is built.
  int tabOrder = -1;                                // -1: not reached with Tab
  int radioGroup = 0;                               // radio buttons of one group exclude each other
  int maxLength = 0;                                // edits and drop-down lists
  TNumericType numericType = TNumericType::ntNone;  // tax edits
  TaxEditProps taxEdit;                             // tax edits: the rest of their declaration
  GridProps gridProps;                              // grids
  bool readOnly = false;
  std::string hint;
  // The caption the screen shows for this control, when it is not the
  // control's own text: the words beside a box, the question of a pair of
  // ticks. Assistive technology reads it as the control's name.
  const ScreenControl* caption = nullptr;
  TextColor color = kColorWindow;    // labels, buttons: background
  std::function<void()> OnClick;     // buttons, check boxes, radio buttons
  std::function<void()> OnChange;    // edits, drop-down lists: the user changed the value
  std::function<void()> OnDblClick;  // list boxes: an item was double-clicked

  // State; setters tell the frame's view.
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  long double Value() const { return value_; }
  void SetValue(long double value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // A drop-down list's shown text: its selected item, empty when none.
  std::string ShownText() const;
  void Focus();
  // A table: the focus goes to one cell (rows count from 1).
  void FocusCell(int col, int row);
  // The cell the last focus request named, if it named one.
  struct CellPosition {
    int col = 0;
    int row = 0;
  };
  std::optional<CellPosition> RequestedCell() const { return requestedCell_; }

  // The tagged text of a text label (null for other kinds). Change its lines
  // or shown section through the two setters so that the view repaints.
  TaggedText* Label() { return label_.get(); }
  const TaggedText* Label() const { return label_.get(); }
  void SetLabelLines(std::vector<std::string> lines);
  void SetLabelSection(int section);
  // The view paints the label again: its figures are asked afresh.
  void RepaintLabel() { Changed(); }
  // The grid behind a Grid control (not owned): the widget's while one is
  // shown, else the model's own. Null for other kinds.
  GridBinding* grid = nullptr;
  // A Grid control's cells, configured from gridProps on first use.
  GridCore& Table();
  // The widget gives the table back to the model.
  void ReleaseGrid(GridBinding* widget);

  // Keys and focus, for the few screens that need them. OnKey gets each
  // character typed into an edit or drop-down list and returns true when it
  // dealt with it (the key is then not inserted). OnExit: focus left the control.
  std::function<bool(char key)> OnKey;
  std::function<void()> OnExit;
  // Drop-down lists: typed keys search the items (see DropDownSearch).
  bool typeAhead = false;
  // Coloured buttons: the fill colour and the colour while down.
  TextColor downColor = kColorButtonFace;

  // The view's way in: changes the state without telling the view again.
  void UserSetText(std::string text);
  void UserSetChecked(bool checked);
  void UserSetValue(long double value);
  void UserSetItemIndex(int index);

 private:
  void Changed();

  TChildForm& form_;
  ControlKind kind_;
  std::string name_;
  int tag_;
  ControlBounds bounds_;
  std::string text_;
  bool checked_ = false;
  long double value_ = 0.0L;
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::unique_ptr<TaggedText> label_;
  std::unique_ptr<ModelGrid> modelGrid_;
  std::optional<CellPosition> requestedCell_;
  bool gridConfigured_ = false;
};

class TChildForm {
 public:
  // Designed client size of an interview screen.
  static constexpr int kDesignWidth = 630;
  static constexpr int kDesignHeight = 482;
  static constexpr int kIconQuestion = 1;
  static constexpr int kIconForm = 2;
  static constexpr int kIconNone = 99;

  explicit TChildForm(std::string className);
  virtual ~TChildForm();
  TChildForm(const TChildForm&) = delete;
  TChildForm& operator=(const TChildForm&) = delete;

  const std::string& ClassName() const { return className_; }

  // Declarations.
  bool ShowNextButton = false;
  bool ShowPrevButton = false;
  bool ShowYesButton = false;
  bool ShowNoButton = false;
  bool ShowCloseButton = false;
  // Summary and section screens hide More from their show handler.
  bool ShowMoreButton = true;
  std::string Caption;
  int HelpContext = 0;
  int IconKind = 0;     // 1 question, 2 form, 99 none, other information
  bool Locked = false;  // finish the screen before saving, opening or leaving
  int Width = kDesignWidth;
  int Height = kDesignHeight;
  TextColor Color = 0xFFFFFF;
  TextFont Font{"Arial", 10, 0, 0};

  // Controls in component order.
  ScreenControl& AddControl(ControlKind kind, std::string name, int tag, ControlBounds bounds);
  // A text label with its lines; its font starts as the screen's and is
  // recorded as designed (call Loaded() again after changing it).
  ScreenControl& AddTextLabel(std::string name, ControlBounds bounds, std::vector<std::string> lines);
  ScreenControl* Find(const std::string& name);
  const std::vector<std::unique_ptr<ScreenControl>>& Controls() const { return controls_; }

  // Handlers of the screen: once by whoever created it (the catalogue), and
  // by the frame each time after the controls were loaded from the fields.
  virtual void ChildFormCreate() {}
  virtual void ChildFormShow() {}

  void SetObserver(ControlObserver* observer) { observer_ = observer; }
  ControlObserver* Observer() const { return observer_; }

 private:
  std::string className_;
  std::vector<std::unique_ptr<ScreenControl>> controls_;
  ControlObserver* observer_ = nullptr;
};

// The screen's bound controls into their fields, in component order.
void StoreScreenControls(TChildForm& form);
// The fields into the screen's bound controls; help links of its texts open help.
void LoadScreenControls(TChildForm& form);

// A memo's text as the lines its list field keeps: one line an item, the
// blank lines at its end dropped.
TextList MemoLines(std::string_view text);

// A bound label's text for an amount field: nothing within a cent of zero.
std::string CurrencyText(long double value, int decimals);

}  // namespace qelt
