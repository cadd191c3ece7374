// The machinery that item-use hotspots and multi-stage hotspots share: an ordered list of stages,
// each resting on a frame of the clip, and an end frame.
//
// A stage is an item stage (the selected inventory item must be the one it needs), a tap stage (a
// plain tap does it) or a waiting stage (it waits for something outside the member, such as a
// hint view or an item's selection, and is passed at once while the tutorial is over). Entering a
// resting frame runs through every finished stage to the first unfinished one, so a member always
// shows the stage its flags give; the end frame shows the finished object, hides the scene's hint
// button, offers the reward and runs the follow-up.
//
// A tap that fails the test (no item selected, another item, the step already done) does nothing
// at all and the stage keeps listening.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_engine/families/family_member.h"

namespace bc {

// One socket of a socket stage: the child that shows it (frame 1 empty, the stage's `filled`
// frame once its item is in), the item it takes and the flag that records it filled.
struct HotspotSocket {
  std::string child;
  std::int32_t item = 0;
  std::string flag;
};

struct HotspotStage {
  enum class Kind { Item, Tap, Wait, Sockets };
  Kind kind = Kind::Item;
  int frame = 0;                      // the resting frame
  std::int32_t item = 0;              // item stages: the inventory frame it accepts
  std::string flag;                   // the step flag (waiting stages: the flag that passes it)
  std::string target;                 // the child that takes the tap; "" for the clip itself
  std::string marks;                  // a flag set when the stage is reached unfinished
  int lockFrom = 0;                   // the played frame that turns level input off; 0 for none
  int playFrom = 0;                   // item stages: the frame the acceptance plays from; 0: the resting frame
  enum class Consume { Item, Unit, None };
  Consume consume = Consume::Item;    // the whole selected item, one unit of a stack, or nothing
                                      // (socket stages: what each filled socket takes)
  bool dropListener = false;          // an accepting item stage stops listening
  bool hand = false;                  // the target gets the hand cursor
  bool animate = true;                // tap and waiting stages: play to the next stage (else go there at once)
  std::vector<std::string> pointers;  // tutorial pointers shown on this frame while the tutorial runs
  // Tap stages: the presses the stage takes (a knob turned to its end), and the children each
  // press steps one frame on (back at frame 1 whenever the stage is shown).
  int presses = 1;
  std::vector<std::string> stepping;
  // Socket stages: the sockets, filled in any order; the stage is done once all are filled.
  std::vector<HotspotSocket> sockets;
  int filled = 2;                     // the frame a filled socket shows
  std::string dropOn;                 // the child that takes every socket's item; "": each socket its own
};

struct HotspotEnd {
  int frame = 0;
  std::string hint;
  bool hintAtStart = false;           // hide the hint as the last animation starts, not at its end
  ItemOffer reward;
  FollowUp then;
  std::vector<std::string> pointers;
};

class StagedHotspot : public FamilyMember {
 public:
  const std::vector<HotspotStage>& stages() const { return stages_; }
  const HotspotEnd& end() const { return end_; }

 protected:
  void readRow(RowReader& row) final;
  void frameEntered(int frame) final;
  // The family's own shape of the row: its stages and its end frame.
  virtual void readStages(RowReader& row, std::vector<HotspotStage>& stages, HotspotEnd& end) = 0;
  // One stage record (the frame under `frameKey`); a record with "until" is a waiting stage, with
  // "tap": true a tap stage, else an item stage.
  HotspotStage readStage(RowReader& r, std::string_view frameKey, FrameRef fallback);

 private:
  void stageReached(std::size_t i);
  void endReached();
  void advance(std::size_t i);
  void listen(std::size_t i);
  void tapped(std::size_t i);
  bool accepts(const HotspotStage& s) const;
  bool selected(std::int32_t item) const;
  void listenSockets(std::size_t i);
  void socketTapped(std::size_t i, const HotspotSocket* only);
  bool allFilled(const HotspotStage& s) const;
  void consume(HotspotStage::Consume c);

  std::vector<HotspotStage> stages_;
  std::vector<int> presses_;  // presses taken by each tap stage since it was shown
  HotspotEnd end_;
  std::string tutorial_;  // the flag that says the tutorial is over; "" for none
};

}  // namespace bc
