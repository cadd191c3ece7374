/*
 * Compares the running version with the one a server document names and shows the update panel
 * when the server's is larger. load_newgamefun hides the panel and wires its close button before
 * sending the request, so the panel stays out of sight until processXML has decided and
 * addUpdateFun shows it.
 */
#include "shell/platform/version_check.h"

#include "runtime/log.h"
#include "runtime/web/xml_document.h"
#include "shell/game_shell.h"
#include "shell/platform/decimal_text.h"
#include "shell/platform/server_link.h"
#include "shell/screens/screen_taps.h"

namespace bc {

VersionCheck::VersionCheck(GameShell& shell) : shell_(shell) {}

DisplayObject* VersionCheck::panel() const { return shell_.childByName("updatepanel"); }

void VersionCheck::load_newgamefun() {
  if (DisplayObject* p = panel()) {
    p->setVisible(false);
    if (DisplayContainer* box = p->asContainer())
      onClick("update panel", box->childByName("closeBtn"), "close", [p] { p->setVisible(false); });
  }
  fetchServerDocument(shell_, shell_.context().settings.versionDocumentPath, "version check",
                      [this](const web::XmlDocument& document) { processXML(document); }, life_.owner());
}

void VersionCheck::processXML(const web::XmlDocument& document) {
  const std::string id = document.attribute("New", "id");
  // A missing value counts as 0.
  const std::string_view newest = id.empty() ? std::string_view("0") : std::string_view(id);
  // The comparison is numeric, not part by part: a published 2.1 is above a running 1.9, but a
  // published 1.10 reads as 1.1 and shows nothing.
  if (decimalLess(shell_.version, newest)) addUpdateFun();
  else if (!decimalNumber(newest)) log::info("version check: the document's version \"" + id + "\" is not a number");
}

void VersionCheck::addUpdateFun() {
  DisplayObject* p = panel();
  if (p == nullptr) {
    log::error("shell: the outer clip has no update panel updatepanel");
    return;
  }
  p->setVisible(true);
  if (DisplayContainer* box = p->asContainer())
    onClick("update panel", box->childByName("goStoreBtn"), "Func",
            [this] { shell_.openInBrowser(shell_.context().settings.storePageUrl); });
}

}  // namespace bc
