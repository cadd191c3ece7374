// The store-rating prompt: made once with a title and a message and with automatic prompting off;
// the game only ever asks it to open the store's rating page.
#pragma once

#include <string>

#include "services/common/call_log.h"
#include "services/link_handler/link_handler.h"

namespace bc::services {

class RatingService {
 public:
  virtual ~RatingService() = default;
  virtual bool isSupported() const = 0;
  virtual void create(const std::string& title, const std::string& message, bool autoPrompt) = 0;
  virtual void openRatingPage() = 0;
};

// The desktop: the rating page (a setting) opens in the system browser.
class DesktopRating : public RatingService {
 public:
  DesktopRating(LinkHandler& links, std::string ratingPageUrl) : links_(links), page_(std::move(ratingPageUrl)) {}
  bool isSupported() const override { return true; }
  void create(const std::string&, const std::string&, bool) override {}
  void openRatingPage() override {
    if (!page_.empty()) links_.open(page_);
  }

 private:
  LinkHandler& links_;
  std::string page_;
};

class FakeRating : public RatingService {
 public:
  bool isSupported() const override { return supported; }
  void create(const std::string& title, const std::string& message, bool autoPrompt) override {
    log.add("create", title, message, autoPrompt);
  }
  void openRatingPage() override { log.add("openRatingPage"); }
  bool supported = true;
  CallLog log;
};

class UnsupportedRating : public RatingService {
 public:
  bool isSupported() const override { return false; }
  void create(const std::string&, const std::string&, bool) override {}
  void openRatingPage() override {}
};

}  // namespace bc::services
