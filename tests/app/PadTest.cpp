// The note pads: what their text becomes in the store, and notes typed in
// the pad surviving a save and an open.

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "app/TMainForm.h"
#include "app/TNotesForm.h"
#include "interview/NavigationFixture.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

// Each test starts with the return marked unchanged, so every ReturnChanged check sees only what
// the pad calls did.
class PadTest : public test::NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    test::TestApplication();
    SetReturnChanged(false);
  }
};

TEST_F(PadTest, TextIntoTheField) {
  struct Case {
    PadKind kind;
    const char* text;
    TextList lines;
  };
  // The kind decides what is held: "###" stays one line in the notes but leaves the additional
  // information empty, while "# x\n#" keeps both lines.
  const Case cases[] = {
      {PadKind::Notes, "first\nsecond", {"first", "second"}},
      {PadKind::Notes, "###", {"###"}},
      {PadKind::Notes, "", {}},
      {PadKind::AdditionalInfo, "###", {}},
      {PadKind::AdditionalInfo, "#\n<>", {}},
      {PadKind::AdditionalInfo, "# x\n#", {"# x", "#"}},
      {PadKind::AdditionalInfo, "@", {"@"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Stored as unmodified, so no case may mark the return changed; the call after the loop passes
    // true.
    StorePad(c.kind, c.text, false);
    const TextList* held = GetFieldLst(PadTag(c.kind));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, c.lines);
    EXPECT_FALSE(ReturnChanged()) << "an unmodified pad changes nothing";
  }
  StorePad(PadKind::Notes, "first", true);
  EXPECT_TRUE(ReturnChanged());
  EXPECT_EQ(PadText(PadKind::Notes), "first");
}

TEST_F(PadTest, NotesSurviveSaveAndOpen) {
  const std::string path = ReturnFileName();
  TMainForm window;
  window.SetFileNameAsker([path](SaveBoxMode, const std::string&) { return path; });
  window.show();
  window.Start();
  TNotesForm* pad = window.OpenPad(PadKind::Notes);
  pad->Edit()->setPlainText(QStringLiteral("ask about the car\nreceipts in the drawer"));
  // Marked modified as typing would mark it, so the save stores the pad's text.
  pad->Edit()->document()->setModified(true);

  ASSERT_TRUE(window.Commands().Save()) << "the open pad is stored before the save";
  EXPECT_FALSE(ReturnChanged());
  // The notes are overwritten and the flag cleared, so only the Open below can bring the typed
  // lines back.
  SetFieldLst(399, {"something else"});
  SetReturnChanged(false);

  // Open asks for the return's tax file number and gets this queued answer.
  dialogs.QueuePromptAnswer("123456782");
  window.Commands().Open();
  EXPECT_FALSE(pad->isVisible()) << "the pad is closed by Open";
  const TextList* notes = GetFieldLst(399);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(*notes, (TextList{"ask about the car", "receipts in the drawer"}));
  EXPECT_EQ(ReturnFileName(), path);
}

}  // namespace
}  // namespace qelt
