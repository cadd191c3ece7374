// Sections: the column (build, fill, cells added and removed, saved lists); pickup; selection
// and use; scrolling and the per-frame update.
#include "level_engine/inventory.h"

#include <algorithm>

#include "level_engine/game_mc.h"
#include "level_engine/level_host.h"
#include "panels/common/common_code.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/log.h"
#include "runtime/loop/loop.h"
#include "runtime/scroller/touch_scroller.h"

namespace bc {

namespace {
// Cells of a new game, and also the count used when the saved one is below 1.
constexpr std::int32_t kFreshCells = 10;
// cellCount() subtracts this from the number of children, so it must change together with the
// column's fixed content.
constexpr std::size_t kFixedChildren = 2;  // the column's own children before the cells
// Used when a cell is made and again as the target of the landing tween; both must agree or a cell
// would change width when an item lands.
constexpr double kCellScaleX = 1.2;
constexpr double kArrowStep = 5;           // px per displayed frame while an arrow is held

// Numbers start at 1: key("i", 3) is "i3", the name of the third cell; "placed3" and "inven3" are
// its occupied flag and its saved record.
std::string key(const char* prefix, std::int32_t k) { return prefix + std::to_string(k); }
}  // namespace

Inventory::Inventory(GameMc& engine) : engine_(engine) {}
Inventory::~Inventory() = default;

// ---- the column ------------------------------------------------------------------------------

DisplayContainer* Inventory::mcContainer() const {
  return dynamic_cast<DisplayContainer*>(childAtPath(engine_, "mcContent.mcContainer"));
}

MovieClip* Inventory::Invbox() const { return dynamic_cast<MovieClip*>(engine_.childByName("Invbox")); }

// No separate counter is kept: a column of 12 children has 10 cells. Anything else added to the
// column would be counted as a cell and would shift the numbering.
std::int32_t Inventory::cellCount() const {
  DisplayContainer* column = mcContainer();
  if (column == nullptr || column->numChildren() < kFixedChildren) return 0;
  return static_cast<std::int32_t>(column->numChildren() - kFixedChildren);
}

// Null for a number with no cell, such as 0, the "not found" result of the searches below; callers
// test for it instead of checking the range first.
MovieClip* Inventory::cell(std::int32_t k) const {
  DisplayContainer* column = mcContainer();
  return column != nullptr ? dynamic_cast<MovieClip*>(column->childByName(key("i", k))) : nullptr;
}

// The flags live on the engine clip, not on the cell, so they outlast a removed cell. Code that
// empties a cell has to clear its flag as well as its picture.
bool Inventory::placed(std::int32_t k) const { return engine_.prop(key("placed", k)).toBoolean(); }
void Inventory::setPlaced(std::int32_t k, bool v) { engine_.setProp(key("placed", k), v); }

void Inventory::setCellFrame(std::int32_t k, std::int32_t frame) {
  if (MovieClip* c = cell(k)) showInCell(*c, frame);
}

// Every change of what a cell shows goes through here: the count text belongs to the item, so an
// emptied cell, or one an item of no stack moves into, shows none.
void Inventory::showInCell(MovieClip& c, std::int32_t frame) {
  c.gotoAndStop(frame);
  auto* txt = dynamic_cast<TextField*>(c.childByName("txt"));
  if (txt == nullptr) return;
  const auto stack = engine_.config().stackable.find(frame);
  // With frame 5 mapped to a counter that stands at 3 the text is "3"; a counter at 0, or a frame
  // that is no stack, gives an empty text.
  const std::int32_t count = stack != engine_.config().stackable.end() ? engine_.data().number(stack->second) : 0;
  txt->setText(count >= 1 ? std::to_string(count) : "");
}

// Writes the number as it is, so a count of 0 reads "0" here, while showInCell leaves the text
// empty.
void Inventory::showCount(MovieClip& clip, std::int32_t count) {
  if (auto* txt = dynamic_cast<TextField*>(clip.childByName("txt"))) txt->setText(std::to_string(count));
}

// The count goes both to the level data in play and to the save, because boxMake reads it back
// from the level data.
void Inventory::saveCellCount() {
  engine_.data().set("Gobj10", cellCount());
  engine_.store("Gobj10", cellCount());
}

// Appends cell k. The number fixes both its name and its row, so k should be cellCount() + 1;
// another value would leave a hole or a second cell of the same name.
void Inventory::makeCell(std::int32_t k) {
  DisplayContainer* column = mcContainer();
  if (column == nullptr) return;
  auto made = engine_.getClass(engine_.config().cellClass);
  auto* clip = made.ok() ? dynamic_cast<MovieClip*>(made.value().get()) : nullptr;
  if (clip == nullptr) {
    log::error("inventory: cannot make a cell of '" + engine_.config().cellClass + "'");
    return;
  }
  clip->setName(key("i", k));
  column->addChild(made.value());
  // LastFNo is the picture of an empty cell throughout the column, so it has to be set before any
  // cell is made.
  clip->gotoAndStop(engine_.LastFNo);
  // Measured once, on the first cell, so that all rows share one spacing. With a height of 50 and
  // the gap of 2, cell 3 sits at 52 * 2 = 104.
  if (cellHeight_ <= 0) cellHeight_ = clip->height();
  clip->setY((cellHeight_ + 2) * (k - 1));
  clip->setScaleX(kCellScaleX);
}

// Without a host there is no loop to drive a scroller, so none is made; the users of scroller_
// test it for null.
void Inventory::start() {
  // The scroller is made once; the column is given to it when it exists.
  if (!engine_.host()) return;
  ScrollerSettings s = DefaultScrollerSettings();
  s.axis = ScrollAxis::Vertical;
  s.ease = Ease::ExpoOut;
  s.durationSeconds = 0.2;
  s.holdAreaPx = 15;
  s.stickTouch = false;
  s.startPercentV = 0;
  s.boundsWidth = MASK_WIDTH;
  s.boundsHeight = MASK_HEIGHT;
  scroller_ = std::make_unique<TouchScroller>(engine_.host()->loop(), s);
}

void Inventory::boxMake() {
  DisplayContainer* column = mcContainer();
  if (column == nullptr) {
    log::error("inventory: the engine clip has no column 'mcContent.mcContainer'");
    return;
  }
  DisplayObject* ui = column->childByName("inventoryUI");
  if (!engine_.save().hasSaved()) {
    for (std::int32_t k = 1; k <= kFreshCells; ++k) makeCell(k);
    saveCellCount();
    if (ui) ui->setScaleX(1);
    return;
  }
  // The saved count is forced into the range 1 to kMaxCells before any cell is made: 0 becomes 10,
  // and a larger count is cut to the maximum.
  std::int32_t n = engine_.data().number("Gobj10");
  if (n < 1) {
    log::warn("inventory: saved cell count " + std::to_string(n) + " repaired to 10");
    n = kFreshCells;
  } else if (n > kMaxCells) {
    log::warn("inventory: saved cell count " + std::to_string(n) + " cut to " + std::to_string(kMaxCells));
    n = kMaxCells;
  }
  for (std::int32_t k = 1; k <= n; ++k) makeCell(k);
  // Writes back the number of cells that really exist, which is lower than n when a cell could not
  // be made.
  engine_.data().set("Gobj10", cellCount());
  if (ui) ui->setScaleX(0.5);
}

void Inventory::wireColumn() {
  if (DisplayContainer* column = mcContainer()) {
    // The resting place of the column; clickFunction puts the column back here on a pickup that
    // adds a cell.
    Nx = column->x();
    Ny = column->y();
    if (scroller_) {
      DisplayObjectPtr content = column->shared_from_this();
      // A callback rather than a number, since cells come and go during play: 12 cells of height
      // 50 make 12 * 52 = 624.
      scroller_->setContent(content, [this] { return cellCount() * (cellHeight_ + 2); });
      column->addEventListener(EventType::Press, "onTouchDown", [this](Event&) { onTouchDown(); });
    }
  }
  leftMove = rightMove = false;
  if (engine_.mcScrollbar) {
    DisplayObject* up = childAtPath(*engine_.mcScrollbar, "mcUpLeft");
    DisplayObject* down = childAtPath(*engine_.mcScrollbar, "mcDownRight");
    if (up) up->addEventListener(EventType::Press, "onclickmcUpLeft2", [this](Event&) { leftMove = true; });
    if (down) down->addEventListener(EventType::Press, "onclickmcDownRight", [this](Event&) { rightMove = true; });
  }
  // The release is heard on the whole engine clip, so an arrow also stops when the pointer has
  // slid off it before letting go.
  engine_.addEventListener(EventType::Release, "onclickmcDownRight1", [this](Event&) { leftMove = rightMove = false; });
}

void Inventory::resetBox() {
  if (MovieClip* box = Invbox()) {
    box->setVisible(false);
    box->gotoAndStop(1);
  }
}

void Inventory::hideinventary() {
  LevelData& data = engine_.data();
  // A new game drops the "saved" mark and resets the data before anything is filled in. The
  // hasSaved test below depends on that order: with the mark still there, the old items would be
  // put back.
  if (engine_.bLoad) {
    engine_.bLoad = false;
    engine_.save().data->erase("saved");
    data.resets(engine_.config().firstScene);
    engine_.clean();
  }
  const std::int32_t last = engine_.LastFNo;
  if (!engine_.save().hasSaved()) {
    for (std::int32_t k = 1; k <= kFreshCells; ++k) {
      engine_.store(key("inven", k), Value(makeList()));
      setPlaced(k, false);
      setCellFrame(k, last);
    }
  } else {
    const std::int32_t n = cellCount();
    // Pictures and flags are cleared first, because the flags on the engine clip may still be set
    // from earlier play; only the cells in the saved lists are then marked again.
    for (std::int32_t k = 1; k < n; ++k) {
      setCellFrame(k, last);
      setPlaced(k, false);
    }
    const ListPtr& cells = engine_.invShownHint;
    const ListPtr& frames = engine_.invFrameHint;
    // The two lists belong together by index. If their lengths differ the surplus is ignored: 3
    // cells and 2 frames restore 2 items.
    const std::size_t pairs = cells && frames ? std::min(cells->size(), frames->size()) : 0;
    for (std::size_t j = 0; j < pairs; ++j) {
      const std::int32_t k = cells->at(j).toInt32();
      MovieClip* c = cell(k);
      if (c == nullptr) {
        log::warn("inventory: saved cell " + cells->at(j).toText() + " does not exist; skipped");
        continue;
      }
      // Keeps a saved frame within the cell's pictures: with LastFNo at 20, a saved 25 becomes 20
      // and a saved 0 becomes 1. std::clamp needs LastFNo to be at least 1.
      const std::int32_t frame = std::clamp(frames->at(j).toInt32(), 1, last);
      setPlaced(k, true);
      c->setVisible(true);
      showInCell(*c, frame);
    }
  }
  actionFun();
  startSupFun();
}

void Inventory::startSupFun() {
  LevelHost* host = engine_.host();
  if (host == nullptr) return;
  // Drops the earlier hook first, so that starting twice does not run SupFun twice a frame.
  stopSupFun();
  supFunHook_ = host->loop().addFrameHook([this] { SupFun(); }, engine_.owner());
}

void Inventory::stopSupFun() {
  LevelHost* host = engine_.host();
  if (host == nullptr || !supFunHook_.valid()) return;
  host->loop().removeFrameHook(supFunHook_);
  // Emptied so that a second stop finds no valid hook and does nothing.
  supFunHook_ = {};
}

void Inventory::actionFun() {
  const std::int32_t n = cellCount();
  // The last cell is left out; it gets its listeners when a further cell is added below it. Cells
  // wired before keep their first listener, since the names are the same.
  for (std::int32_t k = 1; k < n; ++k) {
    MovieClip* c = cell(k);
    if (c == nullptr) continue;
    c->setMouseChildren(false);
    c->setHandCursor(true);
    // The raw pointer is enough here, because the listener belongs to the very clip it points to.
    c->addEventListener(EventType::Click, "downFun", [this, c](Event&) { downFun(*c); });
    c->addEventListener(EventType::PointerOut, "mouseOut", [this](Event&) { mouseOut(); });
  }
}

void Inventory::addPage() {
  makeCell(cellCount() + 1);
  saveCellCount();
  // A factor of 1.0 in the configuration means that the column's background keeps its scale.
  if (engine_.config().inventoryUiScaleOnAdd != 1.0) {
    if (DisplayContainer* column = mcContainer()) {
      if (DisplayObject* ui = column->childByName("inventoryUI")) ui->setScaleX(engine_.config().inventoryUiScaleOnAdd);
    }
  }
  actionFun();
}

void Inventory::removePage() {
  DisplayContainer* column = mcContainer();
  if (column == nullptr) return;
  // Takes away the last cell whatever it shows, so callers first move the items up with
  // rearrange() and leave the free cell at the end.
  if (MovieClip* lastCell = cell(cellCount())) column->removeChild(lastCell);
  column->setY(0);
  saveCellCount();
}

// The level record's two lists of shown cells and their frames, emptied to be written again (new
// lists where the record has none yet).
std::pair<ListPtr, ListPtr> Inventory::clearedHintLists() {
  ListPtr shown = engine_.invShownHint ? engine_.invShownHint : makeList();
  ListPtr frames = engine_.invFrameHint ? engine_.invFrameHint : makeList();
  shown->items.clear();
  frames->items.clear();
  return {shown, frames};
}

void Inventory::SetFrame() {
  auto [shown, frames] = clearedHintLists();
  // Runs from the bottom up: frames 7 and 4 in cells 1 and 2 are saved as cells {2, 1} and frames
  // {4, 7}. The order does not matter to hideinventary, which reads them in pairs.
  for (std::int32_t k = cellCount(); k >= 1; --k) {
    if (!placed(k)) continue;
    if (MovieClip* c = cell(k)) {
      shown->push(k);
      frames->push(c->currentFrame());
    }
  }
  // Copies are stored because the live lists are emptied and refilled at the next call, which
  // would otherwise change the saved value too.
  engine_.store("invShownHint", Value(shown).deepCopy());
  engine_.store("invFrameHint", Value(frames).deepCopy());
}

void Inventory::setNumber() {
  MovieClip* box = Invbox();
  if (box == nullptr) return;
  // Works from "CFrameL", so SupFun brings that value up to date before calling this.
  const auto it = engine_.config().stackable.find(engine_.data().number("CFrameL"));
  if (it != engine_.config().stackable.end()) showCount(*box, engine_.data().number(it->second));
}

void Inventory::sceneShown(const std::string& /*label*/) {}

// ---- pickup ----------------------------------------------------------------------------------

std::int32_t Inventory::checkEmpyplace1() const {
  // Finds the first occupied cell, in spite of the name; 0 means that nothing is held.
  for (std::int32_t k = 1; k <= cellCount(); ++k) {
    if (placed(k)) return k;
  }
  return 0;
}

// Finds the first free cell; 0 means that every cell is occupied.
std::int32_t Inventory::checkEmpyplace() const {
  for (std::int32_t k = 1; k <= cellCount(); ++k) {
    if (!placed(k)) return k;
  }
  return 0;
}

// Goes by the picture alone and ignores the occupied flag, so asking for LastFNo would find an
// empty cell.
std::int32_t Inventory::checkGroupplace(std::int32_t frame) const {
  for (std::int32_t k = 1; k <= cellCount(); ++k) {
    if (MovieClip* c = cell(k); c != nullptr && c->currentFrame() == frame) return k;
  }
  return 0;
}

// Moves each item one cell down to free cell 1. It works from the bottom up so that no item is
// overwritten before it has moved: 7, 4, empty becomes empty, 7, 4. The last cell must be free,
// which clickFunction ensures by calling addPage first.
void Inventory::Goreverse() {
  for (std::int32_t k = cellCount() - 1; k >= 1; --k) {
    if (!placed(k)) continue;
    MovieClip* from = cell(k);
    MovieClip* to = cell(k + 1);
    if (from == nullptr || to == nullptr) continue;
    showInCell(*to, from->currentFrame());  // a stack's count moves with its cell
    to->setVisible(true);
    setPlaced(k + 1, true);
    showInCell(*from, engine_.LastFNo);
    setPlaced(k, false);
  }
}

void Inventory::clickFunction(std::int32_t frame, const std::string& flagName) {
  LevelHost* host = engine_.host();
  // Tested before input is switched off: without a host there would be no timer to switch it on
  // again.
  if (host == nullptr) return;
  engine_.data().enablefalse();
  DisplayObjectPtr copy;
  if (auto made = engine_.getClass(engine_.config().flyClass); made.ok()) {
    copy = made.value();
    const Point at = engine_.pointerPosition();
    copy->setX(at.x);
    copy->setY(at.y);
    engine_.addChild(copy);
    // The copy starts at the pointer and shows the item's own picture. If it cannot be made, the
    // pickup goes on without the flight.
    if (MovieClip* clip = copy->asMovieClip()) clip->gotoAndStop(frame);
  } else {
    log::warn("inventory: " + made.error());
  }
  Loop& loop = host->loop();
  const Owner owner = engine_.owner();
  const auto stack = engine_.config().stackable.find(frame);
  // A further unit of a stack already held flies to its cell and adds no new one. The first unit,
  // with the counter still at 0, takes the longer way below like a single item.
  if (stack != engine_.config().stackable.end() && engine_.data().number(stack->second) >= 1) {
    const std::int32_t k = checkGroupplace(frame);
    if (MovieClip* target = cell(k); target != nullptr && copy) {
      // The copy is a child of the engine clip, so the cell's origin is converted from the cell's
      // coordinates to the engine's.
      const Point there = engine_.globalToLocal(target->localToGlobal({0, 0}));
      loop.tweens().to(copy, 0.2, {{Prop::X, there.x}, {Prop::Y, there.y}, {Prop::Visible, 1}}, Ease::Default, {}, owner);
    }
    // The timer completes the pickup, not the end of the tween, so it also works with no copy to
    // move. Its 300 ms leave the 0.2 s flight time to finish.
    loop.setTimeout(300, [this, k, frame, copy, flagName] { OncompleteFunction2(k, frame, copy, flagName); }, owner);
    return;
  }
  const bool held = checkEmpyplace1() != 0;
  addPage();
  // After addPage there is a free cell at the bottom, so the shift can empty cell 1 without losing
  // the last item.
  if (held) Goreverse();
  if (DisplayContainer* column = mcContainer()) {
    column->setX(Nx);
    column->setY(Ny);
  }
  // Asked only after the shift, which makes cell 1 the first free one and puts the newest item at
  // the top.
  const std::int32_t k = checkEmpyplace();
  if (DisplayObject* mark = engine_.childByName("pobjMc"); mark != nullptr && copy) {
    loop.tweens().to(copy, 0.5, {{Prop::X, mark->x()}, {Prop::Y, mark->y()}, {Prop::Visible, 1}}, Ease::Default, {}, owner);
  }
  loop.setTimeout(500, [this, k, frame, copy, flagName] { OncompleteFunction(k, frame, copy, flagName); }, owner);
}

// The common end of both kinds of pickup. If cell k does not exist nothing is shown or counted,
// but the flag is still set, the copy removed and input given back.
void Inventory::landed(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag) {
  LevelData& data = engine_.data();
  MovieClip* c = cell(k);
  if (c != nullptr) {
    setPlaced(k, true);
    c->setVisible(true);
    c->gotoAndStop(frame);
    const auto stack = engine_.config().stackable.find(frame);
    if (stack != engine_.config().stackable.end()) {
      // The counter is raised here and not at the press, so during the flight it still holds the
      // old number: the first unit takes it from 0 to 1.
      const std::int32_t count = data.number(stack->second) + 1;
      data.set(stack->second, count);
      engine_.store(stack->second, count);
      showCount(*c, count);
    }
    LevelHost* host = engine_.host();
    if (host != nullptr) {
      host->loop().tweens().to(c->shared_from_this(), 0.2, {{Prop::ScaleX, kCellScaleX}, {Prop::ScaleY, 1}, {Prop::Visible, 1}},
                               Ease::Default, {}, engine_.owner());
    }
  }
  // Input stays off for another 200 ms, the length of the tween above, and comes back in
  // OncompleteFunction1.
  if (LevelHost* host = engine_.host()) host->loop().setTimeout(200, [this] { OncompleteFunction1(); }, engine_.owner());
  data.set(flag, true);
  engine_.store(flag, true);
  if (copy) {
    copy->setVisible(false);
    copy->removeFromParent();
  }
  engine_.save().markSaved();
}

void Inventory::OncompleteFunction(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag) {
  landed(k, frame, copy, flag);
  // Written into the list already stored under the key, as the cell's record.
  const Value slot = engine_.save().data->get(key("inven", k));
  // The number in the text is the item's frame, not the cell: frame 7 in cell 1 gives "i7" under
  // the key "inven1".
  const std::vector<Value> entry{true, true, frame, "i" + std::to_string(frame)};
  if (ListPtr list = slot.asList()) {
    list->items.assign(entry.begin(), entry.end());
  } else {
    engine_.store(key("inven", k), Value(makeList(entry)));
  }
  // Has to follow landed(), which sets the occupied flag that SetFrame goes by.
  SetFrame();
}

void Inventory::OncompleteFunction2(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag) {
  // A further unit changes no cell and no picture, so the saved lists stay valid; landed() has
  // already stored the new count.
  landed(k, frame, copy, flag);
}

void Inventory::OncompleteFunction1() {
  engine_.data().enabletrue();
  if (engine_.objCommon && engine_.objCommon->isMobilePlatform) {
    if (LevelHost* host = engine_.host()) {
      host->setObjCollectCount(1);
      host->AchieveFun17();
    }
  }
  const LevelConfig& config = engine_.config();
  for (const ConsumedItem& item : config.consumedOnPickup) {
    // An item that is not held is no problem: visiblefalse finds no cell and changes nothing.
    if (engine_.data().flag(item.flag)) engine_.visiblefalse(item.frame);
  }
  // Comes last, when the item's flag is set and the used-up items are gone. The label test keeps
  // the "cong" frame from being entered twice.
  if (engine_.levelFinished() && engine_.currentLabel() != "cong") engine_.gotoAndStop("cong");
}

// ---- selection and use -----------------------------------------------------------------------

void Inventory::downFun(MovieClip& c) {
  const std::int32_t frame = c.currentFrame();
  if (engine_.mcGamePlayUI) {
    if (auto* name = dynamic_cast<TextField*>(childAtPath(*engine_.mcGamePlayUI, "txtObject"))) {
      // Frames from LastFNo on stand for an empty cell and clear the name.
      name->setText(frame >= engine_.LastFNo ? "" : engine_.config().itemName(frame));
    }
  }
  // A press that scrolled the column is not a selection; only the name text has changed by then.
  if (scroller_ && scroller_->moved()) return;
  engine_.data().set("CFrameL", frame);
  // The cell is known here, at the selection: a use dispatched before the next frame's update
  // must take the item from this cell, not from the one selected before.
  for (std::int32_t k = 1; k <= cellCount(); ++k) {
    if (cell(k) == &c) {
      numS = std::to_string(k);
      break;
    }
  }
  if (MovieClip* box = Invbox()) {
    box->setVisible(true);
    box->gotoAndStop(frame);
    GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.alpha = 1;
    glow.blurX = 2;
    glow.blurY = 2;
    box->setFilters({glow});
  }
  if (LevelScript* script = engine_.script()) script->itemSelected(engine_, frame);
  const auto closeUp = engine_.config().closeUps.find(frame);
  // rfind with position 0 tests whether the label starts with "iner". From such a scene no
  // close-up is opened, so lastFrame keeps the scene that was left for it.
  if (closeUp != engine_.config().closeUps.end() && engine_.currentLabel().rfind("iner", 0) != 0) {
    engine_.lastFrame = engine_.currentLabel();
    hideBox();
    engine_.gotoAndStop(closeUp->second);
  }
}

void Inventory::mouseOut() {
  if (!engine_.mcGamePlayUI) return;
  if (auto* name = dynamic_cast<TextField*>(childAtPath(*engine_.mcGamePlayUI, "txtObject"))) name->setText("");
}

void Inventory::hideBox() {
  if (MovieClip* box = Invbox()) box->setVisible(false);
}

bool Inventory::boxShows(std::int32_t frame) const {
  MovieClip* box = Invbox();
  return box != nullptr && box->visible() && box->currentFrame() == frame;
}

void Inventory::HitFun() {
  // The whole selected item is spent: the same as a stack's last unit, then the saved lists.
  reArrange2();
  SetFrame();
}

// Needs numS to name the selected cell. With items in cells 1 to 3 and cell 2 used up, the item of
// cell 3 moves to cell 2, and only then is the last, free cell removed.
void Inventory::reArrange2() {
  const std::int32_t k = std::atoi(numS.c_str());
  setCellFrame(k, engine_.LastFNo);
  setPlaced(k, false);
  hideBox();
  rearrange();
  removePage();
  engine_.data().set("CFrameL", 0);
}

void Inventory::HitFun1() {
  LevelData& data = engine_.data();
  const auto stack = engine_.config().stackable.find(data.number("CFrameL"));
  if (stack != engine_.config().stackable.end()) {
    // A count of 3 becomes 2 and the cell stays; a count of 1 becomes 0 and the cell is given up
    // as for a single item.
    const std::int32_t count = data.number(stack->second) - 1;
    data.set(stack->second, count);
    engine_.store(stack->second, count);
    if (MovieClip* c = cell(std::atoi(numS.c_str()))) showCount(*c, count);
    if (count <= 0) reArrange2();
  }
  SetFrame();
}

void Inventory::visiblefalse(std::int32_t frame) {
  for (std::int32_t k = 1; k <= cellCount(); ++k) {
    MovieClip* c = cell(k);
    if (c == nullptr || c->currentFrame() != frame) continue;
    showInCell(*c, engine_.LastFNo);
    setPlaced(k, false);
    // A removed item that was the selection leaves nothing selected.
    if (boxShows(frame)) {
      hideBox();
      engine_.data().set("CFrameL", 0);
    }
    rearrange();
    removePage();
    // Leaves at once, because the cells have moved and their number has changed, so the loop's
    // position no longer holds.
    return;
  }
}

// Closes the gap left by one removed item: 7, empty, 4, 9 becomes 7, 4, 9, empty. Each move leaves
// the next cell free for the following step, and two free cells in a row end the walk.
void Inventory::rearrange() {
  const std::int32_t n = cellCount();
  for (std::int32_t k = 1; k < n; ++k) {
    if (placed(k)) continue;
    if (!placed(k + 1)) break;
    MovieClip* here = cell(k);
    MovieClip* next = cell(k + 1);
    if (here == nullptr || next == nullptr) break;
    // The next cell's frame is read before that cell is emptied below; the other way round the
    // item would be lost.
    showInCell(*here, next->currentFrame());  // a stack's count moves up with its cell
    here->setVisible(true);
    setPlaced(k, true);
    showInCell(*next, engine_.LastFNo);
    setPlaced(k + 1, false);
  }
  restore();
}

// Saves the same pairs as SetFrame, here from the top down, and also empties the saved records of
// free cells.
void Inventory::restore() {
  auto [shown, frames] = clearedHintLists();
  const std::int32_t n = cellCount();
  for (std::int32_t k = 1; k <= n; ++k) {
    MovieClip* c = cell(k);
    if (placed(k) && c != nullptr) {
      shown->push(k);
      frames->push(c->currentFrame());
    }
  }
  engine_.store("invShownHint", Value(shown).deepCopy());
  engine_.store("invFrameHint", Value(frames).deepCopy());
  // Goes one number past the last cell, so a record left under that number is emptied too.
  for (std::int32_t k = 1; k <= n + 1; ++k) {
    if (!placed(k)) engine_.store(key("inven", k), Value(makeList()));
  }
}

// ---- scrolling and the per-frame update ------------------------------------------------------

void Inventory::onTouchDown() {
  // A second press during a drag is ignored, so the scroller gets one press for each release.
  if (_mouseOver || !scroller_) return;
  DisplayContainer* column = mcContainer();
  if (column == nullptr) return;
  column->addEventListener(EventType::PointerMove, "onTouchMove", [this](Event& e) {
    if (_mouseOver && scroller_) scroller_->move(e.stagePoint.x, e.stagePoint.y);
  });
  // Release and pointer-out are heard on the engine clip, so a drag also ends when the pointer is
  // no longer over the column. Both are taken off again in onTouchUp.
  engine_.addEventListener(EventType::Release, "onTouchUp", [this](Event&) { onTouchUp(); });
  engine_.addEventListener(EventType::PointerOut, "onTouchUp", [this](Event&) { onTouchUp(); });
  if (Stage* stage = engine_.stage()) scroller_->press(stage->pointer().x, stage->pointer().y);
  // Set only after the scroller has had the press, since the move handler forwards nothing while
  // this is false.
  _mouseOver = true;
}

void Inventory::onTouchUp() {
  if (DisplayContainer* column = mcContainer()) column->removeEventListener(EventType::PointerMove, "onTouchMove");
  engine_.removeEventListener(EventType::Release, "onTouchUp");
  engine_.removeEventListener(EventType::PointerOut, "onTouchUp");
  if (scroller_) scroller_->release();
  _mouseOver = false;
}

void Inventory::SupFun() {
  // The completion view has no use for the column, so nothing is updated or saved from it there.
  if (engine_.currentLabel() == "cong") return;
  MovieClip* box = Invbox();
  LevelData& data = engine_.data();
  if (box != nullptr) data.set("CFrameL", box->currentFrame());
  setNumber();
  saveCellCount();
  const std::int32_t n = cellCount();
  if (box != nullptr && box->visible()) {
    // Keeps numS on the selected item when it changes cells: a pickup that shifts it from cell 2
    // to cell 3 turns numS from "2" to "3", and the next use empties the right cell.
    for (std::int32_t k = n; k >= 1; --k) {
      if (MovieClip* c = cell(k); c != nullptr && c->visible() && c->currentFrame() == box->currentFrame()) {
        numS = std::to_string(k);
        break;
      }
    }
    const auto& cancel = engine_.config().cancelEachFrame;
    // For the frames in this list a selection does not last: the box is hidden again at the next
    // update.
    if (std::find(cancel.begin(), cancel.end(), data.number("CFrameL")) != cancel.end()) box->setVisible(false);
  }
  DisplayContainer* column = mcContainer();
  if (column == nullptr || !engine_.mcScrollbar) return;
  DisplayObject* up = childAtPath(*engine_.mcScrollbar, "mcUpLeft");
  DisplayObject* down = childAtPath(*engine_.mcScrollbar, "mcDownRight");
  // With both arrows held neither branch runs, and the column stands still.
  if (rightMove && !leftMove && up != nullptr) {
    // The fifth cell from the end marks the limit: with 12 cells it is cell 8, and the column
    // moves up until that cell's "Rhit" touches the upper arrow. With fewer than 5 cells there is
    // no such cell and no movement.
    MovieClip* c = cell(n - 4);
    DisplayObject* zone = c != nullptr ? c->childByName("Rhit") : nullptr;
    if (zone != nullptr && !zone->hitTestObject(*up)) column->setY(column->y() - kArrowStep);
  }
  if (leftMove && !rightMove && down != nullptr) {
    // The limit the other way is cell 3: the column moves down until its "Lhit" touches the lower
    // arrow.
    MovieClip* c = cell(3);
    DisplayObject* zone = c != nullptr ? c->childByName("Lhit") : nullptr;
    if (zone != nullptr && !zone->hitTestObject(*down)) column->setY(column->y() + kArrowStep);
  }
}

}  // namespace bc
