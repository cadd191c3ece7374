// The news on the running shell: the badge rule of the news document, and the page (built from the
// test news package) with its buttons, a drag told apart from a tap, links from the document opened
// only when they are web addresses, and a page arriving after the player left.
#include <gtest/gtest.h>

#include "runtime/package/package.h"
#include "runtime/signing/package_format.h"
#include "runtime/web/xml_document.h"
#include "services/link_handler/link_handler.h"
#include "shell/news/news_page.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// The version is pasted into the XML as it is, so pass text without quotes or markup. The second
// link is a mail address on purpose: it is the one the page has to refuse.
web::XmlDocument newsDocument(const std::string& version) {
  auto doc = web::XmlDocument::parse("<news><New id=\"" + version +
                                     "\"/><rgame1 id=\"https://store.example/one\"/>"
                                     "<rgame2 id=\"mailto:someone@example.com\"/>"
                                     "<rgame3 id=\"https://store.example/three\"/></news>");
  EXPECT_TRUE(doc) << doc.error();
  return *doc;
}

// Runs the news without a network: processNewsXML takes a document made here, the "news" label
// opens the screen, and NewsloadComple is handed a page built from the test package in place of a
// finished download.
class NewsPageTest : public ScreensFixture {
 protected:
  void SetUp() override {
    toTitle({}, [this](ShellHostOptions& o) {
      o.settings.makerSocialPageUrl = "https://social.example/makers";
      // The names go by position and end up in the click report: a tap on play_1 reports
      // Gloamreach, the first of them.
      o.settings.newsSlotNames = {"Gloamreach", "Fennick", "Umbervale"};
      o.settings.feedbackMailTo = "help@maker.example";
      o.services.links = &links;
    });
  }
  NewsPage& news() { return shell().news(); }
  // The test news package's page, as a verified download would give it.
  MovieClipPtr page() {
    auto packed = signing::packFolder(std::filesystem::path(BC_TEST_DATA_DIR) / "served" / "news" / "newsletter");
    EXPECT_TRUE(packed) << packed.error();
    ClassDomain& domain = *shell().sndAD;
    auto package = parsePackage(packed->bytes, "newsletter", domain.classes());
    EXPECT_TRUE(package) << package.error();
    EXPECT_TRUE(domain.define(*package));
    // The classes must be defined in the domain before the root can be made from them. The package
    // is forgotten only afterwards, and the root is used without it from then on.
    auto root = domain.makeRoot(**package);
    domain.forget("newsletter");
    return root ? *root : nullptr;
  }
  // The buttons sit in news_items, the container that scrolls, which is why the drag test reads
  // the scroll position from an item's parent.
  DisplayObject* item(const char* name) { return news().NewsMc ? partAt(*news().NewsMc, {"pg", "news_items", name}) : nullptr; }
  // The order matters: the document brings the version and the links, and a page is accepted only
  // while the news screen is showing. The logs are cleared last, so a test sees just the calls its
  // own taps cause.
  void openPage() {
    news().processNewsXML(newsDocument("5"));
    shell().gotoAndStop("news");
    news().NewsloadComple(page());
    ASSERT_NE(news().NewsMc, nullptr);
    links.log.clear();
    analytics.log.clear();
  }
  // Moves in five equal steps and releases where the last step ended: a dy of -120 passes through
  // -24, -48, -72 and -96.
  void dragFrom(DisplayObject* part, double dy) {
    const Point at = part->bounds().centre();
    stage.pointerPress(at);
    for (int i = 1; i <= 5; ++i) stage.pointerMove({at.x, at.y + dy * i / 5});
    stage.pointerRelease({at.x, at.y + dy});
  }

  services::FakeLinkHandler links;
};

struct BadgeCase {
  const char* seen;
  const char* published;
  bool badge;
};

TEST_F(NewsPageTest, TheBadgeShowsOnlyForNewsNewerThanTheNewsSeen) {
  // Versions compare as numbers: 10 is newer than 4, although as text it would sort before it. A
  // version that is not a number, such as five, gives no badge.
  for (const BadgeCase& c : {BadgeCase{"4", "5", true}, BadgeCase{"5", "5", false}, BadgeCase{"6", "5", false},
                             BadgeCase{"4", "five", false}, BadgeCase{"4", "", false}, BadgeCase{"4", "10", true}}) {
    shell().state().news_version = c.seen;
    news().processNewsXML(newsDocument(c.published));
    EXPECT_EQ(shown(title({"is_new"})), c.badge) << c.seen << " seen, " << c.published << " published";
    // The published text is stored as it stands, even when it is unusable for the comparison.
    EXPECT_EQ(news().updated_news, c.published);
  }
  EXPECT_EQ(shell().Recomended1, "https://store.example/one");
  EXPECT_EQ(shell().Recomended3, "https://store.example/three");
}

TEST_F(NewsPageTest, TheFirstTitleShowsTheBadgeBeforeAnyDocumentAndNotOnceTheNewsIsSeen) {
  EXPECT_TRUE(shown(title({"is_new"}))) << "no document read yet";
  openPage();
  // The arrival of the page on the open screen marks news 5 as seen, in the state and in the saved
  // object; closing the page is not needed for that.
  EXPECT_EQ(shell().state().news_version, "5");
  EXPECT_EQ(shell().state().sharedobj3->get("news_version").asText(), "5");
  ASSERT_TRUE(tap(news().NewsMc->childByName("cls")));
  EXPECT_EQ(label(), "title1");
  EXPECT_FALSE(shown(title({"is_new"})));
}

TEST_F(NewsPageTest, TapsOnThePageActAndATapEndingADragDoesNothing) {
  // The level number becomes part of the click report, as ===4 and LevelNum4 below.
  shell().state().ssst = 4;
  openPage();
  EXPECT_FALSE(shown(shell().childByName("is_loaded")));

  ASSERT_TRUE(tap(item("play_1")));
  EXPECT_EQ(news().cur_Game, 1);
  EXPECT_EQ(links.log.calls(), (std::vector<std::string>{"open(https://store.example/one,_blank)"}));
  EXPECT_EQ(analytics.log.calls(), (std::vector<std::string>{
                                       "event([Brindlecove-MoreGamesClicked],[Brindlecove-News Page-Gloamreach===4],"
                                       "[LevelNum4],4,-)"}));
  links.log.clear();
  ASSERT_TRUE(tap(item("play_2")));
  EXPECT_TRUE(links.log.calls().empty()) << "a mail address from the document is not opened";
  ASSERT_TRUE(tap(item("fb_follow")));
  EXPECT_EQ(links.log.calls(), (std::vector<std::string>{"open(https://social.example/makers,_blank)"}));
  EXPECT_EQ(analytics.log.calls().back(), "event([Brindlecove-FB FOLLOW ],[4 Followers],-,-,-)");
  links.log.clear();
  // This mail link is built from the settings and does open, unlike the one from the document.
  // Only its start is compared, so the text after the question mark may change freely.
  ASSERT_TRUE(tap(item("news_contact")));
  ASSERT_EQ(links.log.calls().size(), 1u);
  EXPECT_EQ(links.log.calls()[0].rfind("open(mailto:help@maker.example?", 0), 0u);

  // A drag that starts and ends on a button scrolls and opens nothing.
  links.log.clear();
  analytics.log.clear();
  // Reset, so that a drag wrongly taken for a tap on play_3 would show up as a 3 here.
  news().cur_Game = 0;
  const double before = item("play_3")->y() + item("play_3")->parent()->y();
  // The button starts and ends the gesture, yet only its parent moves: the sum of both y values
  // changes because the container went up.
  dragFrom(item("play_3"), -120);
  EXPECT_LT(item("play_3")->parent()->y(), 0) << "the content follows the drag";
  EXPECT_NE(item("play_3")->y() + item("play_3")->parent()->y(), before);
  dragFrom(item("fb_follow"), 60);
  dragFrom(item("news_contact"), 40);
  EXPECT_TRUE(links.log.calls().empty());
  EXPECT_TRUE(analytics.log.calls().empty());
  EXPECT_EQ(news().cur_Game, 0);
  // The next plain tap acts again.
  loop.advance(1000);
  // The button that was dragged before opens its link now, so the mark left by a drag does not
  // outlast the gesture.
  ASSERT_TRUE(tap(item("play_3")));
  EXPECT_EQ(links.log.calls(), (std::vector<std::string>{"open(https://store.example/three,_blank)"}));
}

TEST_F(NewsPageTest, APageArrivingAfterThePlayerLeftIsNotShownAndTheNewsStaysUnseen) {
  news().processNewsXML(newsDocument("5"));
  shell().gotoAndStop("news");
  EXPECT_TRUE(shown(shell().childByName("is_loaded")));
  shell().gotoAndStop("title1");
  // The page comes in while the title is showing and is dropped. Since it was never shown,
  // news_version stays at 1, below the published 5, and the badge remains.
  news().NewsloadComple(page());
  EXPECT_EQ(news().NewsMc, nullptr);
  EXPECT_EQ(shell().state().news_version, "1");
  EXPECT_TRUE(shown(title({"is_new"})));
}

}  // namespace
}  // namespace bc::testing
