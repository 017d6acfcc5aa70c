// The single-instance guard: the first copy listens, a second start finds it
// and makes it come to the front; a name nobody holds is taken over.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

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

}  // namespace
}  // namespace qelt
