// The version check's compare on the running shell: the update panel shows only for a document
// version that is a larger decimal number than the running one; its buttons.
#include <gtest/gtest.h>

#include "runtime/web/xml_document.h"
#include "services/link_handler/link_handler.h"
#include "shell/platform/decimal_text.h"
#include "shell/platform/version_check.h"
#include "tests/game/shell/screens_fixture.h"

namespace bc::testing {
namespace {

// Both tests drive the update panel of a shell brought to the title screen, with a store page
// address and a fake link handler in its options. One hands parsed documents to processXML and
// reads the panel's visibility. The other taps the panel's buttons and reads the handler's log.
struct VersionCase {
  const char* running;
  const char* document;  // the whole document
  bool panel;
};

class VersionCheckTest : public ScreensFixture {
 protected:
  void SetUp() override {
    toTitle({}, [this](ShellHostOptions& o) {
      o.settings.storePageUrl = "https://store.example/brindlecove";
      o.services.links = &links;
    });
  }
  DisplayObject* panel() { return shell().childByName("updatepanel"); }
  services::FakeLinkHandler links;
};

TEST_F(VersionCheckTest, OnlyALargerDecimalNumberShowsThePanel) {
  // The ids compare as decimals, not part by part: with 1.6 running, 1.10 counts as 1.1 and is
  // smaller, so no panel shows.
  const VersionCase cases[] = {
      {"1.00", "<v><New id=\"1.10\"/></v>", true},  {"1.00", "<v><New id=\"2\"/></v>", true},
      {"1.00", "<v><New id=\"1.00\"/></v>", false}, {"1.00", "<v><New id=\"1\"/></v>", false},
      {"1.00", "<v><New id=\"0.9\"/></v>", false},  {"1.6", "<v><New id=\"1.10\"/></v>", false},
      {"1.00", "<v><New id=\"1.x\"/></v>", false},  {"1.00", "<v><New id=\" 2\"/></v>", false},
      {"1.00", "<v><New id=\"-2\"/></v>", false},   {"1.00", "<v><New id=\"1e9\"/></v>", false},
      {"1.00", "<v><New/></v>", false},             {"1.00", "<v><Old id=\"9\"/></v>", false},
      {"beta", "<v><New id=\"9\"/></v>", false},
  };
  for (const VersionCase& c : cases) {
    // The cases share one shell, so a panel left visible by an earlier case would spoil the check
    // of a later one.
    panel()->setVisible(false);
    shell().version = c.running;
    auto doc = web::XmlDocument::parse(c.document);
    ASSERT_TRUE(doc) << doc.error();
    shell().versionCheck().processXML(*doc);
    EXPECT_EQ(panel()->visible(), c.panel) << c.running << " running, " << c.document;
  }
}

TEST_F(VersionCheckTest, TheStoreButtonOpensTheStoreEachTimeAndTheCloseButtonHides) {
  shell().versionCheck().addUpdateFun();
  DisplayObject* store = panel()->asContainer()->childByName("goStoreBtn");
  ASSERT_TRUE(tap(store));
  ASSERT_TRUE(tap(store));
  // The address comes from the fixture's storePageUrl; two entries prove that the button still
  // works after its first tap.
  EXPECT_EQ(links.log.count("open(https://store.example/brindlecove,_blank)"), 2u);
  EXPECT_TRUE(panel()->visible());
  ASSERT_TRUE(tap(panel()->asContainer()->childByName("closeBtn")));
  EXPECT_FALSE(panel()->visible());
}

}  // namespace
}  // namespace bc::testing
