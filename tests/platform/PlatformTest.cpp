/*
 * Checks the platform and dialog seams without a real window. Requests posted by name are queued
 * and run only when the test calls DeliverPosted, which looks up each request's handler at that
 * moment. The scripted platform counts nested busy cursors and fires timers only when the test
 * asks. Scripted dialogs answer prompts from a queue and record every prompt and message. With no
 * scoped platform or dialogs installed, the defaults drop posts and timers and cancel prompts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPlatform.h"

namespace qelt {
namespace {

class NamedRequestTest : public ::testing::Test {
 protected:
  // Each handler captures this fixture's log, so all three are cleared before the fixture goes and
  // none can run against a later test.
  void TearDown() override {
    for (auto r : {PostedRequest::Exit, PostedRequest::ShowScreen, PostedRequest::Open})
      SetRequestHandler(r, nullptr);
  }
  ScopedScriptedPlatform platform;
  std::vector<std::string> log;
};

TEST_F(NamedRequestTest, RequestsRunAfterThePostingHandlerInOrder) {
  SetRequestHandler(PostedRequest::ShowScreen, [this] { log.push_back("show"); });
  SetRequestHandler(PostedRequest::Exit, [this] { log.push_back("exit"); });
  // A handler that posts keeps running to its end before the request is delivered.
  auto handler = [this] {
    PostRequest(PostedRequest::ShowScreen);
    log.push_back("handler done");
    PostRequest(PostedRequest::Exit);
  };
  handler();
  EXPECT_EQ(log, (std::vector<std::string>{"handler done"}));
  // DeliverPosted returns how many requests it ran: here two, in the order they were posted, show
  // before exit.
  EXPECT_EQ(platform.DeliverPosted(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"handler done", "show", "exit"}));
}

TEST_F(NamedRequestTest, HandlerIsTakenAtDeliveryAndMissingOnesAreDropped) {
  // Open has no handler at delivery either, so it is dropped: it adds nothing to the log.
  PostRequest(PostedRequest::Open);  // no handler yet
  SetRequestHandler(PostedRequest::ShowScreen, [this] { log.push_back("old"); });
  PostRequest(PostedRequest::ShowScreen);
  // Replacing the handler after posting still takes effect, because the handler is looked up when
  // the request is delivered, so the log holds "new" and not "old".
  SetRequestHandler(PostedRequest::ShowScreen, [this] { log.push_back("new"); });
  platform.DeliverPosted();
  EXPECT_EQ(log, (std::vector<std::string>{"new"}));
}

TEST_F(NamedRequestTest, RequestPostedWhileDeliveringRunsInTheSameDelivery) {
  int shows = 0;
  SetRequestHandler(PostedRequest::ShowScreen, [&] {
    // Only the first run posts again, so delivery ends after two runs instead of looping forever.
    if (++shows == 1) PostRequest(PostedRequest::ShowScreen);
  });
  PostRequest(PostedRequest::ShowScreen);
  EXPECT_EQ(platform.DeliverPosted(), 2);
  EXPECT_EQ(shows, 2);
}

TEST(ScriptedPlatformTest, BusyCursorNestsAndTimersStop) {
  ScopedScriptedPlatform platform;
  {
    BusyCursor outer;
    {
      BusyCursor inner;
      EXPECT_EQ(platform.BusyDepth(), 2);
    }
    EXPECT_EQ(platform.BusyDepth(), 1);
  }
  EXPECT_EQ(platform.BusyDepth(), 0);

  int ticks = 0;
  int id = 0;
  // The lambda captures id by reference, so by the time it ticks it sees the id that StartTimer
  // returned.
  id = CurrentPlatform().StartTimer(60000, [&] {
    if (++ticks == 2) CurrentPlatform().StopTimer(id);
  });
  EXPECT_EQ(platform.TimerInterval(id), 60000);
  EXPECT_TRUE(platform.FireTimer(id));
  EXPECT_TRUE(platform.FireTimer(id));
  // Stopped from inside its second tick, the timer is gone, and FireTimer reports false without
  // calling it.
  EXPECT_FALSE(platform.FireTimer(id));
  EXPECT_EQ(ticks, 2);
}

TEST(DefaultPlatformTest, WithoutAWindowPostsAndTimersAreDropped) {
  // No scoped platform is installed here, so CurrentPlatform is the default one.
  int ran = 0;
  CurrentPlatform().Post([&] { ++ran; });
  // Zero is the id the default platform returns for a timer it never starts.
  EXPECT_EQ(CurrentPlatform().StartTimer(10, [&] { ++ran; }), 0);
  EXPECT_FALSE(CurrentPlatform().OpenDocument("http://example.invalid/"));
  EXPECT_EQ(ran, 0);
}

TEST(ScriptedDialogsTest, PromptsAreAnsweredInOrderAndRecorded) {
  ScopedScriptedDialogs dialogs;
  dialogs.QueuePromptAnswer(std::string("123456782"));
  dialogs.QueuePromptAnswer(std::nullopt);
  const PromptRequest tfn{"Tax File Number", "Enter the tax file number for this file:", "", false};
  EXPECT_EQ(CurrentDialogs().PromptText(tfn), std::optional<std::string>("123456782"));
  EXPECT_EQ(CurrentDialogs().PromptText(tfn), std::nullopt);
  EXPECT_EQ(CurrentDialogs().PromptText(tfn), std::nullopt);  // beyond the queue: cancelled
  ASSERT_EQ(dialogs.Prompted().size(), 3u);
  EXPECT_EQ(dialogs.Prompted()[0].prompt, "Enter the tax file number for this file:");

  // ShowInformation goes through the current dialogs, so the scripted ones record it as an Ok box
  // with an information icon.
  ShowInformation("Page Index 7500 out of range !");
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(dialogs.Shown()[0].icon, MessageIcon::Information);
}

TEST(DefaultDialogsTest, WithoutAWindowPromptsAreCancelled) {
  // The prompt is cancelled even though it carries text in its third field.
  EXPECT_EQ(CurrentDialogs().PromptText({"Caption", "Prompt", "x", false}), std::nullopt);
}

}  // namespace
}  // namespace qelt
