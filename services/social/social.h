// The social network and the system share sheet: sign-in with permissions, a share dialog (title,
// caption, link, picture) that reports finished, cancelled or failed, and the share sheet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/lifetime.h"
#include "runtime/task_queue.h"
#include "services/common/call_log.h"
#include "services/common/event_slot.h"
#include "services/common/overlay.h"
#include "services/common/player_notices.h"

namespace bc::services {

enum class ShareOutcome { Finished, Cancelled, Failed };

struct ShareContent {
  std::string title;
  std::string caption;
  std::string link;
  std::string picture;
};

struct SocialEvents {
  std::function<void()> onSignedIn;
  std::function<void(const std::string&)> onSignInFailed;
  std::function<void(ShareOutcome)> onShareResult;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool isSupported() const = 0;
  virtual void initialise() = 0;
  // Whether the client reaches the social network (a client may offer only the share sheet).
  virtual bool isNetworkSupported() const = 0;
  virtual void initNetwork(const std::string& appId, const std::string& second) = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signIn(const std::vector<std::string>& permissions) = 0;
  virtual void showShareDialog(const ShareContent& content) = 0;
  virtual void showShareSheet(const std::string& title, const std::string& text) = 0;

  void setEvents(SocialEvents events, Owner owner = {}) { events_.set(std::move(events), std::move(owner)); }

 protected:
  EventSlot<SocialEvents> events_;
};

// The desktop: sign-in succeeds at once; the share dialog is a panel over the stage whose three
// buttons are the three outcomes; the share sheet prints what would be shared.
class DesktopSocial : public SocialService {
 public:
  DesktopSocial(TaskQueue& loop, Overlay& overlay, PlayerNotices notices = printNotices(stdout))
      : loop_(loop), overlay_(overlay), notices_(std::move(notices)) {}
  bool isSupported() const override { return true; }
  void initialise() override {}
  bool isNetworkSupported() const override { return true; }
  void initNetwork(const std::string& appId, const std::string& second) override;
  bool isSignedIn() const override { return signedIn_; }
  void signIn(const std::vector<std::string>& permissions) override;
  void showShareDialog(const ShareContent& content) override;
  void showShareSheet(const std::string& title, const std::string& text) override;

 private:
  TaskQueue& loop_;
  Overlay& overlay_;
  PlayerNotices notices_;
  bool signedIn_ = false;
  Lifetime life_;
};

class FakeSocial : public SocialService {
 public:
  bool isSupported() const override { return supported; }
  void initialise() override { log.add("initialise"); }
  bool isNetworkSupported() const override { return networkSupported; }
  void initNetwork(const std::string& appId, const std::string& second) override { log.add("initNetwork", appId, second); }
  bool isSignedIn() const override { return signedIn; }
  void signIn(const std::vector<std::string>& permissions) override {
    std::string joined;
    for (const auto& p : permissions) joined += (joined.empty() ? "" : " ") + p;
    log.add("signIn", joined);
  }
  void showShareDialog(const ShareContent& c) override { log.add("shareDialog", c.title, c.caption, c.link, c.picture); }
  void showShareSheet(const std::string& title, const std::string& text) override { log.add("shareSheet", title, text); }

  const EventSlot<SocialEvents>& events() const { return events_; }

  bool supported = true;
  bool networkSupported = true;
  bool signedIn = false;
  CallLog log;
};

class UnsupportedSocial : public SocialService {
 public:
  bool isSupported() const override { return false; }
  void initialise() override {}
  bool isNetworkSupported() const override { return false; }
  void initNetwork(const std::string&, const std::string&) override {}
  bool isSignedIn() const override { return false; }
  void signIn(const std::vector<std::string>&) override {}
  void showShareDialog(const ShareContent&) override {}
  void showShareSheet(const std::string&, const std::string&) override {}
};

}  // namespace bc::services
