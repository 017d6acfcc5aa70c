// The file-name dialog: its two modes, the list of return files, the name
// rules and the questions before it closes with a name.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/TfrmSaveBox.h"
#include "platform/Platform.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtApp.h"
#include "support/TempDir.h"

namespace qelt {
namespace {

class SaveBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestApplication();
    previous_ = CurrentDirectory();
    SetCurrentDirectory(dir.Path());
    // Only the two .tax files should reach the dialog's list; NOTES.TXT is there to show that
    // other extensions are left out.
    test::WriteBytes(dir.File("OLD.TAX"), "x");
    test::WriteBytes(dir.File("lower.tax"), "x");
    test::WriteBytes(dir.File("NOTES.TXT"), "x");
  }
  // Puts back the working directory saved in SetUp, so later tests do not run inside the removed
  // temporary folder.
  void TearDown() override { SetCurrentDirectory(previous_); }

  test::TempDir dir;
  ScopedScriptedDialogs dialogs;

 private:
  std::filesystem::path previous_;
};

TEST_F(SaveBoxTest, ModesAndFileList) {
  TfrmSaveBox save(SaveBoxMode::Save, "MYRET.TAX");
  EXPECT_EQ(save.windowTitle(), QStringLiteral("Save File"));
  EXPECT_EQ(save.ActionButton()->text(), QStringLiteral("&Save"));
  EXPECT_EQ(save.NameEdit()->text(), QStringLiteral("MYRET.TAX"));
  EXPECT_EQ(save.NameEdit()->maxLength(), 36);
  // lower.tax comes before OLD.TAX although upper case sorts first by code, so the list order
  // disregards case.
  ASSERT_EQ(save.FileList()->count(), 2);
  EXPECT_EQ(save.FileList()->item(0)->text(), QStringLiteral("lower.tax"));
  EXPECT_EQ(save.FileList()->item(1)->text(), QStringLiteral("OLD.TAX"));
  // Picking a row copies that file's name into the edit.
  save.FileList()->setCurrentRow(1);
  EXPECT_EQ(save.NameEdit()->text(), QStringLiteral("OLD.TAX"));

  TfrmSaveBox open(SaveBoxMode::Open, "");
  EXPECT_EQ(open.windowTitle(), QStringLiteral("Open File"));
  EXPECT_EQ(open.ActionButton()->text(), QStringLiteral("&Open"));
}

TEST_F(SaveBoxTest, NameRulesAndQuestions) {
  struct Case {
    SaveBoxMode mode;
    const char* typed;
    std::optional<MessageAnswer> answer;  // to the overwrite question
    const char* message;                  // "" when none
    const char* accepted;                 // the file name part of the path; "" when refused
  };
  // Saved names are put in upper case and given .TAX when they have none or end in a bare dot, but
  // an existing file keeps its own case ("lower" becomes lower.tax); a name that is only an
  // extension is refused.
  const Case cases[] = {
      {SaveBoxMode::Save, "myret", std::nullopt, "", "MYRET.TAX"},
      {SaveBoxMode::Save, "myret.", std::nullopt, "", "MYRET.TAX"},
      {SaveBoxMode::Save, "a.txt", std::nullopt, "File extension must be .TAX", ""},
      {SaveBoxMode::Save, ".tax", std::nullopt, "File extension must be .TAX", ""},
      {SaveBoxMode::Save, "old", MessageAnswer::No, "File exists - Overwrite?", ""},
      {SaveBoxMode::Save, "old", MessageAnswer::Yes, "File exists - Overwrite?", "OLD.TAX"},
      {SaveBoxMode::Save, "lower", MessageAnswer::Yes, "File exists - Overwrite?", "lower.tax"},
      {SaveBoxMode::Open, "none", std::nullopt, "File not found", ""},
      {SaveBoxMode::Open, "old.tax", std::nullopt, "", "OLD.TAX"},
      {SaveBoxMode::Open, "LOWER", std::nullopt, "", "lower.tax"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.ClearShown();
    // An answer is queued only for the overwrite question, so no case leaves an unused answer
    // behind for the next one.
    if (c.answer) dialogs.QueueAnswer(*c.answer);
    TfrmSaveBox box(c.mode, "");
    box.NameEdit()->setText(QString::fromLatin1(c.typed));
    box.ActionButton()->click();
    // The first character tells whether a message is expected; an empty string means none.
    if (*c.message) {
      ASSERT_EQ(dialogs.Shown().size(), 1u);
      EXPECT_EQ(dialogs.Shown()[0].text, c.message);
    } else {
      EXPECT_TRUE(dialogs.Shown().empty());
    }
    if (*c.accepted) {
      EXPECT_EQ(box.result(), QDialog::Accepted);
      EXPECT_EQ(box.Path(), dir.File(c.accepted));
    } else {
      // A refused name leaves the path empty as well as the dialog not accepted.
      EXPECT_NE(box.result(), QDialog::Accepted);
      EXPECT_EQ(box.Path(), "");
    }
  }
}

TEST_F(SaveBoxTest, EditAcceptsOnlyNameCharacters) {
  TfrmSaveBox box(SaveBoxMode::Save, "");
  QLineEdit* edit = box.NameEdit();
  // validate takes the cursor position by reference; it is shared by every case and not checked.
  int pos = 0;
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c :
       {Case{"my-ret2.tax", true}, Case{"a*b", false}, Case{"a.b.c", false}, Case{"family walk.tax", true},
        Case{"a/b", false}, Case{"../up.tax", false}, Case{"a\\b.tax", false}, Case{"~/x.tax", false}}) {
    QString text = QString::fromLatin1(c.text);
    // Only Acceptable counts as allowed, so an Intermediate answer fails the cases marked true.
    EXPECT_EQ(edit->validator()->validate(text, pos) == QValidator::Acceptable, c.ok) << c.text;
  }
}

// A name with blanks, as the first screens make them, typed key by key.
TEST_F(SaveBoxTest, TypedNamesKeepTheirBlanks) {
  // Written here and not in SetUp, so the other tests see just two .tax files in the list.
  test::WriteBytes(dir.File("FAMILY WALK.TAX"), "x");
  struct Case {
    SaveBoxMode mode;
    const char* typed;
    const char* accepted;  // the file name part of the path
  };
  const Case cases[] = {
      {SaveBoxMode::Open, "FAMILY WALK.TAX", "FAMILY WALK.TAX"},
      {SaveBoxMode::Open, "family walk", "FAMILY WALK.TAX"},
      {SaveBoxMode::Save, "  new  one ", "NEW  ONE.TAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.ClearShown();
    TfrmSaveBox box(c.mode, "");
    QTest::keyClicks(box.NameEdit(), QString::fromLatin1(c.typed));
    // Typing key by key passes every character through the validator, so this check fails if the
    // blanks were rejected.
    EXPECT_EQ(box.NameEdit()->text(), QString::fromLatin1(c.typed));
    box.ActionButton()->click();
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.Path(), dir.File(c.accepted));
  }
}

}  // namespace
}  // namespace qelt
