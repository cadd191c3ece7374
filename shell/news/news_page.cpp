/*
 * Fetches the news document, keeps its version and links, and downloads, attaches and wires the
 * news page. `processNewsXML` compares the document's version with the saved one to drive the
 * title's badge. `enter` begins a visit, which runs through `newsloaded`, `NewsloadComple` and
 * `start`; `cls_now` closes the page and asks for the document again. The download ends at some
 * later time, so `NewsloadComple` attaches nothing unless the outer clip still shows "news".
 */
#include "shell/news/news_page.h"

#include "economy/record_writes.h"
#include "panels/views/view_parts.h"
#include "runtime/display/stage.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/package/package_loader.h"
#include "runtime/scroller/touch_scroller.h"
#include "runtime/signing/package_download.h"
#include "runtime/signing/verified_package_load.h"
#include "runtime/web/web_client.h"
#include "shell/game_shell.h"
#include "shell/platform/decimal_text.h"
#include "shell/platform/server_link.h"
#include "shell/platform/shell_analytics.h"
#include "shell/screens/screen_taps.h"

namespace bc {

namespace {

constexpr const char* kPackageName = "newsletter";
constexpr const char* kStageKey = "newsScroller";

// The defaults: vertical, an exponential ease-out over 0.8 s, a hold area of 10, no sticking, from
// the top.
ScrollerSettings newsScrollerSettings() {
  ScrollerSettings s = DefaultScrollerSettings();
  s.boundsWidth = NewsPage::MASK_WIDTH;
  s.boundsHeight = NewsPage::MASK_HEIGHT;
  return s;
}

}  // namespace

NewsPage::NewsPage(GameShell& shell) : shell_(shell) {}

// Defined here, where `PackageLoader` and `TouchScroller` are complete types; the header only
// declares them, and `unique_ptr` cannot delete an incomplete type.
NewsPage::~NewsPage() = default;

DisplayObject* NewsPage::badge() const {
  const auto& panel = shell_.title().Titlepanel;
  return panel ? partAt(*panel, {"is_new"}) : nullptr;
}

// ---- the document ----

void NewsPage::load_updatedNews() {
  // The request belongs to `documents_`, not to `visit_`, so a new `enter` does not cancel a
  // document still on its way.
  fetchServerDocument(shell_, shell_.context().settings.newsDocumentPath, "news",
                      [this](const web::XmlDocument& document) { processNewsXML(document); }, documents_.owner());
}

void NewsPage::processNewsXML(const web::XmlDocument& document) {
  const std::string label = shell_.currentLabel();
  if (label == "news") setShown(shell_.childByName("is_loaded"), false);
  updated_news = document.attribute("New", "id");
  shell_.Recomended1 = document.attribute("rgame1", "id");
  shell_.Recomended2 = document.attribute("rgame2", "id");
  shell_.Recomended3 = document.attribute("rgame3", "id");
  shell_.title().updated_news = updated_news;
  // On the title the badge is first put back to hidden, so one left from an earlier document goes
  // away unless the comparison below shows it again.
  DisplayObject* isNew = label == "title1" ? badge() : nullptr;
  if (isNew != nullptr) {
    isNew->setVisible(false);
    if (MovieClip* clip = isNew->asMovieClip()) clip->gotoAndStop(1);
  }
  // With "4" saved and "5" in the document the badge shows; once the page has been opened "5" is
  // saved, 5 < 5 is false and it stays hidden.
  if (decimalLess(shell_.state().news_version, updated_news)) {
    if (DisplayObject* b = badge()) {
      b->setVisible(true);
      if (MovieClip* clip = b->asMovieClip()) clip->gotoAndStop(1);
    }
  } else if (!decimalNumber(updated_news)) {
    log::info("news: the document's version \"" + updated_news + "\" is not a number");
  }
}

// ---- the page ----

void NewsPage::enter() {
  // A new `Lifetime` ends the previous visit's hold on its download before that visit's loader is
  // replaced below.
  visit_ = std::make_unique<Lifetime>();
  // The press listener ignores presses while this is set, so a drag cut short by leaving must not
  // carry over into the new visit.
  _mouseOver = false;
  const Settings& settings = shell_.context().settings;
  // The parts are joined without separators, so the two settings must bring their own slashes.
  server_path = settings.contentBaseUrl + settings.newsPackagePath + kPackageName + ".json";
  loader2_ = std::make_unique<PackageLoader>(*shell_.sndAD, shell_.context().loop->tasks());
  if (DisplayObject* holder = shell_.childByName("mc"); holder && holder->asContainer())
    holder->asContainer()->removeAllChildren();
  setShown(shell_.childByName("is_loaded"), true);
  newsloaded();
  cur_Game = 0;
}

void NewsPage::newsloaded() {
  if (shell_.currentLabel() != "news") return;
  const ShellContext& context = shell_.context();
  if (context.web == nullptr || context.settings.contentBaseUrl.empty()) {
    log::info("news: no content server; the page cannot be fetched");
    return;
  }
  // Both listeners are in place before the download starts, so neither outcome can be missed. A
  // failure only logs: it leaves `is_loaded` showing and the saved version as it was.
  loader2_->addListener(LoadEventType::Complete, "NewsloadComple", [this](LoadEvent& e) {
    shell_.sndAD->forget(kPackageName);
    NewsloadComple(e.root);
  });
  loader2_->addListener(LoadEventType::Failed, "newsFailed", [](LoadEvent& e) { log::warn("news: " + e.error); });
  const auto downloader = signing::PackageDownloader::fromSetting(*context.web, context.settings.packagePublicKey);
  signing::downloadIntoLoader(
      downloader, *loader2_, server_path, {}, [](const std::string& message) { log::warn("news: the page: " + message); },
      visit_->owner());
}

void NewsPage::NewsloadComple(const MovieClipPtr& page) {
  if (shell_.currentLabel() != "news" || !page) return;
  auto* holder = shell_.child<DisplayContainer>("mc");
  if (holder == nullptr) {
    log::error("news: the outer clip's news frame has no holder mc");
    return;
  }
  setShown(shell_.childByName("is_loaded"), false);
  NewsMc = page;
  holder->removeAllChildren();
  holder->addChild(NewsMc);
  NewsMc->setVisible(true);
  onClick("news page", NewsMc->childByName("cls"), "cls_now", [this] { cls_now(); });
  onClick("news page", partAt(*NewsMc, {"pg", "news_items", "news_contact"}), "onShare", [this] { onShare(); });
  onClick("news page", partAt(*NewsMc, {"pg", "news_items", "fb_follow"}), "onFollow", [this] { onFollow(); });
  for (int slot = 1; slot <= 3; ++slot) {
    const std::string name = "play_" + std::to_string(slot);
    onClick("news page", partAt(*NewsMc, {"pg", "news_items", name}), "out_now", [this, slot] { out_now(slot); });
  }
  // The version counts as seen only here, with the page attached. A visit whose download failed
  // never gets this far, so the badge can still show afterwards.
  ShellState& state = shell_.state();
  state.news_version = updated_news;
  noteKey(state, SaveRecord::PlayerState, "news_version");
  if (Status s = shell_.SaveData(); !s) log::warn("news: " + s.error());
  start();
}

// Runs once for each attached page. The scroller is created on the first visit and reused, while
// the content and its press listener are set anew, because every visit brings a new clip.
void NewsPage::start() {
  DisplayObject* items = NewsMc ? partAt(*NewsMc, {"pg", "news_items"}) : nullptr;
  if (items == nullptr) {
    log::warn("news: the page has no scrolling content pg.news_items");
    return;
  }
  if (!_scroller9) _scroller9 = std::make_unique<TouchScroller>(*shell_.context().loop, newsScrollerSettings());
  _scroller9->setBounds(MASK_WIDTH, MASK_HEIGHT);
  // The height callback holds the content weakly, so it does not keep an old page alive by itself;
  // it answers 0 once the content is gone.
  std::weak_ptr<DisplayObject> content = items->shared_from_this();
  _scroller9->setContent(items->shared_from_this(), [content] {
    const auto c = content.lock();
    return c ? c->height() : 0.0;
  });
  items->addEventListener(EventType::Press, kStageKey, [this](Event& e) {
    // One drag at a time: a second press before the release is ignored, so it cannot restart the
    // scroller from another point.
    if (_mouseOver || !_scroller9) return;
    _mouseOver = true;
    _scroller9->press(e.stagePoint.x, e.stagePoint.y);
  });
  Stage* stage = shell_.stage();
  // The stage outlasts the page, so its listeners are added once. They read `_scroller9` and
  // `_mouseOver` at each event and therefore serve every later page too.
  if (stage == nullptr || stageListening_) return;
  stageListening_ = true;
  // The stage's listeners stay for the run, as the scroller does; they act only during a drag.
  stage->addEventListener(EventType::PointerMove, kStageKey, [this](Event& e) {
    if (_mouseOver && _scroller9) _scroller9->move(e.stagePoint.x, e.stagePoint.y);
  });
  stage->addEventListener(EventType::Release, kStageKey, [this](Event&) {
    if (!_mouseOver || !_scroller9) return;
    _scroller9->release();
    _mouseOver = false;
  });
}

// Without a scroller nothing counts as dragged, so the page's buttons still act.
bool NewsPage::dragged() const { return _scroller9 && _scroller9->isMovedV(); }

void NewsPage::onShare() {
  if (dragged()) return;
  shell_.openFeedbackMail();
}

void NewsPage::onFollow() {
  if (dragged()) return;
  shell_.analytics().GAnalytics_FollowUsClicked(shell_.state().ssst);
  shell_.openInBrowser(shell_.context().settings.makerSocialPageUrl);
}

void NewsPage::out_now(int slot) {
  if (dragged()) return;
  cur_Game = slot;
  const std::vector<std::string>& names = shell_.context().settings.newsSlotNames;
  // Slots count from 1 and the names from 0. With two names set, slot 3 gives index 2, which is
  // out of range, and the event is sent with an empty name.
  const auto index = static_cast<std::size_t>(slot - 1);
  const std::string name = index < names.size() ? names[index] : "";
  shell_.analytics().GAnalytics_MoreGamesClicked(shell_.state().ssst, "Brindlecove-News Page-" + name);
  const std::string& link = slot == 1 ? shell_.Recomended1 : slot == 2 ? shell_.Recomended2 : shell_.Recomended3;
  openServerLink(shell_, link, "news");
}

// The page is hidden but stays in its holder until the next `enter` empties it. The title is asked
// for before the document, because `processNewsXML` resets the badge only under the label
// "title1".
void NewsPage::cls_now() {
  if (NewsMc) {
    if (DisplayObject* cls = NewsMc->childByName("cls")) cls->removeEventListener(EventType::Click, "cls_now");
    NewsMc->setVisible(false);
  }
  shell_.showScreen("title1");
  load_updatedNews();
}

}  // namespace bc
