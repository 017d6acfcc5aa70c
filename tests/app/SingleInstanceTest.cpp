// The single-instance guard: the first copy listens, a second start finds it
// and makes it come to the front; a name nobody holds is taken over.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

#include "app/SingleInstance.h"
#include "support/QtApp.h"

namespace qelt {
namespace {

TEST(SingleInstanceTest, SecondStartRaisesTheFirst) {
  test::TestApplication();
  const QString name =
      QStringLiteral("qelt-test-guard-") + QString::number(QCoreApplication::applicationPid());
  int raised = 0;
  SingleInstanceGuard first(name, [&raised] { ++raised; });
  ASSERT_FALSE(first.AnotherCopyRunning());
  ASSERT_TRUE(first.Listening());

  SingleInstanceGuard second(name, nullptr);
  EXPECT_TRUE(second.AnotherCopyRunning());
  EXPECT_FALSE(second.Listening());
  // The knock arrives through the first copy's event loop.
  QDeadlineTimer deadline(5000);
  while (raised == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(raised, 1);
}

// A copy that ended, even without cleaning up, leaves its socket file behind
// but not its lock: the next start is the first copy again.
TEST(SingleInstanceTest, ALeftSocketDoesNotKeepTheNextCopyOut) {
  test::TestApplication();
  const QString name =
      QStringLiteral("qelt-test-left-") + QString::number(QCoreApplication::applicationPid());
  const QString socket = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".sock"));
  {
    SingleInstanceGuard gone(name, nullptr);
    ASSERT_FALSE(gone.AnotherCopyRunning());
  }
  QFile left(socket);
  ASSERT_TRUE(left.open(QIODevice::WriteOnly));  // as a crash would leave it
  left.close();
  int raised = 0;
  SingleInstanceGuard next(name, [&raised] { ++raised; });
  EXPECT_FALSE(next.AnotherCopyRunning());
  EXPECT_TRUE(next.Listening());
  SingleInstanceGuard knocking(name, nullptr);
  EXPECT_TRUE(knocking.AnotherCopyRunning());
  QDeadlineTimer deadline(5000);
  while (raised == 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(raised, 1);
}

// A later start given a file hands it to the first copy and hears whether
// it was taken. The later start waits for the answer, which the first copy
// gives from its event loop, so the later start runs on a thread of its own.
TEST(SingleInstanceTest, ALaterStartHandsItsFileOverOrSaysWhyNot) {
  test::TestApplication();
  struct Case {
    const char* name;
    std::string file;     // handed over by the later start
    bool handler;         // the first copy takes files
    std::string refusal;  // what its handler answers
    std::vector<std::string> opened;
    const char* said;  // in the later start's refusal; null: none
  };
  const std::string file = "/home/someone/My Returns/R 2002.TAX";
  const Case cases[] = {
      {"taken", file, true, "", {file}, nullptr},
      {"refused", file, true, "the running copy is busy", {file}, "the running copy is busy"},
      {"no handler", file, false, "", {}, "cannot open files"},
      {"no file: only raised", "", true, "", {}, nullptr},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QStringLiteral("qelt-test-hand-") +
                         QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-") +
                         QString::number(++round);
    int raised = 0;
    std::vector<std::string> opened;
    SingleInstanceGuard first(name, [&raised] { ++raised; });
    if (c.handler)
      first.SetOpenHandler([&](const std::string& f) {
        opened.push_back(f);
        return c.refusal;
      });
    ASSERT_FALSE(first.AnotherCopyRunning());

    std::atomic<bool> done = false;
    bool running = false;
    std::string refusal;
    std::thread later([&] {
      SingleInstanceGuard second(name, nullptr);
      running = second.AnotherCopyRunning(c.file);
      refusal = second.Refusal();
      done = true;
    });
    QDeadlineTimer deadline(10000);
    while ((!done || raised == 0) && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    EXPECT_TRUE(running);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(opened, c.opened);
    if (c.said)
      EXPECT_NE(refusal.find(c.said), std::string::npos) << refusal;
    else
      EXPECT_EQ(refusal, "");
  }
}

}  // namespace
}  // namespace qelt
