// Sharing and the feedback mail: the social client started on the first frame, the game share
// (its one-time reward of `FB_SHARE_COINS` on the first finished share, kept in the player state as
// `isFacebookAvaiable`) and the achievement share (which pays nothing), each behind a sign-in gate
// (a tap of a signed-out player only signs in; the next tap shares), the system share sheet, and
// the feedback mail through the mail service. Without a supported social client (or one without
// the social network) the shares do nothing.
#pragma once

#include <string>

namespace bc {

class GameShell;

namespace services {
enum class ShareOutcome;
}

class SocialShare {
 public:
  static constexpr const char* kPermission = "public_profile";
  static constexpr const char* kGameTitle = "Thistledown - Brindlecove";
  static constexpr const char* kGameCaption = "Join with me in the journey to the dark side of corporate world";
  static constexpr const char* kAchievementTitle = "I have successfully accomplished an Achievement";
  static constexpr const char* kAchievementCaption = "Amazingly Fun!! Play with me Friends";

  explicit SocialShare(GameShell& shell);

  // The first frame: creates the client and starts the social network with the application id.
  void start_facebook();
  // The game share (the title's `FBShareBtn`, the earn panel's share button).
  void postFun();
  // The share of a claimed achievement.
  void Achivement_FBpost();
  // The system share sheet: "Share" and the store page.
  void LinkShare();
  // A finished game share: the reward, once ever.
  void doFacebookAction();
  void FBShareSuccess();
  // The feedback mail: to and cc from the settings, subject `subj`, body `MySpecs`.
  void openFeedbackMail();

  // The store page with "&hl=en", shared by the dialogs and the share sheet.
  std::string shareLink() const;
  std::string sharePicture() const;

 private:
  enum class Pending { None, Game, Achievement };
  bool networkReady() const;
  // Signs in when nobody is signed in; true when signed in already (the share may open).
  bool signedInElseSignIn();
  void onShareResult(services::ShareOutcome outcome);

  GameShell& shell_;
  Pending pending_ = Pending::None;
};

}  // namespace bc
