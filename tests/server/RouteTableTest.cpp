#include "server/RouteTable.h"

#include <gtest/gtest.h>

#include "server/ServerApp.h"

namespace iq_server {
namespace {

TEST(RouteTableTest, EveryCommandOfTheGamesTableHasItsRoute) {
  auto table = RouteTable::Load(DefaultRoutesFile());
  ASSERT_TRUE(table.ok()) << table.error();
  for (Cmd cmd : kAllCmds) {
    const Route* route = table->Of(cmd);
    ASSERT_TRUE(route) << to_string(cmd);
    EXPECT_EQ(table->Find(route->path), route) << to_string(cmd);
    EXPECT_EQ(route->method, "POST") << to_string(cmd);
  }
  EXPECT_EQ(table->Find("/api/v1/login/guest")->cmd, Cmd::LoginGuest);
  EXPECT_EQ(table->Find("/api/v1/login/guest/"), nullptr);
}

TEST(RouteTableTest, RowsTheServerCannotAnswerAreRefusedAtStartUp) {
  const struct {
    const char* name;
    const char* text;
    const char* error;
  } cases[] = {
      {"not a table", "[1]", ""},
      {"no command", R"({"1":{"ID":1,"Method":"POST","JointURL":"/a"}})", "row 1 is no command"},
      {"placeholder", R"({"20001":{"ID":20001,"Method":"POST","JointURL":"/a/{id}"}})", "not a plain path"},
      {"relative", R"({"20001":{"ID":20001,"Method":"POST","JointURL":"a"}})", "not a plain path"},
      {"no method", R"({"20001":{"ID":20001,"Method":"","JointURL":"/a"}})", "has no method"},
      {"twice", R"({"20001":{"ID":20001,"Method":"POST","JointURL":"/a"},"20002":{"ID":20002,"Method":"POST","JointURL":"/a"}})",
       "used twice"},
  };
  for (const auto& c : cases) {
    auto table = RouteTable::FromText(c.text);
    ASSERT_FALSE(table.ok()) << c.name;
    EXPECT_NE(table.error().find(c.error), std::string::npos) << c.name << ": " << table.error();
  }
  EXPECT_FALSE(RouteTable::Load("/nonexistent/table.json").ok());
}

}  // namespace
}  // namespace iq_server
