// The chest screen in the running shell with fake ads and device services: a chest timer started
// by a tap schedules its notification, a rewarded video that arrives on the chest screen shortens
// the timer and pays no coins (elsewhere it pays 10), and an unlocked chest opened through
// "imageBg" pays its reward and is gone from its slot.
#include <gtest/gtest.h>

#include "panels/popups/tre_get_mc.h"
#include "services/ads/ads.h"
#include "services/device/device.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

class ChestScreen : public ScreensFixture {
 protected:
  void SetUp() override { toChests(); }
  void toChests() {
    toTitle(
        [](ShellState& s) {
          s.Arr = makeList();
          s.Arr->push(Value(""));
          for (int i = 0; i < 3; ++i) s.Arr->push(Value(1));
          s.sharedobj3->set("Arr", Value(s.Arr));
          s.FArr = makeList();
          s.FArr->push(Value(""));
          for (int k = 1; k <= 24; ++k) s.FArr->push(Value(k == 1 ? 3 : k));  // slot 1 silver
          s.sharedobj3->set("FArr", Value(s.FArr));
          s.totalCoins = 40;
        },
        [this](ShellHostOptions& o) { o.services.ads = &ads; });
    ads.rewardedReady = true;
    shell().showScreen("TreasureBg");
    loop.advance(50);
  }
  DisplayObject* box(std::initializer_list<std::string_view> path) { return at("Treasure", path); }
  ShellState& s() { return shell().state(); }

  services::FakeAds ads;
};

TEST_F(ChestScreen, AVideoOnTheChestScreenShortensTheTimerAndPaysNoCoins) {
  ASSERT_EQ(shell().currentLabel(), "TreasureBg");
  const double before = loop.wallMs();
  ASSERT_TRUE(tap(box({"b1"})));
  const double after = loop.wallMs();
  ASSERT_TRUE(s().Treatime);
  ASSERT_EQ(device.scheduled.size(), 1u);
  EXPECT_EQ(device.scheduled[0].id, 15);
  EXPECT_GE(device.scheduled[0].fireTimeMs, before + 900'000);
  EXPECT_LE(device.scheduled[0].fireTimeMs, after + 900'000);
  EXPECT_EQ(device.scheduled[0].payload.asRecord()->get("name").asText(), "SB");
  loop.advance(1000);
  ASSERT_TRUE(shown(box({"addbtn1"})));
  ASSERT_TRUE(tap(box({"addbtn1"})));
  EXPECT_TRUE(ads.log.contains("showRewardedVideo()"));
  const std::int32_t left = s().timeCount;
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(s().timeCount, left - 300);
  EXPECT_EQ(s().totalCoins, 40) << "no coins on the chest screen";

  shell().showScreen("title1");
  loop.advance(50);
  ads.events().emit(&services::AdsEvents::onRewarded);
  EXPECT_EQ(s().totalCoins, 50) << "elsewhere a video pays 10 coins";
}

TEST_F(ChestScreen, AnUnlockedChestOpensForItsRewardAndLeavesItsSlot) {
  ASSERT_TRUE(tap(box({"b1"})));
  loop.advance(900'000);
  ASSERT_TRUE(s().treaOpen[1]);
  EXPECT_TRUE(device.log.contains("cancel(15)"));
  // Fifteen minutes without a tap bring the idle pause popup; the player puts it away.
  shell().childByName("popupMc")->setVisible(false);
  ASSERT_TRUE(tap(box({"b1"})));
  EXPECT_EQ(s().totalCoins, 55);
  EXPECT_EQ(s().totalGems, 10);
  EXPECT_EQ(s().h, 1);
  EXPECT_EQ(shell().currentLabel(), "TreasureBg") << "on through imageBg to a fresh chest screen";
  ASSERT_TRUE(shell().TreGet);
  EXPECT_TRUE(shown(shell().TreGet.get())) << "the reward shows";
  EXPECT_EQ(textOf(box({"Cmc", "txtCoins"})), "55");
  loop.advance(3500);
  EXPECT_FALSE(shown(shell().TreGet.get()));
  EXPECT_FALSE(shown(box({"b3"})));
  EXPECT_TRUE(shown(box({"b2"})));
  EXPECT_FALSE(s().treaOpen[1]);
  EXPECT_EQ(s().sharedobj3->get("TotalBox").toInt32(), 23);
}

}  // namespace
}  // namespace bc::testing
