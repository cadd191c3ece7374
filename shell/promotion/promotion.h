// The promotion of the maker's other games, decided by the promotion document of the content
// server (`promotionDocumentPath`): a promotion panel (the package "landscape", cached in the
// application's storage and shown on a limited number of runs, on the preloader or the title, in
// the holder `PromotionMc`) and an out-now badge (the package "outnw", fetched on every run, in
// `OutMc`, which only the title shows).
//
// The first run is silent (it only marks `Entry1`). A `Changed` number larger than the cached
// one's (`CurChange`) replaces the cached panel and restarts its count (`PromoCount`), which
// stops the showings after `DispNum`. Both packages are data packages verified by their signature
// before they are read: the panel's signature is cached beside it and checked again at each load.
// With less than 20,000,000 bytes free the panel is neither cached nor shown, but the showing is
// counted. Every failure ends the promotion for the run silently (logged).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/movie_clip.h"
#include "runtime/lifetime.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc {

class GameShell;
class PackageLoader;

namespace web {
class XmlDocument;
}

class Promotion {
 public:
  static constexpr std::uint64_t kMinFreeBytes = 20'000'000;
  static constexpr const char* kPanelPackage = "landscape";
  static constexpr const char* kBadgePackage = "outnw";

  explicit Promotion(GameShell& shell);
  ~Promotion();

  // The preloader, after the save files were read.
  void PromoteGame();
  void PromoteXML_Complete(const web::XmlDocument& document);
  void ChangePromo();
  void load_Promotion();
  void loadPromotion();
  // A downloaded panel package and its signature file: checked, then cached and loaded when the
  // storage has room.
  void Promo_SERVER_Complete(Bytes package, Bytes signature);
  void navToPromotion();
  void clsPromo();
  void LoadOutNow();

  // The cached panel package and its signature, as phone paths.
  std::string cacheFile() const;
  std::string cacheSignature() const;

  std::string MyAppID;
  std::string PromoURL, ChangeID, OutLink, TimesDisp;
  Bytes PromoData;
  MovieClipPtr panel;  // the panel shown in this run, if any
  // Bytes free for the application's storage (tests give their own).
  std::function<Result<std::uint64_t>()> freeSpace;

 private:
  // The signature check of a panel package (its bytes and the signature file's).
  Status checkSigned(const Bytes& package, const Bytes& signature) const;
  void downloadPanel();
  void Promo_READ_Complete(const MovieClipPtr& root);
  bool mayShow() const;
  void removePanel();
  void save(const char* key);

  GameShell& shell_;
  std::unique_ptr<PackageLoader> panelLoader_, badgeLoader_;
  bool shownThisRun_ = false;
  Lifetime life_;
};

}  // namespace bc
