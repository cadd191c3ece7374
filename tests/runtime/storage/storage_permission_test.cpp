/*
 * Checks how permission requests are answered through a TaskQueue. The setting passed to the
 * constructor decides whether a request resolves by itself or waits for answer(), and in both
 * cases the callback gets its text only when runPending() runs. The tests that make requests
 * declare the queue before the permission object, so the queue is destroyed last.
 */
#include "runtime/storage/storage_permission.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bc::storage {
namespace {

TEST(StoragePermissionTest, SettingAnswersAtTheNextTurnOfTheLoop) {
  for (auto [answer, expected] : {std::pair{PermissionAnswer::Granted, "granted"},
                                  std::pair{PermissionAnswer::Denied, "denied"}}) {
    TaskQueue loop;
    StoragePermission permission(loop, {answer});
    std::vector<std::string> results;
    permission.request([&](std::string_view s) { results.emplace_back(s); });
    EXPECT_TRUE(results.empty());  // an event, never a call-back from inside request()
    loop.runPending();
    EXPECT_EQ(results, std::vector<std::string>{expected});
    EXPECT_EQ(permission.pending(), 0u);
  }
}

TEST(StoragePermissionTest, AskStaysPendingUntilAnsweredEitherWay) {
  for (bool granted : {true, false}) {
    TaskQueue loop;
    StoragePermission permission(loop, {PermissionAnswer::Ask});
    std::vector<std::string> results;
    EXPECT_EQ(permission.answer(granted), 0u);  // nothing pending: the answer is not kept
    permission.request([&](std::string_view s) { results.emplace_back(s); });
    loop.runPending();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(permission.pending(), 1u);
    // The return value counts the requests this answer settled. The callback has still not run
    // here; it waits for the next runPending().
    EXPECT_EQ(permission.answer(granted), 1u);
    loop.runPending();
    EXPECT_EQ(results, std::vector<std::string>{granted ? "granted" : "denied"});
    EXPECT_EQ(permission.answer(!granted), 0u);  // answered once only
  }
}

TEST(StoragePermissionTest, EndedOwnerGetsNoResult) {
  TaskQueue loop;
  StoragePermission permission(loop, {PermissionAnswer::Ask});
  int calls = 0;
  {
    // Destroyed at the closing brace below, while its request is still unanswered.
    Lifetime shell;
    permission.request([&](std::string_view) { ++calls; }, shell.owner());
  }
  Lifetime other;
  permission.request([&](std::string_view) { ++calls; }, other.owner());
  // Two requests were made but one counts: the first left with its owner.
  EXPECT_EQ(permission.pending(), 1u);
  EXPECT_EQ(permission.answer(true), 1u);
  other.end();  // ends after the answer, before the loop delivers it
  loop.runPending();
  EXPECT_EQ(calls, 0);
}

TEST(StoragePermissionTest, ParsesTheSettingValues) {
  EXPECT_EQ(parsePermissionAnswer("granted"), PermissionAnswer::Granted);
  EXPECT_EQ(parsePermissionAnswer("denied"), PermissionAnswer::Denied);
  EXPECT_EQ(parsePermissionAnswer("ask"), PermissionAnswer::Ask);
  // Matching is case-sensitive, and unknown text yields nullopt, not a default.
  EXPECT_EQ(parsePermissionAnswer("Granted"), std::nullopt);
  EXPECT_EQ(parsePermissionAnswer(""), std::nullopt);
}

}  // namespace
}  // namespace bc::storage
