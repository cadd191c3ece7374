// The version check, once per run on the preloader: the version document of the content server
// (`contentBaseUrl` + `versionDocumentPath` + "?" + the milliseconds since start) names the newest
// published version in `New`'s `id`; when the running `version` is smaller, read both as decimal
// numbers, the update panel `updatepanel` on the outer clip shows (its `closeBtn` hides it, its
// `goStoreBtn` opens the store page each time). A failed request, a broken document, a missing
// value (read as 0) or one that is not a decimal number shows nothing.
#pragma once

#include <string>

#include "runtime/lifetime.h"

namespace bc {

class DisplayObject;
class GameShell;

namespace web {
class XmlDocument;
}

class VersionCheck {
 public:
  explicit VersionCheck(GameShell& shell);

  void load_newgamefun();
  void processXML(const web::XmlDocument& document);
  // Shows the update panel and wires its store button.
  void addUpdateFun();

 private:
  DisplayObject* panel() const;

  GameShell& shell_;
  Lifetime life_;
};

}  // namespace bc
