// The title's pages and the stepped animations on the shipped art: the intro's and the
// promotion's next button and ends, the profile panel's count and its gallery's picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "panels/profile/profile_panel.h"
#include "panels/promo/stepped_animation.h"
#include "runtime/display/text_field.h"
#include "tests/game/panels/views/view_fixture.h"

namespace bc {
namespace {

using Calls = std::vector<std::string>;

// The shipped symbols of two panel packages as one package, with the shell's stand-in above.
std::string pagesPackageJson() {
  nlohmann::json doc = {{"name", "Fixture_Pages"}, {"root", "promo_panel_mc1"}, {"symbols", nlohmann::json::object()}};
  for (const char* package : {"PROMO_panel", "TITLE_panel"}) {
    const auto dir = std::filesystem::path(BC_ASSETS_DIR) / "packages" / package / "symbols";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      const std::string name = entry.path().stem().string();
      if (name.rfind("Promo", 0) == 0 || name.rfind("promo", 0) == 0 || name.rfind("Profile", 0) == 0 || name == "profilepanel_mc") {
        doc["symbols"][name] = test::readSymbolFile(entry.path());
      }
    }
  }
  return doc.dump();
}

struct Pages : test::ViewStage {
  Pages() {
    auto package = parsePackage(pagesPackageJson(), "Fixture_Pages", classes);
    EXPECT_TRUE(package.ok()) << (package.ok() ? "" : package.error());
    if (package.ok()) {
      EXPECT_TRUE(domain.define(package.value()).ok());
    }
    shell->shellState.sharedobj3 = makeRecord();
  }
  template <typename T>
  std::shared_ptr<T> onShell(const std::string& name) {
    auto view = make<T>(name);
    if (view) shell->addChild(view);
    return view;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) stage->tickFrame();
  }
  bool pressNext(MovieClip& clip) {
    DisplayObject* next = clip.childByName("NextBtn");
    if (next == nullptr) return false;
    EXPECT_EQ(stage->topmostAt(*next), next) << "the next button is covered";
    stage->pointerPress(next->bounds().centre());
    stage->pointerRelease(next->bounds().centre());
    return true;
  }
};

TEST_F(Pages, TheIntroStepsFromItsFirstStopAndEndsOnceSavingItsMark) {
  auto intro = onShell<FirstRunIntro>("promo_panel_mc1");
  ASSERT_TRUE(intro);
  frames(30);
  EXPECT_FALSE(intro->stepping());
  intro->nextPressed();  // before the first stop: nothing
  frames(60);
  ASSERT_EQ(intro->currentFrame(), 54);
  ASSERT_TRUE(pressNext(*intro));
  EXPECT_EQ(intro->currentLabel(), "a2");
  const int a2 = intro->currentFrame();
  ASSERT_TRUE(pressNext(*intro));
  EXPECT_EQ(intro->currentFrame(), a2 + 1);
  frames(10);
  EXPECT_EQ(intro->currentFrame(), a2 + 1);  // stopped between presses
  while (intro->visible() && pressNext(*intro)) {
  }
  EXPECT_EQ(intro->currentFrame(), 82);
  EXPECT_FALSE(intro->visible());
  EXPECT_TRUE(shell->shellState.TutorialVar);
  EXPECT_TRUE(shell->shellState.sharedobj3->get("TutorialVar").toBoolean());
  EXPECT_EQ(shellCalls(), (Calls{"SaveData", "introEnded"}));
}

TEST_F(Pages, ThePromotionPlaysOnFromA2AndEndsOnItsLastFrame) {
  auto promo = onShell<MapPromotion>("promo45_panel_mc");
  ASSERT_TRUE(promo);
  frames(5);
  promo->nextPressed();
  EXPECT_FALSE(promo->stepping());
  frames(20);
  ASSERT_EQ(promo->currentFrame(), 12);
  ASSERT_TRUE(pressNext(*promo));
  EXPECT_EQ(promo->currentFrame(), 13);
  ASSERT_TRUE(pressNext(*promo));
  ASSERT_EQ(promo->currentLabel(), "a2");
  ASSERT_TRUE(pressNext(*promo));  // on "a2": plays on by itself
  frames(300);
  EXPECT_EQ(promo->currentFrame(), 259);
  EXPECT_FALSE(promo->visible());
  EXPECT_TRUE(shell->shellState.PromoSkipVar);
  EXPECT_TRUE(shell->shellState.sharedobj3->get("PromoSkipVar").toBoolean());
  EXPECT_EQ(shellCalls(), (Calls{"SaveData", "promotionEnded"}));
}

TEST_F(Pages, TheProfileCountsLettersLeftFromTheFieldAConfirmedNameIncluded) {
  // After a restart only the confirmed name is back; the typed one is not.
  shell->shellState.name_select = "BOB";
  shell->shellState.nameStr.clear();
  auto panel = onShell<ProfilePanel>("profilepanel_mc");
  ASSERT_TRUE(panel);
  auto* field = dynamic_cast<TextField*>(panel->childByName("_txt"));
  auto* left = dynamic_cast<TextField*>(panel->childByName("_txt1"));
  ASSERT_NE(field, nullptr);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(field->text(), "BOB");
  EXPECT_EQ(left->text(), "6");
  EXPECT_EQ(field->maxChars(), ProfilePanel::kNameLimit);
}

TEST_F(Pages, AGalleryPickNeedsAPressAndReleaseOnTheSameFrameAndNoDrag) {
  auto panel = onShell<ProfilePanel>("profilepanel_mc");
  ASSERT_TRUE(panel);
  auto* items = dynamic_cast<DisplayContainer*>(test::partAtPath(*panel, {"gallery", "gallery_items"}));
  ASSERT_NE(items, nullptr);
  auto q = [&](int k) { return items->childByName("q" + std::to_string(k))->asMovieClip(); };
  // A press on one frame and a release on another picks nothing.
  stage->pointerPress(q(1)->bounds().centre());
  stage->pointerRelease(q(2)->bounds().centre());
  EXPECT_EQ(shell->shellState.frame_str, 0);
  // A drag that ends on a frame picks nothing.
  const Point from = q(2)->bounds().centre();
  stage->pointerPress(from);
  for (double dx : {-10.0, -25.0, -40.0}) stage->pointerMove({from.x + dx, from.y});
  const Point to{from.x - 40, from.y};
  stage->pointerRelease(to);
  EXPECT_EQ(shell->shellState.frame_str, 0);
  // A plain tap picks, and only the pick shows frame 2.
  frames(60);
  ASSERT_TRUE(tapOn(q(4)));
  EXPECT_EQ(shell->shellState.frame_str, 4);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(q(k)->currentFrame(), k == 4 ? 2 : 1) << k;
  EXPECT_EQ(shell->shellState.frame_select, 0);  // counts only once OK confirms it
}

}  // namespace
}  // namespace bc
