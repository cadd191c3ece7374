// The inventory column of a level's game screen: the cells, the pickup, the selection box, the
// use and removal of items, the column's scroller and arrows, and the per-frame update `SupFun`.
//
// The column `mcContent.mcContainer` holds its two fixed children and then the cells "i1" .. "iN"
// of the level's cell class; N is the number of distinct items held + 10, so the last cell is
// always empty. The engine's dynamic properties "placed" + k say which cells hold an item.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <string>

#include "runtime/display/movie_clip.h"
#include "runtime/loop/frame_hooks.h"

namespace bc {

class GameMc;
class TouchScroller;

class Inventory {
 public:
  explicit Inventory(GameMc& engine);
  ~Inventory();

  // Most cells a column may hold; a saved count above it is cut down on restore.
  static constexpr std::int32_t kMaxCells = 1000;
  static constexpr double MASK_WIDTH = 800;
  static constexpr double MASK_HEIGHT = 500;

  // ---- the column ----
  void start();         // the scroller of the column
  void boxMake();       // makes the cells
  void wireColumn();    // start position, arrows
  void resetBox();      // the selection box hidden at frame 1
  void hideinventary(); // fills and wires the cells from the state
  void addPage();
  void removePage();
  void actionFun();
  void SetFrame();
  void setNumber();
  void sceneShown(const std::string& label);

  // ---- pickup ----
  void clickFunction(std::int32_t frame, const std::string& flagName);

  // ---- selection and use ----
  void downFun(MovieClip& cell);
  void mouseOut();
  void HitFun();
  void HitFun1();
  void visiblefalse(std::int32_t frame);
  void rearrange();
  void restore();
  void hideBox();
  bool boxShows(std::int32_t frame) const;

  // ---- scrolling ----
  void SupFun();
  // The per-frame update on and off (the level skip's dialog holds it; taking the level down
  // ends it). Starting it again while it runs keeps one.
  void startSupFun();
  void stopSupFun();

  // ---- reading the column ----
  std::int32_t cellCount() const;
  MovieClip* cell(std::int32_t k) const;
  bool placed(std::int32_t k) const;
  MovieClip* Invbox() const;
  DisplayContainer* mcContainer() const;
  std::string numS;
  bool leftMove = false, rightMove = false, _mouseOver = false;
  double Nx = 0, Ny = 0;

 private:
  std::pair<ListPtr, ListPtr> clearedHintLists();
  void makeCell(std::int32_t k);
  void setPlaced(std::int32_t k, bool v);
  void setCellFrame(std::int32_t k, std::int32_t frame);
  void showInCell(MovieClip& c, std::int32_t frame);
  void showCount(MovieClip& clip, std::int32_t count);
  // The count of the stack the cell shows, when it shows a stackable item that is held.
  void saveCellCount();
  std::int32_t checkEmpyplace1() const;
  std::int32_t checkEmpyplace() const;
  std::int32_t checkGroupplace(std::int32_t frame) const;
  void Goreverse();
  void OncompleteFunction(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag);
  void OncompleteFunction2(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag);
  void OncompleteFunction1();
  void landed(std::int32_t k, std::int32_t frame, const DisplayObjectPtr& copy, const std::string& flag);
  void reArrange2();
  void onTouchDown();
  void onTouchUp();

  GameMc& engine_;
  std::unique_ptr<TouchScroller> scroller_;
  double cellHeight_ = 0;
  FrameHookId supFunHook_{};
};

}  // namespace bc
