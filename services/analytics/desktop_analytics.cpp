/*
 * Turns each tracking call into a JSON object with the wall-clock time and the tracker id, then
 * hands its text to append, which adds it to the log file. The calls share trackingId_:
 * createTracker sets it and later records copy it, so records made earlier carry an empty tracker.
 */
#include <chrono>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "runtime/log.h"
#include "services/analytics/analytics.h"

namespace bc::services {

namespace {

std::int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path logFile) : file_(std::move(logFile)) {}

void DesktopAnalytics::createTracker(const std::string& trackingId) {
  trackingId_ = trackingId;
  append(nlohmann::json{{"time", nowMs()}, {"call", "tracker"}, {"tracker", trackingId_}}.dump());
}

void DesktopAnalytics::trackScreenView(const std::string& screen) {
  append(nlohmann::json{{"time", nowMs()}, {"call", "screenView"}, {"tracker", trackingId_}, {"screen", screen}}.dump());
}

void DesktopAnalytics::trackEvent(const AnalyticsEvent& e) {
  nlohmann::json j{{"time", nowMs()}, {"call", "event"}, {"tracker", trackingId_}, {"category", e.category},
                   {"action", e.action}};
  // An unset field is left out rather than written as null. A field set to 0 or to an empty string
  // still counts as set and is written.
  if (e.label) j["label"] = *e.label;
  if (e.value) j["value"] = *e.value;
  if (e.extra) j["extra"] = *e.extra;
  append(j.dump());
}

void DesktopAnalytics::trackSocial(const std::string& network, const std::string& action, const std::string& target) {
  append(nlohmann::json{{"time", nowMs()}, {"call", "social"}, {"tracker", trackingId_}, {"network", network},
                        {"action", action}, {"target", target}}
             .dump());
}

void DesktopAnalytics::append(const std::string& line) {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // One write of the whole line, so a line is never split between two runs of the game.
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // dump() without an indent escapes line breaks inside strings, so the newline added here is the
  // record's sole one.
  out << line + "\n";
  // Flushed before the check, since a buffered write could fail after it unnoticed.
  out.flush();
  // The stream state covers a failed open as well as a failed write. Later calls still try to
  // write, but without another warning.
  if (!out && !reportedFailure_) {
    reportedFailure_ = true;
    log::warn("analytics: cannot write " + file_.string());
  }
}

}  // namespace bc::services
