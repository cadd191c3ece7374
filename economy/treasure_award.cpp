/*
 * Turns a new count of finished levels into a held chest and leads its popup from arrival to
 * closing. TresureFun decides and saves, give changes the list and starts the popup, and the
 * popup's callback BoxClick arms the tap that goes through TreasureOpen to BoxFalse. The award
 * count rises before give runs, because both the match with the level and the choice of picture
 * read it.
 */
#include "economy/treasure_award.h"

#include <string>

#include "economy/record_writes.h"
#include "panels/popups/tre_get_mc.h"
#include "runtime/log.h"

namespace bc {

namespace {

constexpr const char* kOpenKey = "TreasureOpen";

// The lower bound keeps out 0, which also divides evenly: 0 and 10 fail, 8 passes.
bool isChestLevel(std::int32_t finished) {
  return finished >= kChestLevelStep && finished <= kLastChestLevel && finished % kChestLevelStep == 0;
}

}  // namespace

// Taking one from an empty list would wrap the unsigned size, so a missing or empty list answers
// 0.
std::size_t TreasureAward::held() const { return state_.Arr && !state_.Arr->items.empty() ? state_.Arr->size() - 1 : 0; }

void TreasureAward::TresureFun() {
  const std::int32_t finished = state_.G_count;
  if (!isChestLevel(finished)) return;
  const auto level = static_cast<std::size_t>(finished);
  if (state_.TreasureAchieve[level]) return;  // a replay that finishes no new level

  ++state_.TreasureCount;
  noteKey(state_, SaveRecord::PlayerState, "TreasureCount");
  // Tested before give adds the new chest, so only chests already waiting count.
  if (held() >= kSlotsFullFrom && !state_.BoxFull) {
    state_.BoxFull = true;
    noteKey(state_, SaveRecord::PlayerState, "BoxFull");
    host_.TreasurePanel();
  }
  // With 12 levels finished the count must just have become 3, as 3 * 4 = 12.
  if (finished == state_.TreasureCount * kChestLevelStep) give();
  if (Status s = host_.SaveData(); !s) log::warn("chests: the award was not saved: " + s.error());
}

void TreasureAward::give() {
  const std::int32_t finished = state_.G_count;
  if (!state_.Arr || state_.Arr->items.empty()) state_.Arr = makeList({Value("")});
  // At the cap nothing is added, yet the level is still marked and the popup still shown.
  if (held() < kMostHeld) {
    state_.Arr->items.push_back(Value(1));
    noteKey(state_, SaveRecord::PlayerState, "Arr");
  }
  state_.TreasureAchieve[static_cast<std::size_t>(finished)] = true;
  noteKey(state_, SaveRecord::PlayerState, "TreasureAchieve" + std::to_string(finished));

  host_.soundOff();
  const std::shared_ptr<TreGet_mc> popup = host_.chestPopup();
  if (!popup) {
    log::info("chests: chest " + std::to_string(state_.TreasureCount) + " given; no chest-got popup to show it");
    return;
  }
  const auto number = static_cast<std::size_t>(state_.TreasureCount);
  // Award 5 reads entry 5, picture 3; a number past the table takes its last entry.
  const int kind = number < kChestKind.size() ? kChestKind[number] : kChestKind.back();
  popup->showChest(kind, host_.tweens(), [this] { BoxClick(); });
}

void TreasureAward::BoxClick() {
  if (state_.TreasureCount == 1 && !state_.TreasurePanelVar) host_.TreaPopup();
  const std::shared_ptr<TreGet_mc> popup = host_.chestPopup();
  DisplayObject* box = popup ? popup->childByName("Box") : nullptr;
  if (box == nullptr) return;
  // Removed first so that repeated runs do not stack tap handlers.
  box->removeEventListener(EventType::Click, kOpenKey);
  box->addEventListener(EventType::Click, kOpenKey, [this](Event&) { TreasureOpen(); });
}

void TreasureAward::TreasureOpen() {
  // The first chest's popup stays until its message is answered or the popup is closed.
  if (state_.TreasureCount == 1) return;
  if (!state_.levelComplete1) host_.Playsound1("clap");
  BoxFalse();
}

void TreasureAward::BoxFalse() {
  const std::shared_ptr<TreGet_mc> popup = host_.chestPopup();
  if (!popup) return;
  popup->setVisible(false);
  if (DisplayObject* box = popup->childByName("Box")) {
    box->setVisible(false);
    box->setY(0);
    box->removeEventListener(EventType::Click, kOpenKey);
  }
}

}  // namespace bc
