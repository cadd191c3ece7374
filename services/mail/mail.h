// The feedback mail: a mail link opened through the link handler, the game learns nothing back.
#pragma once

#include <string>
#include <string_view>

#include "services/common/call_log.h"
#include "services/link_handler/link_handler.h"

namespace bc::services {

// Percent-encoding of a mail link's part: every byte but the unreserved ones (letters, digits,
// "-._~") becomes %XX, so blanks, line breaks, "&", "?" and "=" in a subject or body cannot end
// the part or start another.
std::string percentEncode(std::string_view text);

// "mailto:" + to + "?cc=" + cc + "&subject=" + subject + "&body=" + body, each part encoded ("@"
// kept in the addresses).
std::string buildMailLink(std::string_view to, std::string_view cc, std::string_view subject, std::string_view body);

class MailService {
 public:
  virtual ~MailService() = default;
  virtual bool isSupported() const = 0;
  virtual void openMail(const std::string& to, const std::string& cc, const std::string& subject,
                        const std::string& body) = 0;
};

// Hands the mail link to a link handler (the desktop's opens the mail program).
class LinkMailService : public MailService {
 public:
  explicit LinkMailService(LinkHandler& links) : links_(links) {}
  bool isSupported() const override { return links_.isSupported(); }
  void openMail(const std::string& to, const std::string& cc, const std::string& subject,
                const std::string& body) override {
    links_.open(buildMailLink(to, cc, subject, body));
  }

 private:
  LinkHandler& links_;
};

class FakeMailService : public MailService {
 public:
  bool isSupported() const override { return supported; }
  void openMail(const std::string& to, const std::string& cc, const std::string& subject,
                const std::string& body) override {
    log.add("openMail", to, cc, subject, body);
  }
  bool supported = true;
  CallLog log;
};

class UnsupportedMailService : public MailService {
 public:
  bool isSupported() const override { return false; }
  void openMail(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace bc::services
