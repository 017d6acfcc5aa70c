#pragma once
// The two note pads of the main window: the user's own notes (field 399,
// saved with the return, never lodged) and the additional information
// schedule (field 926, lodged with the return).

#include <QDialog>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace qelt {

enum class PadKind { Notes, AdditionalInfo };

int PadTag(PadKind kind);
// The pad's field as the text the edit shows, one line per list line; a
// field of the list type without a list is given an empty one.
std::string PadText(PadKind kind);
// Whether an additional information text holds something worth lodging: a
// blank, a letter, a digit or one of ! " $ % & ' ( ) * , - . / : ; = ? @ [ ].
bool LodgeableInfoText(std::string_view text);
// The edit's text into the pad's field; `modified` raises ReturnChanged.
void StorePad(PadKind kind, std::string_view text, bool modified);

// TNotesForm and, for the additional information, the same window with its own banner and field.
class TNotesForm final : public QDialog {
 public:
  explicit TNotesForm(PadKind kind, QWidget* parent = nullptr);

  PadKind Kind() const { return kind_; }
  QPlainTextEdit* Edit() const { return edit_; }
  // The field into the edit (on showing) and the edit into the field.
  void Load();
  void Store();

 protected:
  void showEvent(QShowEvent* event) override;
  // Every way the pad closes (its button, the window's close box, Escape) comes here.
  void done(int result) override;

 private:
  PadKind kind_;
  QPlainTextEdit* edit_ = nullptr;
};

}  // namespace qelt
