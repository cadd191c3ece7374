// The driver's view of the real runtime: the stage, the loop and the game host.
#pragma once

#include "app/driver/driver_target.h"
#include "runtime/host/game_host.h"
#include "runtime/render/font.h"
#include "runtime/render/picture_font.h"

namespace bc {
class Stage;
class Loop;
}  // namespace bc

namespace bc::app {

class RuntimeTarget : public DriverTarget {
 public:
  RuntimeTarget(Stage& stage, Loop& loop, GameHost& host, std::string dataFolder);

  DriverNodePtr root() override;
  DriverNodePtr hitTest(double x, double y) override;
  void pointer(PointerPhase phase, double x, double y) override;
  void key(DeviceKey key) override;
  bool type(std::string_view utf8) override;
  void app(AppEvent event) override;
  Status permission(bool granted) override { return host_.permission(granted); }
  void network(bool up) override { host_.network(up); }
  void advance(double ms) override;
  double frameMs() const override;
  bool sync(double timeoutMs) override;
  Result<Value> field(std::string_view name) override { return host_.field(name); }
  Result<Value> flag(std::string_view name) override { return host_.flag(name); }
  std::string dataFolder() const override { return dataFolder_; }
  std::vector<std::string> takeSounds() override { return host_.takeSounds(); }
  const render::Image& renderFrame() override;
  std::pair<double, double> stageSize() const override;

 private:
  Stage& stage_;
  Loop& loop_;
  GameHost& host_;
  std::string dataFolder_;
  render::Font font_;
  render::PictureFont pictures_;
  render::Image frame_;  // the last frame drawn; its pixels are drawn over by the next
};

}  // namespace bc::app
