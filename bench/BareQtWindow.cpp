// A Qt Widgets program that opens one window, paints it and ends: what any
// desktop program of this kind costs to start, for comparison with qelt.
// It ends once its window has been painted, as qelt ends once its first
// screen has: ending before the window system asked for the first paint
// would leave out the text and the painting that qelt's figure includes.

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

class Window final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (painted_) return;
    painted_ = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Window window(QStringLiteral("Ready"));
  window.resize(1024, 720);
  window.show();
  return QApplication::exec();
}
