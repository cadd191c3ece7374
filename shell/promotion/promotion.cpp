/*
 * Fetches the promotion document and starts two separate paths from it: a panel that is downloaded
 * or taken from the cache, checked and shown, and a badge that is downloaded and attached
 * directly. PromoteXML_Complete fills the strings the later steps read, so it comes before them. A
 * panel download ends by writing the cache and calling loadPromotion, the same step a cached panel
 * starts with, so both take one way to the screen. What limits the showings is kept in the saved
 * player state and, for the current run, in `shownThisRun_`.
 */
#include "shell/promotion/promotion.h"

#include "economy/record_writes.h"
#include "panels/views/view_parts.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/package/package_loader.h"
#include "runtime/signing/package_download.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/package_key.h"
#include "runtime/signing/package_signature.h"
#include "runtime/signing/verified_package_load.h"
#include "runtime/storage/file_system.h"
#include "runtime/web/url.h"
#include "runtime/web/web_client.h"
#include "runtime/web/xml_document.h"
#include "shell/game_shell.h"
#include "shell/platform/decimal_text.h"
#include "shell/platform/server_link.h"
#include "shell/screens/screen_taps.h"

namespace bc {

namespace {

constexpr const char* kLog = "promotion";

void warn(const std::string& message) { log::info(std::string(kLog) + ": " + message); }

}  // namespace

Promotion::Promotion(GameShell& shell) : shell_(shell) {
  MyAppID = "app." + shell_.context().settings.applicationId;
  freeSpace = [this] { return shell_.context().files->freeSpace(); };
}

// Defined here because the unique_ptr members need PackageLoader as a complete type when they are
// destroyed, and the header only declares it.
Promotion::~Promotion() = default;

std::string Promotion::cacheFile() const {
  return shell_.context().files->paths().applicationStorage() + "/" + kPanelPackage + ".json";
}

std::string Promotion::cacheSignature() const { return cacheFile() + ".sig"; }

// The caller changes the state first and then names the changed key here. A failed save is logged
// and the new value stays in memory.
void Promotion::save(const char* key) {
  noteKey(shell_.state(), SaveRecord::PlayerState, key);
  if (Status s = shell_.SaveData(); !s) warn(s.error());
}

// ---- the document ----

void Promotion::PromoteGame() {
  fetchServerDocument(shell_, shell_.context().settings.promotionDocumentPath, kLog,
                      [this](const web::XmlDocument& document) { PromoteXML_Complete(document); }, life_.owner());
}

void Promotion::PromoteXML_Complete(const web::XmlDocument& document) {
  PromoURL = document.attribute("NewLink", "id");
  ChangeID = document.attribute("Changed", "id");
  const std::string promoId = document.attribute("PromoID", "id");
  OutLink = document.attribute("outnow_airId", "id");
  const std::string outId = document.attribute("OutID", "id");
  TimesDisp = document.attribute("DispNum", "id");
  ShellState& state = shell_.state();
  // Only the panel is held back on the first run; the badge check at the end still happens.
  if (!state.Entry1) {
    state.Entry1 = true;
    save("Entry1");
  } else if (promoId != MyAppID) {
    // With `CurChange` at 3, a document saying 4 goes to ChangePromo even while `BlockPromotion`
    // is set; a document saying 3 loads the panel only when it is not blocked.
    if (decimalLess(state.CurChange, ChangeID)) ChangePromo();
    else if (!state.BlockPromotion) load_Promotion();
  }
  if (outId != MyAppID) LoadOutNow();
}

// ---- the panel ----

void Promotion::ChangePromo() {
  storage::FileSystem& files = *shell_.context().files;
  // Nothing is cached, so nothing is deleted, and `PromoCount` and `BlockPromotion` keep their
  // values.
  if (!files.exists(cacheFile())) {
    load_Promotion();
    return;
  }
  // The rest waits for the deletion to finish, because load_Promotion tests for this very file and
  // would otherwise load the old panel again.
  files.removeAsync(
      cacheFile(),
      [this](const Status& removed) {
        // Returning here leaves `CurChange` at its old value, so a later run with the same
        // document tries the replacement again.
        if (!removed) {
          warn("the old panel could not be deleted: " + removed.error());
          return;
        }
        shell_.context().files->removeAsync(cacheSignature(), [](const Status&) {}, life_.owner());
        ShellState& state = shell_.state();
        state.BlockPromotion = false;
        // mayShow compares with <=, so a count starting at 1 with a `DispNum` of 3 allows showings
        // at 1, 2 and 3, three in all.
        state.PromoCount = 1;
        noteKey(state, SaveRecord::PlayerState, "BlockPromotion");
        save("PromoCount");
        load_Promotion();
      },
      life_.owner());
}

void Promotion::load_Promotion() {
  // Taken over before the package has arrived. If the download then fails, the next run sees no
  // new number, but unless it is blocked it comes back here, finds no cache file and downloads
  // again.
  shell_.state().CurChange = ChangeID;
  save("CurChange");
  if (shell_.context().files->exists(cacheFile())) loadPromotion();
  else downloadPanel();
}

void Promotion::downloadPanel() {
  const ShellContext& context = shell_.context();
  if (context.web == nullptr || context.settings.contentBaseUrl.empty()) return;
  const std::string url = context.settings.contentBaseUrl + context.settings.promotionPackagePath + kPanelPackage +
                          ".json?" + std::to_string(static_cast<long long>(context.loop->now()));
  // The signature first (one short line), then the package; both are checked before anything
  // is kept.
  web::BytesHandlers sig;
  sig.onFailure = [](const std::string& m) { warn("the panel's signature: " + m); };
  // `url` is captured so that the package is requested at exactly the address the signature's was
  // derived from, including the number after the "?".
  sig.onComplete = [this, url](Bytes signature) {
    web::BytesHandlers body;
    body.onFailure = [](const std::string& m) { warn("the panel: " + m); };
    // Without mutable the captured signature would be const, and the std::move below would copy
    // it.
    body.onComplete = [this, signature = std::move(signature)](Bytes package) mutable {
      Promo_SERVER_Complete(std::move(package), std::move(signature));
    };
    shell_.context().web->fetchBytes(url, std::move(body), life_.owner());
  };
  web::RequestOptions sigOptions = web::DefaultRequestOptions();
  // The cap applies to the signature request alone; the package is requested without these
  // options.
  sigOptions.maxBytes = 1024;
  context.web->fetchBytes(web::signatureUrlOf(url), std::move(sig), life_.owner(), sigOptions);
}

// A missing or unparsable key refuses the package, so no panel is accepted without a configured
// key. The signature is verified over the raw bytes before checkPackageShape looks at what they
// contain.
Status Promotion::checkSigned(const Bytes& package, const Bytes& signature) const {
  const std::string& keyText = shell_.context().settings.packagePublicKey;
  auto key = signing::parsePublicKey(keyText);
  if (keyText.empty() || !key.ok()) return fail("no usable package public key is set");
  if (Status st = signing::verifyPackage(package, signature, *key); !st) return st;
  return signing::checkPackageShape(package, kPanelPackage);
}

void Promotion::Promo_SERVER_Complete(Bytes package, Bytes signature) {
  if (Status st = checkSigned(package, signature); !st) {
    warn("the panel is refused: " + st.error());
    return;
  }
  // An unset `freeSpace` counts as zero bytes and a failed query is treated as too little room.
  // Exactly 20,000,000 bytes is enough, 19,999,999 is not.
  Result<std::uint64_t> free = freeSpace ? freeSpace() : Result<std::uint64_t>(std::uint64_t{0});
  if (!free || *free < kMinFreeBytes) {
    warn("too little free space to keep the panel");
    // The showing is counted as if it had been made.
    if (mayShow()) {
      ++shell_.state().PromoCount;
      save("PromoCount");
    }
    return;
  }
  PromoData = std::move(package);
  storage::FileSystem& files = *shell_.context().files;
  Status written = files.createFolders(files.paths().applicationStorage());
  // The signature is written first and the package last, each only if the step before succeeded.
  // load_Promotion takes the package file as the sign of a cached panel, so that file must not
  // appear before its signature.
  if (written) written = files.writeBytes(cacheSignature(), signature);
  if (written) written = files.writeBytes(cacheFile(), PromoData);
  if (!written) {
    warn("the panel could not be kept: " + written.error());
    return;
  }
  loadPromotion();
}

void Promotion::loadPromotion() {
  storage::FileSystem& files = *shell_.context().files;
  Result<Bytes> package = files.readBytes(cacheFile());
  Result<Bytes> signature = files.readBytes(cacheSignature());
  if (!package || !signature) {
    warn("the cached panel cannot be read");
    return;
  }
  if (Status st = checkSigned(*package, *signature); !st) {
    warn("the cached panel is refused: " + st.error());
    return;
  }
  // Held in a member so that the loader outlives this call and can still report to its listeners,
  // which are added before the load begins so that no event is missed.
  panelLoader_ = std::make_unique<PackageLoader>(*shell_.sndAD, shell_.context().loop->tasks());
  panelLoader_->addListener(LoadEventType::Complete, "Promo_READ_Complete", [this](LoadEvent& e) {
    shell_.sndAD->forget(kPanelPackage);
    Promo_READ_Complete(e.root);
  });
  panelLoader_->addListener(LoadEventType::Failed, "failed", [](LoadEvent& e) { warn(e.error); });
  panelLoader_->loadFromBytes(kPanelPackage, std::move(*package));
}

// Asked when the panel is ready, not when it was requested: a player who has left the preloader
// and the title by then sees nothing, and that showing is not counted. A `DispNum` that is not a
// number gives an empty `times` and also shows nothing.
bool Promotion::mayShow() const {
  if (shownThisRun_) return false;
  const std::optional<double> times = decimalNumber(TimesDisp);
  const std::string label = shell_.currentLabel();
  return times && shell_.state().PromoCount <= *times && (label == "preloader" || label == "title1");
}

void Promotion::Promo_READ_Complete(const MovieClipPtr& root) {
  auto* holder = shell_.child<DisplayContainer>("PromotionMc");
  if (!root || holder == nullptr || !mayShow()) return;
  // Counted only after every condition has passed, so a missing holder or an empty root uses up no
  // showing.
  ++shell_.state().PromoCount;
  save("PromoCount");
  shownThisRun_ = true;
  panel = root;
  panel->setVisible(true);
  holder->addChild(panel);
  onClick(kLog, partAt(*panel, {"panel", "tryPromotion"}), "navToPromotion", [this] { navToPromotion(); });
  onClick(kLog, partAt(*panel, {"panel", "clsPromotion"}), "clsPromo", [this] { clsPromo(); });
}

// `panel` keeps its pointer after the removal, so a second call finds no parent and merely hides
// it again.
void Promotion::removePanel() {
  if (!panel) return;
  if (panel->parent() != nullptr) panel->parent()->asContainer()->removeChild(panel.get());
  panel->setVisible(false);
}

void Promotion::navToPromotion() {
  removePanel();
  openServerLink(shell_, PromoURL, kLog);
}

void Promotion::clsPromo() {
  if (panel) {
    // The listener is removed by the name it was registered under in Promo_READ_Complete; the two
    // strings must stay the same.
    if (DisplayObject* close = partAt(*panel, {"panel", "clsPromotion"})) close->removeEventListener(EventType::Click, "clsPromo");
  }
  removePanel();
}

// ---- the out-now badge ----

void Promotion::LoadOutNow() {
  // The badge has no count, no cache and no test of the current screen: it is attached whenever
  // the package arrives and `OutMc` exists.
  const ShellContext& context = shell_.context();
  if (context.web == nullptr || context.settings.contentBaseUrl.empty()) return;
  const std::string url = context.settings.contentBaseUrl + context.settings.promotionPackagePath + kBadgePackage +
                          ".json?k" + std::to_string(static_cast<long long>(context.loop->now()));
  badgeLoader_ = std::make_unique<PackageLoader>(*shell_.sndAD, context.loop->tasks());
  badgeLoader_->addListener(LoadEventType::Complete, "OutNowComplete", [this](LoadEvent& e) {
    shell_.sndAD->forget(kBadgePackage);
    auto* holder = shell_.child<DisplayContainer>("OutMc");
    if (!e.root || holder == nullptr) return;
    holder->addChild(e.root);
    // `OutLink` is read at the tap, not when the badge is attached.
    onClick(kLog, e.root->childByName("lnk"), "NavLink", [this] { openServerLink(shell_, OutLink, kLog); });
  });
  badgeLoader_->addListener(LoadEventType::Failed, "failed", [](LoadEvent& e) { warn(e.error); });
  // The key comes from the same setting as the panel's. Download errors reach the message callback
  // below, load errors the Failed listener above.
  const auto downloader = signing::PackageDownloader::fromSetting(*context.web, context.settings.packagePublicKey);
  signing::downloadIntoLoader(downloader, *badgeLoader_, url, {}, [](const std::string& m) { warn("the badge: " + m); },
                              life_.owner());
}

}  // namespace bc
