/*
 * Carries out the driver's requests on the live stage, loop and application. Display objects leave
 * here wrapped in handles that share ownership of them, so a handle stays usable after its object
 * is taken off the tree. Pointer and text input go straight to the stage, keys and app events to
 * its application, and a pointer event also runs the loop's pending tasks before it returns.
 * Virtual time moves through advance(), while sync() waits on the task queue with a real-time
 * limit.
 */
#include "app/driver/runtime_target.h"

#include <chrono>

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/render/stage_renderer.h"

namespace bc::app {

namespace {

std::string flagText(bool b) { return b ? "true" : "false"; }

class DisplayNode : public DriverNode {
 public:
  explicit DisplayNode(DisplayObjectPtr o) : o_(std::move(o)) {}

  static DriverNodePtr wrap(DisplayObject* o) {
    // An object not held by a shared_ptr (a stage on the stack) is the top of what can be named.
    DisplayObjectPtr p = o ? o->weak_from_this().lock() : nullptr;
    // A null argument ends here too, so parent() gives null at the top of the tree and root()
    // gives null while the host has none.
    if (!p) return nullptr;
    return std::make_shared<DisplayNode>(std::move(p));
  }

  std::string name() const override { return o_->name(); }
  std::vector<DriverNodePtr> children() const override {
    std::vector<DriverNodePtr> out;
    if (const DisplayContainer* c = o_->asContainer())
      for (const DisplayObjectPtr& child : c->children())
        if (child) out.push_back(std::make_shared<DisplayNode>(child));
    return out;
  }
  // Each node is built on the stack for its visit; a shared handle is allocated only when the
  // visitor calls keep().
  void eachChild(const ChildVisit& visit) const override {
    if (const DisplayContainer* c = o_->asContainer())
      for (const DisplayObjectPtr& child : c->children()) {
        if (!child) continue;
        const DisplayNode node(child);
        // `keep` refers to the loop variable, so it must be called before the visit returns; the
        // handle it gives owns the object by itself.
        visit(node, [&child] { return std::make_shared<DisplayNode>(child); });
      }
  }
  DriverNodePtr parent() const override { return wrap(o_->parent()); }
  bool sameAs(const DriverNode& other) const override {
    // Handles are made anew on each request, so the objects they hold are compared, not the
    // handles. Another kind of DriverNode fails the cast and is unequal.
    auto* d = dynamic_cast<const DisplayNode*>(&other);
    return d && d->o_ == o_;
  }
  Result<std::string> prop(std::string_view n) const override {
    // Both are null when the object is of another kind; the frame, label and text branches test
    // for that before use.
    const MovieClip* clip = o_->asMovieClip();
    const TextField* text = o_->asTextField();
    if (n == "x") return numberToText(o_->x());
    if (n == "y") return numberToText(o_->y());
    if (n == "alpha") return numberToText(o_->alpha());
    if (n == "scaleX") return numberToText(o_->scaleX());
    if (n == "scaleY") return numberToText(o_->scaleY());
    if (n == "visible") return flagText(o_->visible());
    if (n == "mouseEnabled") return flagText(o_->mouseEnabled());
    if (n == "class") return className();
    if (n == "children") return std::to_string(o_->asContainer() ? o_->asContainer()->numChildren() : 0);
    if (n == "frame") {
      if (!clip) return fail(o_->name() + " is not a clip");
      return std::to_string(clip->currentFrame());
    }
    if (n == "label") {
      if (!clip) return fail(o_->name() + " is not a clip");
      return clip->currentLabel();
    }
    if (n == "text") {
      if (!text) return fail(o_->name() + " is not a text field");
      return text->text();
    }
    return fail("unknown property \"" + std::string(n) +
                "\" (x, y, visible, frame, label, text, alpha, scaleX, scaleY, mouseEnabled, children, class)");
  }
  bool visibleFlag() const override { return o_->visible(); }
  bool takesPointer() const override { return o_->mouseEnabled(); }
  StageRect stageBounds() const override {
    Rect r = o_->bounds(nullptr);
    return {r.x, r.y, r.width, r.height};
  }
  // A clip of class Door at frame 2 labelled open gives `Door frame=2 label=open visible=true`; an
  // empty label is left out.
  std::string describe() const override {
    std::string out = className();
    if (const MovieClip* clip = o_->asMovieClip()) {
      out += " frame=" + std::to_string(clip->currentFrame());
      if (!clip->currentLabel().empty()) out += " label=" + clip->currentLabel();
    }
    out += " visible=" + flagText(o_->visible());
    if (const TextField* t = o_->asTextField()) out += " text=\"" + t->text() + "\"";
    return out;
  }

 private:
  // The first non-empty name wins, class before symbol; an object with neither is named by its
  // kind, with container tested last.
  std::string className() const {
    if (!o_->className().empty()) return o_->className();
    if (!o_->symbolName().empty()) return o_->symbolName();
    if (o_->asTextField()) return "TextField";
    if (o_->asMovieClip()) return "MovieClip";
    return o_->asContainer() ? "DisplayContainer" : "DisplayObject";
  }

  // Never null: wrap() and both child loops filter nulls out, and the methods dereference it
  // unchecked.
  DisplayObjectPtr o_;
};

}  // namespace

RuntimeTarget::RuntimeTarget(Stage& stage, Loop& loop, GameHost& host, std::string dataFolder)
    : stage_(stage), loop_(loop), host_(host), dataFolder_(std::move(dataFolder)) {}

DriverNodePtr RuntimeTarget::root() { return DisplayNode::wrap(host_.root()); }

DriverNodePtr RuntimeTarget::hitTest(double x, double y) {
  DisplayObject* hit = stage_.hitTarget({x, y});
  // The stage takes what nothing else takes: for a tap that is a miss.
  if (hit == &stage_) return nullptr;
  return DisplayNode::wrap(hit);
}

void RuntimeTarget::pointer(PointerPhase phase, double x, double y) {
  switch (phase) {
    case PointerPhase::Press:
      stage_.pointerPress({x, y});
      break;
    case PointerPhase::Move:
      stage_.pointerMove({x, y});
      break;
    case PointerPhase::Release:
      stage_.pointerRelease({x, y});
      break;
  }
  loop_.tasks().runPending();
}

void RuntimeTarget::key(DeviceKey key) {
  // Whatever is neither Back nor Menu becomes Search, so a new DeviceKey needs its own case here.
  AppKey k = key == DeviceKey::Back ? AppKey::Back : key == DeviceKey::Menu ? AppKey::Menu : AppKey::Search;
  stage_.application().keyDown(k);
}

bool RuntimeTarget::type(std::string_view utf8) {
  if (stage_.focus() == nullptr) return false;
  // Only a lone "\b" takes this path; "ab\b" goes whole to textInput(). The key release follows
  // the edit in both branches.
  if (utf8 == "\b") {
    stage_.keyBackspace();
    stage_.keyUp(8, 8);
  } else {
    stage_.textInput(utf8);
    stage_.keyUp(0, 0);
  }
  return true;
}

void RuntimeTarget::app(AppEvent event) {
  Application& a = stage_.application();
  switch (event) {
    case AppEvent::Deactivate:
      a.deactivate();
      break;
    case AppEvent::Activate:
      a.activate();
      break;
    case AppEvent::Idle:
      // The time comes from the loop's clock, the one advance() moves.
      a.passIdleThreshold(loop_.now());
      break;
  }
}

void RuntimeTarget::advance(double ms) { loop_.advance(ms); }

// At 25 frames per second this is 40 ms; a rate of zero or less falls back to 30, about 33.3 ms.
double RuntimeTarget::frameMs() const { return loop_.frameRate() > 0 ? 1000.0 / loop_.frameRate() : 1000.0 / 30; }

bool RuntimeTarget::sync(double timeoutMs) {
  // The cast drops the fraction, so a timeout of 0.9 ms becomes 0.
  return loop_.tasks().waitIdle(std::chrono::milliseconds(static_cast<long long>(timeoutMs)));
}

const render::Image& RuntimeTarget::renderFrame() {
  // The renderer lasts for this statement only, but the image is a member, so the returned
  // reference stays valid while the next call draws over its pixels.
  render::StageRenderer(font_, pictures_).render(stage_, frame_);
  return frame_;
}

std::pair<double, double> RuntimeTarget::stageSize() const { return {stage_.stageWidth(), stage_.stageHeight()}; }

}  // namespace bc::app
