// A stand-in for one of the external calculation libraries, for the tests
// that need a library the program must refuse or cannot run: built newer
// than the program, or without its run entry point, for capital gains
// (QELT_STANDIN_CGT) or family tax benefit. Where it does run it opens the
// return it is handed, takes a few answers, writes the file back under the
// same key and tells the program it is done.
//
// It carries its own copy of the engine, as a separate library would: its
// field store is not the program's.

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>

#include "interview/LibraryEntryPoints.h"
#include "platform/Latin1.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/ReturnFile.h"

#ifndef QELT_STANDIN_VERSION_CODE
// CheckVersion reports this code unchanged; a build that does not define it reports 0.
#define QELT_STANDIN_VERSION_CODE 0
#endif

// C linkage keeps the exported names unmangled, and default visibility keeps them in the library's
// dynamic symbol table, so the program can find each entry point by its plain name.
#define QELT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#ifdef QELT_STANDIN_CGT
// Chosen at build time: it picks which fields the window shows and saves, its title and text, and
// which screen indices Back and Done report.
constexpr bool kCapitalGains = true;
constexpr int kFirstScreen = 2201;  // back to the capital gains options
constexpr int kDoneScreen = 2399;   // anything else: the interview goes on after the item
#else
constexpr bool kCapitalGains = false;
constexpr int kFirstScreen = 7801;
constexpr int kDoneScreen = 7899;
#endif

// Capital gains: item 17's net gain, current-year gains and losses carried forward.
constexpr int kNetGainTag = 174;
constexpr int kCurrentGainsTag = 169;
constexpr int kLossesTag = 175;
// Family tax benefit: whether a claim is made and the claimant's details.
constexpr int kClaimTag = 1242;
constexpr int kClaimantNameTag = 1243;
constexpr int kClaimantBirthTag = 1244;

// State kept between the exported calls. Run fills it, the buttons' Finish reads it, and
// GetFailedScreenIndex, GetWindowState and FreeDLLResources report or release it.
struct Module {
  QeltLibraryHost* host = nullptr;
  std::string fileName;
  // Starts as the screen Run was given and becomes kFirstScreen or kDoneScreen when a button is
  // pressed.
  int failedIndex = 0;
  // Geometry exactly as Run received it, which GetWindowState hands back; it is not the window's
  // own size.
  int left = 0, top = 0, width = 0, height = 0;
  // Owned here: replaced on each Run and deleted by FreeDLLResources.
  QWidget* window = nullptr;
};

// A function-local static, so there is one Module per loaded library, built on first use.
Module& State() {
  static Module module;
  return module;
}

// Reads a length-prefixed string: the first byte is the length and that many bytes follow, e.g.
// bytes {3,'a','b','c'} give "abc". A null pointer gives an empty string.
std::string FromPrefixed(const unsigned char* p) {
  if (!p) return {};
  return std::string(reinterpret_cast<const char*>(p) + 1, p[0]);
}

// The object name lets Finish find the edit again with findChild. An empty field leaves the box
// blank rather than showing 0, and a value is shown with no decimals, e.g. 1234.6 as 1235.
QLineEdit* AmountEdit(QWidget* parent, const char* name, int tag) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  const long double value = qelt::GetFieldVal(tag);
  if (qelt::FieldNotEmpty(tag)) edit->setText(QString::number(static_cast<double>(value), 'f', 0));
  return edit;
}

QLineEdit* TextEdit(QWidget* parent, const char* name, int tag) {
  auto* edit = new QLineEdit(qelt::ToQString(qelt::GetFieldStr(tag)), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Blank or all-space text clears the field instead of writing 0, so erasing a box leaves the field
// empty.
void SetAmount(int tag, const QLineEdit* edit) {
  const std::string typed = qelt::ToLatin1(edit->text().trimmed());
  if (typed.empty()) {
    qelt::ClearField(tag);
    return;
  }
  qelt::SetFieldVal(tag, qelt::TextToNumber(typed, 0.0L));
}

// Only index kDoneScreen (Done or the exit button) copies the boxes into the fields and saves the
// return under the name Run opened; Back only records kFirstScreen. The names looked up must match
// those BuildWindow gave, or findChild returns null. The window is hidden, not deleted, and the
// program is told the library is done, with the exit message when it should close.
void Finish(int index, bool exitProgram) {
  Module& m = State();
  m.failedIndex = index;
  if (index == kDoneScreen) {
    if (kCapitalGains) {
      SetAmount(kNetGainTag, m.window->findChild<QLineEdit*>(QStringLiteral("NetGain")));
      SetAmount(kCurrentGainsTag, m.window->findChild<QLineEdit*>(QStringLiteral("CurrentGains")));
      SetAmount(kLossesTag, m.window->findChild<QLineEdit*>(QStringLiteral("Losses")));
    } else {
      if (m.window->findChild<QCheckBox*>(QStringLiteral("Claim"))->isChecked())
        qelt::SetFieldChecked(kClaimTag);
      else
        qelt::SetFieldUnchecked(kClaimTag);
      qelt::SetFieldStr(
          kClaimantNameTag,
          qelt::ToLatin1(m.window->findChild<QLineEdit*>(QStringLiteral("ClaimantName"))->text()));
      qelt::SetFieldStr(
          kClaimantBirthTag,
          qelt::ToLatin1(m.window->findChild<QLineEdit*>(QStringLiteral("ClaimantBirth"))->text()));
    }
    // Saves this library's own field store, the one Run filled from the file.
    qelt::SaveReturnFile(m.fileName);
  }
  m.window->hide();
  // Skipped when Run had no host or the host has no post callback.
  if (m.host && m.host->post)
    m.host->post(m.host->context, exitProgram ? qelt::kLibraryDoneExitMessage : qelt::kLibraryDoneMessage);
}

// Builds a new top-level widget, owned by the caller, for the module chosen at build time. A
// non-empty problem is shown as an extra line above the form. Each box is filled from the field
// store when it is built, so this must come after the return is read.
QWidget* BuildWindow(const std::string& problem) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("StandInModule"));
  w->setWindowTitle(kCapitalGains ? QStringLiteral("Capital gains module (stand-in)")
                                  : QStringLiteral("Family tax benefit module (stand-in)"));
  auto* layout = new QVBoxLayout(w);
  auto* about = new QLabel(w);
  about->setWordWrap(true);
  about->setText(
      kCapitalGains
          ? QStringLiteral("This stands in for the capital gains module. Give the amounts item 17 of "
                           "your return shows.")
          : QStringLiteral("This stands in for the family tax benefit module. Say whether you claim "
                           "family tax benefit with your return and give the claimant's details."));
  layout->addWidget(about);
  if (!problem.empty()) layout->addWidget(new QLabel(qelt::ToQString(problem), w));
  auto* form = new QFormLayout;
  if (kCapitalGains) {
    form->addRow(QStringLiteral("Net capital gain"), AmountEdit(w, "NetGain", kNetGainTag));
    form->addRow(QStringLiteral("Total current year capital gains"),
                 AmountEdit(w, "CurrentGains", kCurrentGainsTag));
    form->addRow(QStringLiteral("Net capital losses carried forward"), AmountEdit(w, "Losses", kLossesTag));
  } else {
    auto* claim = new QCheckBox(QStringLiteral("I claim family tax benefit with this return"), w);
    claim->setObjectName(QStringLiteral("Claim"));
    claim->setChecked(qelt::FieldChecked(kClaimTag));
    form->addRow(claim);
    form->addRow(QStringLiteral("Claimant's name"), TextEdit(w, "ClaimantName", kClaimantNameTag));
    form->addRow(QStringLiteral("Claimant's date of birth"), TextEdit(w, "ClaimantBirth", kClaimantBirthTag));
  }
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  auto* back = new QPushButton(QStringLiteral("Back"), w);
  back->setObjectName(QStringLiteral("Back"));
  auto* done = new QPushButton(QStringLiteral("Done"), w);
  done->setObjectName(QStringLiteral("Done"));
  auto* exit = new QPushButton(QStringLiteral("Done and close Qelt"), w);
  exit->setObjectName(QStringLiteral("DoneExit"));
  buttons->addWidget(back);
  buttons->addStretch();
  buttons->addWidget(exit);
  buttons->addWidget(done);
  layout->addLayout(buttons);
  // Every button ends in Finish. Back reports kFirstScreen without saving; the other two report
  // kDoneScreen and save, and differ only in whether the program is asked to exit.
  QObject::connect(back, &QPushButton::clicked, [] { Finish(kFirstScreen, false); });
  QObject::connect(done, &QPushButton::clicked, [] { Finish(kDoneScreen, false); });
  QObject::connect(exit, &QPushButton::clicked, [] { Finish(kDoneScreen, true); });
  return w;
}

// Shared body of both run entry points. [[maybe_unused]] keeps builds with QELT_STANDIN_NO_RUN,
// which export no run entry point, free of an unused-function warning.
[[maybe_unused]] void Run(QeltLibraryHost* frame, const unsigned char* fileName, const unsigned char* tfn,
                          std::int32_t screen, std::int32_t left, std::int32_t top, std::int32_t width,
                          std::int32_t height) {
  Module& m = State();
  m.host = frame;
  m.fileName = FromPrefixed(fileName);
  m.failedIndex = screen;
  m.left = left;
  m.top = top;
  m.width = width;
  m.height = height;
  // A fresh store is made before the TFN is recorded and the file opened, so each run starts from
  // empty fields rather than the last run's.
  qelt::InitFieldStore();
  qelt::SetEnteredTfn(FromPrefixed(tfn));
  const qelt::ReturnFileResult opened = qelt::OpenReturnFile(m.fileName);
  // Deletes the previous run's window (null on the first run) before building one from the newly
  // read fields.
  delete m.window;
  // A failed read still opens the window, with the message shown above the boxes.
  m.window = BuildWindow(opened.ok ? std::string() : "The return could not be read: " + opened.message);
  // A size is applied only when both dimensions are positive, and then halved: an 800 by 600 area
  // at (10, 20) gives a 400 by 300 window at (10, 20). Otherwise Qt's default geometry stays.
  if (width > 0 && height > 0) m.window->setGeometry(left, top, width / 2, height / 2);
  m.window->show();
}

}  // namespace

// Reports the build's version code and ignores the argument.
QELT_EXPORT std::int16_t CheckVersion(std::int32_t) { return QELT_STANDIN_VERSION_CODE; }

#ifndef QELT_STANDIN_NO_RUN
#ifdef QELT_STANDIN_CGT
// Entry point for capital gains. The leading pointer and the two trailing bytes are accepted and
// ignored.
QELT_EXPORT void RunCGTModule(void*, QeltLibraryHost* frame, const unsigned char* fileName,
                              const unsigned char* tfn, std::int32_t screen, std::int32_t left,
                              std::int32_t top, std::int32_t width, std::int32_t height, std::uint8_t,
                              std::uint8_t) {
  Run(frame, fileName, tfn, screen, left, top, width, height);
}
#else
// Same as RunCGTModule, under the family tax benefit name.
QELT_EXPORT void RunFTBModule(void*, QeltLibraryHost* frame, const unsigned char* fileName,
                              const unsigned char* tfn, std::int32_t screen, std::int32_t left,
                              std::int32_t top, std::int32_t width, std::int32_t height, std::uint8_t,
                              std::uint8_t) {
  Run(frame, fileName, tfn, screen, left, top, width, height);
}
#endif
#endif

// Gives kFirstScreen or kDoneScreen after a button press, otherwise the screen passed to the last
// Run, or 0 before any Run.
QELT_EXPORT std::int32_t GetFailedScreenIndex() { return State().failedIndex; }

// Hands back the geometry from the last Run. Null pointers are skipped, and the second output gets
// 0.
QELT_EXPORT void GetWindowState(std::int32_t* left, std::int32_t* second, std::int32_t* width,
                                std::int32_t* height, std::uint8_t, std::uint8_t) {
  const Module& m = State();
  if (left) *left = m.left;
  if (second) *second = 0;
  if (width) *width = m.width;
  if (height) *height = m.height;
}

// Releases what Run made: the window, the host pointer and this library's field store. It returns
// 1 in every case.
QELT_EXPORT std::uint8_t FreeDLLResources() {
  Module& m = State();
  delete m.window;
  m.window = nullptr;
  m.host = nullptr;
  qelt::FreeFieldStore();
  return 1;
}
