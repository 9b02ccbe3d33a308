/*
 * Writes log lines from two threads and checks that the viewer gathers them and puts the newest
 * into the label at the late frame, one line per entry.
 */
#include <gtest/gtest.h>

#include <thread>

#include "UiFixture.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/ui/debug/LogViewer.h"

namespace hull::engine {
namespace {

using LogViewerTest = test::UiFixture;

TEST_F(LogViewerTest, ShowsTheNewestLinesAsPlainTextAtTheLateFrame) {
  auto label = Add<Text>("Label", {0, 0}, {900, 700});
  auto viewer = canvasObject->AddComponent<LogViewer>();
  // Four lines are logged below, so the oldest, "one", must drop out.
  viewer->MaxLines = 3;
  label->SetSupportRichText(true);

  Log::Info("one");
  Log::Info("<b>two</b>");
  ExpectLog(LogSeverity::Warning, "three");
  Log::Warning("three");
  // join() makes sure the line has been logged before Step runs; without it the order would be
  // left to chance.
  std::thread([] { Log::Info("four, from another thread"); }).join();
  EXPECT_EQ(label->GetText(), "");  // nothing shown before the late frame
  Step();
  EXPECT_EQ(label->GetText(), "<b>two</b>\nWarning: three\nfour, from another thread");
  // Rich text was switched on above, yet the tags must show as typed: a log line is data, not
  // markup.
  EXPECT_EQ(label->PlainText(), label->GetText());

  viewer->ShowInfo = false;
  Log::Info("hidden");
  Step();
  EXPECT_EQ(viewer->Lines().back(), "four, from another thread");

  // A disabled viewer no longer listens.
  viewer->SetEnabled(false);
  Log::Info("after");
  viewer->ShowInfo = true;
  viewer->SetEnabled(true);
  Step();
  EXPECT_EQ(viewer->Lines().back(), "four, from another thread");
}

}  // namespace
}  // namespace hull::engine
