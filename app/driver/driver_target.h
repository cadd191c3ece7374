// The running game as the headless driver sees it. The runtime's adapter (runtime_target.h)
// implements it over the display tree, the loop and the services; tests may use a small fake.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/render/image.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bc::app {

struct StageRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return !(width > 0) || !(height > 0); }
};

// One display object. Handles compare by identity of the object they stand for.
class DriverNode {
 public:
  virtual ~DriverNode() = default;
  virtual std::string name() const = 0;
  virtual std::vector<std::shared_ptr<DriverNode>> children() const = 0;
  // Visits the children in order, for a walk that keeps few of them: each child is valid during
  // its visit only, and `keep` gives a handle to it that outlives the visit. The default visits
  // children().
  using ChildVisit = std::function<void(const DriverNode& child, const std::function<std::shared_ptr<DriverNode>()>& keep)>;
  virtual void eachChild(const ChildVisit& visit) const {
    for (const std::shared_ptr<DriverNode>& c : children())
      if (c) visit(*c, [&c] { return c; });
  }
  virtual std::shared_ptr<DriverNode> parent() const = 0;
  virtual bool sameAs(const DriverNode& other) const = 0;
  // A property by its driver name (x, y, visible, frame, label, text, alpha, scaleX, scaleY,
  // mouseEnabled, children, class) as text; an error names what the object lacks.
  virtual Result<std::string> prop(std::string_view name) const = 0;
  // The object's own visibility flag (not its ancestors').
  virtual bool visibleFlag() const = 0;
  // False when the object refuses the pointer itself (mouseEnabled off, or an ancestor whose
  // children are cut off from the pointer).
  virtual bool takesPointer() const = 0;
  // Bounds of what is drawn of it, in stage coordinates.
  virtual StageRect stageBounds() const = 0;
  // The rest of its dump line after the name: "Class frame=2 label=open visible=true text=..."
  virtual std::string describe() const = 0;
};
using DriverNodePtr = std::shared_ptr<DriverNode>;

enum class PointerPhase { Press, Move, Release };
enum class AppEvent { Deactivate, Activate, Idle };
enum class DeviceKey { Back, Menu, Search };

class DriverTarget {
 public:
  virtual ~DriverTarget() = default;

  // What `root` names: the shell once it exists, before that the fixture's root clip.
  virtual DriverNodePtr root() = 0;
  // The object the runtime's hit test picks at a stage point, or null.
  virtual DriverNodePtr hitTest(double x, double y) = 0;

  // Input, dispatched before returning.
  virtual void pointer(PointerPhase phase, double x, double y) = 0;
  virtual void key(DeviceKey key) = 0;
  // Typing into the input field that has the focus, as the keyboard delivers it: the text (or,
  // for "\b", the backspace key), then a key release. False when no field has the focus.
  virtual bool type(std::string_view utf8) = 0;
  virtual void app(AppEvent event) = 0;
  virtual Status permission(bool granted) = 0;
  virtual void network(bool up) = 0;

  // Virtual time: every frame and timer due within `ms` runs, in order.
  virtual void advance(double ms) = 0;
  // Milliseconds of one frame at the stage frame rate.
  virtual double frameMs() const = 0;
  // Waits in real time until background work is done and dispatched; false on timeout.
  virtual bool sync(double timeoutMs) = 0;

  virtual Result<Value> field(std::string_view name) = 0;
  virtual Result<Value> flag(std::string_view name) = 0;
  // The folder the save files are in.
  virtual std::string dataFolder() const = 0;

  // The sound log since the last call, one entry per sound event.
  virtual std::vector<std::string> takeSounds() = 0;
  // The stage as the window would show it; valid until the next call (a target may draw each frame
  // into the same pixels).
  virtual const render::Image& renderFrame() = 0;
  // The stage's width and height: what lies outside is out of the player's view.
  virtual std::pair<double, double> stageSize() const = 0;
};

}  // namespace bc::app
