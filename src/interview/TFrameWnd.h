#pragma once
// The interview window: a title strip, the client area that hosts the one
// screen on display, the button strip, and the left-hand panel with a
// picture, the navigator and the worksheet pick list.

#include <QFont>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "interview/FrameController.h"
#include "interview/FrameRules.h"
#include "interview/TChildForm.h"
#include "store/Worksheets.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;
class QKeyEvent;

namespace qelt {

class ScreenView;
class TTextLbl;
class FramePicture;

class TFrameWnd final : public QWidget, public InterviewFrame, public WorksheetHost {
  Q_OBJECT
 public:
  // Design size of the client area; a larger one shows the screen scaled up.
  static constexpr int kClientDesignWidth = 625;
  static constexpr int kClientDesignHeight = 477;
  static constexpr int kImagePanelWidth = 165;
  static constexpr int kTitleDesignHeight = 24;

  explicit TFrameWnd(QWidget* parent = nullptr);
  ~TFrameWnd() override;

  // Neither is owned; null leaves the buttons without effect and the main window alone.
  void SetController(FrameController* controller) { controller_ = controller; }
  void SetMainWindowHooks(MainWindowHooks* hooks) { hooks_ = hooks; }

  // Shows a screen the catalogue created; the one shown before is destroyed
  // (the caller stored it first).
  void ShowScreen(std::unique_ptr<TChildForm> screen, const ScreenPosition& position) override;
  // Destroys the shown screen without storing it.
  void DiscardScreen() override;
  TChildForm* Screen() const override { return screen_.get(); }
  ScreenView* View() const { return view_; }

  // The navigation's changes to the buttons while a screen is shown.
  void SetButtonVisible(FrameButton button, bool visible) override;
  void SetButtonEnabled(FrameButton button, bool enabled) override;
  bool ButtonVisible(FrameButton button) const override;
  bool ButtonEnabled(FrameButton button) const;

  // The worksheet panel's header: 1 "Existing worksheets", 2 "Concessions".
  void SetWorksheetHeaderSection(int section);

  // Clears the selection of the focused drop-down list of the screen.
  void ClearFocusedSelection();

  // Marks the navigator node of the shown position (the navigation calls it
  // after refusing a move as well).
  void RemarkNavigator() override;

  // Seen by the tests and the main window.
  QColor TitleColor() const;
  int PictureKind() const { return pictureKind_; }
  ScaleFraction Fraction() const { return fraction_; }
  bool NavigatorShown() const;
  bool WorksheetPanelShown() const;
  // Makes the navigator if it has not been shown yet.
  QTreeWidgetItem* NavigatorItem(int index);
  int MarkedNavigatorNode() const { return markedNode_; }

  // WorksheetHost
  bool ScreenShown() const override { return screen_ != nullptr; }
  void StoreShownScreen() override;
  void ReloadShownScreen(bool runShowHandler) override;
  bool ShownScreenMayBeLeft() override;
  void FocusShownScreen() override;
  void ShowWorksheetNames(const std::vector<std::string>& names, int selected) override;
  void HideWorksheetPanel() override;

  // The button Return presses when the control with the focus does not take
  // it: Yes on a question, else Next; null when neither is there.
  QPushButton* DefaultButton() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Return and F1 that no control took.
  void keyPressEvent(QKeyEvent* event) override;
  // Tab runs through the screen's controls, then the button strip, and round.
  bool focusNextPrevChild(bool next) override;

 private:
  void BuildLayout();
  void BuildNavigator();
  void BuildWorksheetPanel();
  QPushButton* ButtonFor(FrameButton button) const;
  QPushButton* MakeButton(const char* name, const char* text, const char* hint);
  void ButtonClicked(QPushButton* button);
  void NavigatorItemClicked(QTreeWidgetItem* item);
  void PickListChosen(int row);
  void DeleteClicked();
  void ApplyLook();
  void ShowPictureOrNavigator();
  void ClientResized();
  void ScaleFonts(bool design);
  void ApplyNavigatorFont();
  // The marked entry of the navigator, whole in sight.
  void ScrollToMarkedNode();
  void RestoreFocus();
  // The screen's controls in tab order, then the shown buttons of the strip.
  std::vector<QWidget*> TabChain() const;
  void CloseScreenAndWorksheets();

  FrameController* controller_ = nullptr;
  MainWindowHooks* hooks_ = nullptr;
  std::unique_ptr<TChildForm> screen_;
  ScreenView* view_ = nullptr;
  ScreenPosition position_;

  QWidget* titlePanel_;
  QLabel* titleLabel_;
  QLabel* icons_[3];  // question, form, information
  QWidget* clientPanel_;
  QWidget* btnPanel_;
  QFrame* shape1_;
  QPushButton* btnCancel_;
  QPushButton* btnIntHelp_;
  QPushButton* btnPrev_;
  QPushButton* btnNext_;
  QPushButton* btnYes_;
  QPushButton* btnNo_;
  QWidget* imagePanel_;
  FramePicture* image1_;
  QLabel* label1_;
  QWidget* actionPanel_;
  TTextLbl* wsheetHdrLbl_ = nullptr;
  QLabel* wsheetPlaceLbl_ = nullptr;  // "Property 2 of 3"
  QListWidget* lstPickList_ = nullptr;
  QPushButton* btnRemove_ = nullptr;
  QWidget* outlookBar_;
  QTreeWidget* tree_ = nullptr;
  std::vector<QTreeWidgetItem*> nodes_;

  int pictureKind_ = -1;
  TextColor titleColor_ = kTitleOrange;
  int markedNode_ = -1;
  QTreeWidgetItem* lastClicked_ = nullptr;
  ScaleFraction fraction_;
  int rememberedTabOrder_ = -1;
  int pickListSelected_ = -1;
  bool fillingPickList_ = false;
  int designTitleFont_ = 14;
  int designNavigatorFont_ = 8;
  int designButtonFont_ = 9;
  QFont navigatorFont_;
  bool fontsSet_ = false;  // ScaleFonts has run
};

}  // namespace qelt
