/*
 * Checks that a Result carries either a value or a failure message, that a Status reports success
 * or a message without a value, and that reading the absent side ends the process.
 */
#include "platform/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform {
namespace {

Result<std::unique_ptr<int>> Parse(const std::string& text) {
  if (text.empty()) return Fail("nothing to read");
  return std::make_unique<int>(std::stoi(text));
}

TEST(ResultTest, CarriesAValueOrTheMessageOfItsFailure) {
  auto read = Parse("42");
  ASSERT_TRUE(read.Ok());
  // A unique_ptr cannot be copied, so the Result is cast to an rvalue to let Value hand over
  // ownership.
  std::unique_ptr<int> value = std::move(read).Value();
  EXPECT_EQ(*value, 42);

  const auto failed = Parse("");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Error(), "nothing to read");

  const Status done;
  EXPECT_TRUE(done.Ok());
  const Status refused = Fail("the folder is read-only");
  EXPECT_EQ(refused.Error(), "the folder is read-only");
}

TEST(ResultDeathTest, ReadingTheWrongSideIsAProgrammingError) {
  EXPECT_DEATH((void)Parse("").Value(), "test Ok\\(\\) before reading the value");
  EXPECT_DEATH((void)Parse("7").Error(), "read the error of a Result only when it failed");
  EXPECT_DEATH((void)Status().Error(), "read the error of a Status only when it failed");
}

}  // namespace
}  // namespace platform
