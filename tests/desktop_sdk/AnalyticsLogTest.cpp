/*
 * Checks the analytics file byte for byte after appends to a damaged file, with text that needs
 * escaping, and to a path that cannot be opened at first.
 */
#include "desktop_sdk/AnalyticsLog.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

using desktop_sdk::AnalyticsLog;

namespace {

TEST(AnalyticsLogTest, ALineCutShortByACrashIsKeptAndTheNextEventStartsOnALineOfItsOwn) {
  ScratchDir dir;
  const std::string path = dir.File("analytics.jsonl");
  // The second record breaks off inside a key and has no newline at its end.
  const std::string before = "{\"time\":1,\"event\":\"A\",\"name\":\"\",\"device\":\"d\"}\n{\"time\":2,\"ev";
  ScratchDir::Write(path, before);
  AnalyticsLog events(path);
  ASSERT_TRUE(events.Append(3, "B", "", "d"));
  ASSERT_TRUE(events.Append(4, "C", "", "d"));
  // The fragment is kept and closed with one newline; the second append adds no blank line.
  EXPECT_EQ(ScratchDir::Read(path), before + "\n" + "{\"time\":3,\"event\":\"B\",\"name\":\"\",\"device\":\"d\"}\n" +
                                        "{\"time\":4,\"event\":\"C\",\"name\":\"\",\"device\":\"d\"}\n");
}

TEST(AnalyticsLogTest, EventTextIsEscapedSoEveryLineStaysOneJsonObject) {
  ScratchDir dir;
  AnalyticsLog events(dir.File("a.jsonl"));
  ASSERT_TRUE(events.Append(1, "line\nbreak \"quoted\"", "名字", "d"));
  EXPECT_EQ(ScratchDir::Read(dir.File("a.jsonl")),
            "{\"time\":1,\"event\":\"line\\u000abreak \\\"quoted\\\"\",\"name\":\"名字\",\"device\":\"d\"}\n");
}

TEST(AnalyticsLogTest, AFileThatCannotBeWrittenIsReportedOnceAndRetriedLater) {
  ScratchDir dir;
  AnalyticsLog events(dir.File("missing/a.jsonl"));
  platform::Log::Capture log;
  EXPECT_FALSE(events.Append(1, "A", "", "d"));
  EXPECT_FALSE(events.Append(2, "B", "", "d"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
  // Once the folder exists, the same object can write. The two failed events are not made up for:
  // the file holds event C alone.
  std::filesystem::create_directory(dir.File("missing"));
  EXPECT_TRUE(events.Append(3, "C", "", "d"));
  EXPECT_EQ(ScratchDir::Read(dir.File("missing/a.jsonl")),
            "{\"time\":3,\"event\":\"C\",\"name\":\"\",\"device\":\"d\"}\n");
}

}  // namespace
