/*
 * Follows an address from the check for openable links, through the desktop handler, to the
 * program that opens it, and covers the mail links built on the same path. The fixture puts a
 * small script named xdg-open in a temporary folder and hands that folder to the handler, so a
 * test can read back exactly what the opener received. The script runs apart from the test, which
 * is why results are polled for or waited on. The mail tests need no process: they inspect the
 * built string or a fake handler's log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/link_handler/link_handler.h"
#include "services/mail/mail.h"

namespace bc::services {
namespace {

namespace fs = std::filesystem;

// The scheme is matched without regard to case, a space or newline refuses the whole address, and
// a bare mailto: with no recipient is refused too.
TEST(LinkHandler, OnlyWebAndMailAddressesAreOpenable) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"http://store.test/app?id=1&hl=en", true}, {"HTTPS://x.test", true},  {"mailto:a@b.test?subject=x", true},
      {"file:///etc/passwd", false},              {"javascript:x()", false}, {"-incognito", false},
      {"http://x.test/a b", false},               {"http://x\n", false},      {"", false},
      {"market://details?id=x", false},           {"mailto:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.ok) << c.url;
}

// A stand-in opener on a private search path writes each argument it gets on a line of its own.
class DesktopLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("bc-links-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const fs::path opener = dir_ / "xdg-open";
    // The script fills args.tmp and then renames it to args. A reader that waits for args to exist
    // therefore finds it complete, not half written.
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir_ / "args").string()
                          << ".tmp\"\nmv \"" << (dir_ / "args").string() << ".tmp\" \"" << (dir_ / "args").string() << "\"\n";
    ::chmod(opener.c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string argsSeen() {
    // Waits at most 200 times 25 ms, about 5 seconds. If the file still does not exist the result
    // is an empty string, so the caller's comparison fails instead of hanging.
    for (int i = 0; i < 200 && !fs::exists(dir_ / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(dir_ / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(DesktopLinks, TheAddressReachesTheOpenerAsOneArgumentWithNoShell) {
  DesktopLinkHandler links(dir_.string());
  // A shell would split this at the semicolon, expand ${IFS} to whitespace and run touch pwned in
  // the working directory. The test looks for that file, and for the text arriving unchanged on a
  // single line.
  const std::string url = "http://x.test/a;touch${IFS}pwned&b=$(id)|`id`";
  EXPECT_TRUE(links.open(url));
  EXPECT_EQ(argsSeen(), url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopLinks, RefusedAddressesNeverReachTheOpener) {
  DesktopLinkHandler links(dir_.string());
  EXPECT_FALSE(links.open("file:///etc/passwd"));
  EXPECT_FALSE(links.open("--help"));
  // An absent file proves something only after an opener started by mistake has had time to write
  // it.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(dir_ / "args"));
}

TEST(DesktopLinksWithoutOpener, TheAddressIsShownAsANoticeAndARefusedOneIsNot) {
  std::vector<std::string> notices;
  DesktopLinkHandler links("/nonexistent-folder", [&](const std::string& line) { notices.push_back(line); });
  ::testing::internal::CaptureStdout();
  // Showing the notice counts as success, so open returns true although no opener could be
  // started.
  EXPECT_TRUE(links.open("https://store.test/app"));
  EXPECT_FALSE(links.open("file:///etc/passwd"));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the notice goes where it is told, not to standard output";
  EXPECT_EQ(notices, std::vector<std::string>{"Open: https://store.test/app"});
}

TEST(MailLink, SubjectAndBodyAreEncodedSoTheyCannotBreakTheLink) {
  const std::string body = "Device OS : Linux\nDevice Model : X & Y?\n\nHello Dravik,\r\nGame: a=b 100%";
  std::string link = buildMailLink("help@maker.test", "cc@maker.test", "Regarding Issue/Feedback", body);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(link.rfind("mailto:help@maker.test?cc=cc@maker.test&subject=Regarding%20Issue%2FFeedback&body=", 0), 0u)
      << link;
  // The 6 skips the length of &body= itself. The body is the last field, so the rest of the link
  // is the encoded body, where a raw & or # would cut it short.
  std::string encodedBody = link.substr(link.find("&body=") + 6);
  EXPECT_EQ(encodedBody.find_first_of(" \n\r&?=#"), std::string::npos) << encodedBody;
  EXPECT_NE(encodedBody.find("%0A"), std::string::npos);
  EXPECT_NE(encodedBody.find("%26"), std::string::npos);
  EXPECT_NE(encodedBody.find("100%25"), std::string::npos);
  EXPECT_TRUE(isOpenableLink(link));
  EXPECT_EQ(buildMailLink("a@b", "", "", ""), "mailto:a@b?cc=&subject=&body=");
}

TEST(MailService, OpensTheLinkThroughTheLinkHandler) {
  FakeLinkHandler links;
  LinkMailService mail(links);
  mail.openMail("a@b.test", "c@d.test", "Hi there", "x");
  ASSERT_EQ(links.log.calls().size(), 1u);
  EXPECT_EQ(links.log.calls()[0], "open(mailto:a@b.test?cc=c@d.test&subject=Hi%20there&body=x,_blank)");
}

}  // namespace
}  // namespace bc::services
