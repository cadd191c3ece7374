// The news: the news document of the content server (`New`'s `id` is the news version, `rgame1`..
// `rgame3` the links of three recommended games) and the title's badge `is_new`, shown while the
// player has not seen the latest news; and the news page on the outer clip's "news" frame, a
// package downloaded on every visit, verified by its signature before it is read, added to the
// frame's holder `mc` while `is_loaded` shows until it arrives. Its `cls` goes back to the title,
// its content `pg.news_items` scrolls vertically, and a tap on `news_contact` (the feedback mail),
// `fb_follow` (the makers' social page) or `play_1`..`play_3` (the recommended games) acts only
// when the touch did not drag the content. A broken document, a failed download and a package
// refused by its signature change nothing on screen and are logged.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/lifetime.h"
#include "runtime/display/movie_clip.h"

namespace bc {

class GameShell;
class PackageLoader;
class TouchScroller;

namespace web {
class XmlDocument;
}

class NewsPage {
 public:
  // The scroll bounds.
  static constexpr double MASK_WIDTH = 780;
  static constexpr double MASK_HEIGHT = 440;

  explicit NewsPage(GameShell& shell);
  ~NewsPage();

  // Requests the news document; its result goes to `processNewsXML`.
  void load_updatedNews();
  void processNewsXML(const web::XmlDocument& document);
  // The script of the "news" frame.
  void enter();

  // The page's buttons.
  void onShare();
  void onFollow();
  void out_now(int slot);
  void cls_now();
  // A verified page has loaded: shown and wired while the outer clip still shows "news".
  void NewsloadComple(const MovieClipPtr& page);

  // The news version of the last document read; "" until one has been read.
  std::string updated_news;
  std::string server_path;
  MovieClipPtr NewsMc;
  int cur_Game = 0;
  bool _mouseOver = false;

 private:
  void newsloaded();
  void start();
  bool dragged() const;
  DisplayObject* badge() const;

  GameShell& shell_;
  std::unique_ptr<PackageLoader> loader2_;
  std::unique_ptr<TouchScroller> _scroller9;
  std::unique_ptr<Lifetime> visit_ = std::make_unique<Lifetime>();
  Lifetime documents_;
  bool stageListening_ = false;
};

}  // namespace bc
