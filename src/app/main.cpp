// The desktop program.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramVersion.h"
#include "app/ScreenTour.h"
#include "app/SingleInstance.h"
#include "app/TAboutForm.h"
#include "app/TMainForm.h"
#include "calc/DerivedTotals.h"
#include "interview/BoundControls.h"
#include "interview/LibraryScreens.h"
#include "interview/Navigation.h"
#include "interview/PictureCache.h"
#include "interview/QtExternalLibraries.h"
#include "interview/TFrameWnd.h"
#include "platform/DesktopChoices.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/ProgramFiles.h"
#include "platform/QtDialogs.h"
#include "platform/QtPlatform.h"
#include "print/FieldTypes.h"
#include "print/QtCanvas.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"

namespace {

constexpr const char* kHelp =
    "usage: qelt [FILE.TAX] [--tfn DIGITS]\n"
    "\n"
    "Prepare an individual income tax return for the 2001-02 year.\n"
    "\n"
    "  FILE.TAX      open this return; when the program is already running, the\n"
    "                running copy comes to the front and opens it\n"
    "  --tfn DIGITS  the tax file number that opens FILE.TAX (otherwise it is\n"
    "                asked for)\n"
    "  --help        show this text and end\n"
    "  --version     show the program's version and end\n"
    "\n"
    "The toolkit's own options (-style NAME, -platform NAME, ...) are taken too.\n";

// --help and --version are answered before the toolkit starts, so that they
// work without a display (in a terminal over ssh, or from a package's build).
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--tfn") {
      ++i;  // its value is digits, never an option
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("qelt %s (income year 2001-02)\n", qelt::kProgramVersion);
      return 0;
    }
  }
  return std::nullopt;
}

// For start-up measurements: the program ends as soon as the first interview
// screen has been painted.
bool ExitAfterFirstScreen() {
  if (!qEnvironmentVariableIsEmpty("QELT_EXIT_AFTER_FIRST_SCREEN")) return true;
  return QCoreApplication::arguments().contains(QStringLiteral("--exit-after-first-screen"));
}

// The return file named on the command line (qelt FILE.TAX, as a file
// manager starts it), as a full path, and the tax file number given with
// --tfn DIGITS for scripts and measurements (otherwise it is asked for).
struct ReturnArgument {
  std::string path;
  std::optional<std::string> tfn;
};
ReturnArgument ReturnFileArgument() {
  const QStringList args = QCoreApplication::arguments();
  ReturnArgument out;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--tfn") && i + 1 < args.size()) {
      out.tfn = args[++i].toLatin1().toStdString();
    } else if (!args[i].startsWith(QLatin1Char('-')) && out.path.empty()) {
      out.path = QFile::encodeName(QFileInfo(args[i]).absoluteFilePath()).toStdString();
    }
  }
  return out;
}

// The program's picture as the windows' icon, drawn when a window system
// first asks for it (one without icons never does) rather than at start.
class ProgramIcon final : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawPixmap(rect, qelt::ProgramPicture(std::min(rect.width(), rect.height())));
  }
  QIconEngine* clone() const override { return new ProgramIcon; }
  // One size, as the picture given before: a window system asking which
  // sizes there are would otherwise have several drawn.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(64, 64)}; }
};

// The arrows of the tool bar's overflow button: the standard ones are
// pictures read and decoded when the tool bar is made, at every start; these
// are drawn, and only once the tool bar overflows.
class ChevronIcon final : public QIconEngine {
 public:
  explicit ChevronIcon(bool down) : down_(down) {}
  QIconEngine* clone() const override { return new ChevronIcon(down_); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(QRectF(rect).center());
    painter->scale(std::min(rect.width(), rect.height()) / 16.0,
                   std::min(rect.width(), rect.height()) / 16.0);
    if (down_) painter->rotate(90);
    painter->setPen(QPen(mode == QIcon::Disabled ? QColor(150, 150, 150) : QColor(0, 0, 0), 1.5));
    for (const qreal x : {-4.0, 1.0})
      painter->drawPolyline(QPolygonF({QPointF(x, -4), QPointF(x + 3, 0), QPointF(x, 4)}));
    painter->restore();
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return out;
  }

 private:
  bool down_;
};

class ProgramStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
      return QIcon(new ChevronIcon(icon == SP_ToolBarVerticalExtensionButton));
    return QProxyStyle::standardIcon(icon, option, widget);
  }
  // The tool bar's translucent edge lines: without a clip of its own the
  // painter blends their pixels in batches it shares out to helper threads,
  // started for it, which cost far more than the lines. Clipped to the bar
  // (where they are drawn anyway) the same pixels are blended on this thread.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element != CE_ToolBar || !option || !painter) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    painter->save();
    painter->setClipRect(option->rect, Qt::IntersectClip);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
  }
};

// An exception must not unwind through Qt's event loop: whatever a handler
// lets escape (running out of memory above all) is said in a box, and the
// program goes on with the return as it stands.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      Report("There is not enough memory to finish this step.");
    } catch (const std::exception& ex) {
      Report(std::string("This step stopped: ") + ex.what());
    }
    return false;
  }

 private:
  static void Report(const std::string& text) {
    qelt::CurrentDialogs().ShowMessage(
        {"Qelt 2002", text, qelt::MessageIcon::Error, qelt::MessageButtons::Ok, qelt::MessageAnswer::Ok});
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv)) return *answered;
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Qelt"));
  QApplication::setWindowIcon(QIcon(new ProgramIcon));
  // The style the platform or -style chose, with drawn tool bar arrows.
  QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
  // The print scripts name four faces; printed pages only line up when each
  // resolves to its metric-compatible stand-in. Whether they do is checked
  // when a page is first painted.
  qelt::InstallPrintFontSubstitutes();
  qelt::SetPrintBeep(&QApplication::beep);

  // A second start brings the running copy to the front, hands it the
  // return it was given, and ends.
  qelt::TMainForm* front = nullptr;
  qelt::SingleInstanceGuard guard(qelt::SingleInstanceName(), [&front] {
    if (!front) return;
    front->showNormal();
    front->raise();
    front->activateWindow();
  });
  guard.SetOpenHandler([&front](const std::string& file) -> std::string {
    if (!front || !front->isVisible())
      return "the running copy is busy (starting, or a calculation module is open); try again once it is "
             "free";
    if (front->DialogOpen() || front->Commands().Busy())
      return "the running copy is waiting for an answer in one of its windows; answer it, then try again";
    // Opened from the event loop, not inside the knock: Open asks its questions.
    QTimer::singleShot(0, front, [&front, file] {
      if (front) front->Commands().OpenHandedOver(file);
    });
    return {};
  });
  const ReturnArgument named = ReturnFileArgument();
  if (guard.AnotherCopyRunning(named.path)) {
    if (guard.Refusal().empty()) return 0;
    std::fprintf(stderr, "qelt: %s was not opened: %s\n", named.path.c_str(), guard.Refusal().c_str());
    return 1;
  }

  // The splash and the side panel's picture are copied from files an
  // earlier start kept, where nothing they depend on has changed since.
  qelt::SetPictureCacheFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                              QStringLiteral("/pictures"));
  auto* splash = new qelt::TAboutForm(true);
  splash->setAttribute(Qt::WA_DeleteOnClose);
  splash->show();
  QApplication::processEvents();
  splash->KeepPicture();

  qelt::InitEngine();
  qelt::SetNewReturnDefaults();
  // The printed form declares every field's type before any answer arrives.
  qelt::DeclareFieldTypes();
  qelt::SetReturnChanged(false);

  qelt::QtPlatform platform;
  qelt::SetCurrentPlatform(&platform);
  qelt::SetWebPageOpener([&platform](const std::string& address, std::string& reason) {
    return platform.OpenWebPage(address, reason);
  });
  // The calculation libraries sit beside the program in a build, and in the
  // program's own library folder once installed; the two always go together.
  qelt::QtExternalLibraries libraries(
      QFile::decodeName(qelt::CompanionFile("libfamben.so", "lib/qelt/modules").parent_path().c_str()));
  qelt::SetCurrentLibraries(&libraries);
  qelt::RegisterControlWidgets();

  qelt::RegisterLibraryScreens();
  qelt::RegisterInterviewScreens();

  int rc = 0;
  {
    qelt::TMainForm window;
    front = &window;
    // The room the screen leaves bounds the first size, as it does once the
    // window shows: the frame's fonts and layout are then worked out for the
    // size the window keeps, not first for one it cannot have.
    QSize size(1024, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      size = size.boundedTo(screen->availableGeometry().size());
    window.resize(size);
    qelt::QtDialogs dialogs(&window);
    qelt::SetCurrentDialogs(&dialogs);
    qelt::SetFileChooser(
        [&dialogs](const qelt::FileChoiceRequest& request) { return dialogs.ChooseFile(request); });
    window.SetSplash(splash);
    window.SetReturnToOpen(named.path, named.tfn);
    if (ExitAfterFirstScreen())
      window.SetStartedHandler([&window] {
        // Paints what the screen changed, as the event loop would next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        // The measurement takes the splash's own time out.
        std::fprintf(stderr, "qelt: splash wait %lld ms\n", static_cast<long long>(window.SplashWaitMs()));
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
      });
    else if (qelt::ScreenTourAsked())
      window.SetStartedHandler([&window] { qelt::StartScreenTour(window); });
    // Showing starts the splash's time; then the interview opens.
    window.show();
    rc = QApplication::exec();
    // The window asks nothing more while it goes.
    qelt::SetCurrentDialogs(nullptr);
    qelt::SetFileChooser(nullptr);
    front = nullptr;
  }
  qelt::SetCurrentLibraries(nullptr);
  qelt::SetWebPageOpener(nullptr);
  qelt::SetCurrentPlatform(nullptr);
  qelt::SetCurrentDialogs(nullptr);
  qelt::FreeFieldStore();
  return rc;
}
