// Analytics: a tracker, screen views, events (category, action, optional label and value, and an
// optional fifth value) and social-interaction records. Nothing is read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "services/common/call_log.h"

namespace bc::services {

struct AnalyticsEvent {
  std::string category;
  std::string action;
  std::optional<std::string> label;   // not sent when empty
  std::optional<std::int64_t> value;  // not sent when empty
  std::optional<std::int64_t> extra;  // the fifth value of the few events that carry one
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool isSupported() const = 0;
  virtual void createTracker(const std::string& trackingId) = 0;
  virtual void trackScreenView(const std::string& screen) = 0;
  virtual void trackEvent(const AnalyticsEvent& event) = 0;
  virtual void trackSocial(const std::string& network, const std::string& action, const std::string& target) = 0;
};

// The desktop: one JSON object per call, one line each, appended to a log file in the data folder
// (`analytics.log`). A file that cannot be written is reported once in the log; the game goes on.
class DesktopAnalytics : public AnalyticsService {
 public:
  explicit DesktopAnalytics(std::filesystem::path logFile);
  bool isSupported() const override { return true; }
  void createTracker(const std::string& trackingId) override;
  void trackScreenView(const std::string& screen) override;
  void trackEvent(const AnalyticsEvent& event) override;
  void trackSocial(const std::string& network, const std::string& action, const std::string& target) override;

 private:
  void append(const std::string& line);
  std::filesystem::path file_;
  std::string trackingId_;
  bool reportedFailure_ = false;
};

class FakeAnalytics : public AnalyticsService {
 public:
  bool isSupported() const override { return supported; }
  void createTracker(const std::string& id) override { log.add("createTracker", id); }
  void trackScreenView(const std::string& s) override { log.add("screenView", s); }
  void trackEvent(const AnalyticsEvent& e) override {
    log.add("event", "[" + e.category + "]", "[" + e.action + "]", e.label ? "[" + *e.label + "]" : "-",
            e.value ? std::to_string(*e.value) : "-", e.extra ? std::to_string(*e.extra) : "-");
  }
  void trackSocial(const std::string& n, const std::string& a, const std::string& t) override {
    log.add("social", n, a, t);
  }
  bool supported = true;
  CallLog log;
};

class UnsupportedAnalytics : public AnalyticsService {
 public:
  bool isSupported() const override { return false; }
  void createTracker(const std::string&) override {}
  void trackScreenView(const std::string&) override {}
  void trackEvent(const AnalyticsEvent&) override {}
  void trackSocial(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace bc::services
