#include "level_engine/level_data.h"

#include <map>

namespace bc {

namespace {
// Fields every level keeps that are not saved: the selection of the inventory.
constexpr const char* kSelectionFields[] = {"CFrameL", "CFrameL1", "CFrameL2"};
constexpr const char* kViewFlags[] = {"hint_view", "hint_view1"};
}  // namespace

LevelData& LevelData::of(int level) {
  static std::map<int, std::unique_ptr<LevelData>> records;
  auto& slot = records[level];
  if (!slot) slot = std::make_unique<LevelData>();
  return *slot;
}

void LevelData::declare(const std::vector<std::string>& booleans, const std::vector<std::string>& counters) {
  booleans_ = booleans;
  counters_ = counters;
  // A fresh record starts each declared field at its initial value; fields already set keep it.
  for (const std::string& name : booleans_) {
    if (get(name).isUndefined()) set(name, false);
  }
  for (const std::string& name : counters_) {
    if (get(name).isUndefined()) set(name, 0);
  }
}

void LevelData::resets(std::string_view firstScene) {
  timeCount = 0;
  currentlabel = Value(firstScene);
  arrShownHint = makeList();
  invShownHint = makeList();
  invFrameHint = makeList();
  for (const std::string& name : booleans_) {
    if (name != "skip1") set(name, false);
  }
  for (const char* name : kViewFlags) set(name, false);
  for (const std::string& name : counters_) set(name, 0);
  for (const char* name : kSelectionFields) set(name, 0);
}

void LevelData::enablefalse() {
  if (auto clip = stageIns.lock()) {
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
  }
}

void LevelData::enabletrue() {
  if (auto clip = stageIns.lock()) {
    clip->setMouseEnabled(true);
    clip->setMouseChildren(true);
  }
}

}  // namespace bc
