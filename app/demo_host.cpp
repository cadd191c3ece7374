/*
 * Builds a small room of clips and text fields and records what happens in it. start makes the
 * objects, hangs click listeners on some of them, adds them to the root, sets a frame listener and
 * two timers, and puts the root on the stage. The listeners change looks and texts, raise counters
 * and queue sound names; field and flag read the counters and takeSounds empties the queue.
 * Several callbacks capture this, so the host must outlive them.
 */
#include "app/demo_host.h"

#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace bc::app {

namespace {

Shape rect(double x, double y, double w, double h, std::uint32_t fill, std::optional<std::uint32_t> stroke = {}) {
  Shape s;
  s.kind = ShapeKind::Rect;
  s.x = x;
  s.y = y;
  s.width = w;
  s.height = h;
  s.fill = fill;
  s.stroke = stroke;
  s.strokeWidth = 2;
  return s;
}

Shape ellipse(double x, double y, double w, double h, std::uint32_t fill) {
  Shape s = rect(x, y, w, h, fill);
  s.kind = ShapeKind::Ellipse;
  return s;
}

std::shared_ptr<const Look> look(std::vector<Shape> shapes, std::vector<Caption> captions = {}) {
  auto l = std::make_shared<Look>();
  for (Shape& s : shapes) l->add(std::move(s));
  for (Caption& c : captions) l->add(std::move(c));
  return l;
}

Caption caption(std::string text, Rect box, double size, std::uint32_t color) {
  Caption c;
  c.text = std::move(text);
  c.box = box;
  c.format.size = size;
  c.format.color = color;
  c.format.align = TextAlign::Center;
  return c;
}

std::shared_ptr<MovieClip> clip(const char* name, double x, double y, std::shared_ptr<const Look> l) {
  auto c = std::make_shared<MovieClip>();
  c->setName(name);
  c->setClassName("MovieClip");
  c->setX(x);
  c->setY(y);
  if (l) c->setLook(std::move(l));
  return c;
}

std::shared_ptr<TextField> textField(const char* name, double x, double y, std::string text, double size = 16) {
  auto t = std::make_shared<TextField>();
  t->setName(name);
  t->setClassName("TextField");
  t->setX(x);
  t->setY(y);
  t->setBox({0, 0, 220, size + 8});
  TextFormat f;
  f.size = size;
  f.color = 0x222222;
  t->setFormat(f);
  t->setText(std::move(text));
  return t;
}

}  // namespace

Status DemoHost::start(Stage& stage, Loop& loop) {
  // The background and the 80 pixel floor are sized from the stage at this moment: with a height
  // of 480 the floor starts at 400.
  root_ = clip("DemoRoot", 0, 0,
               look({rect(0, 0, stage.stageWidth(), stage.stageHeight(), 0xE8DCC8),
                     rect(0, stage.stageHeight() - 80, stage.stageWidth(), 80, 0x9C8466)}));
  root_->setClassName("DemoRoot");

  auto sign = textField("sign", 30, 20, "Demo room", 24);
  sign->setMouseEnabled(false);  // a label: taps go through it
  auto doorState = textField("doorState", 300, 390, "closed");
  auto frames = textField("frames", 30, 60, "0");
  auto ticks = textField("ticks", 30, 90, "0");
  auto stamp = textField("stamp", 30, 120, "");

  // Static, so the two looks are built once per process and the click listener can use them
  // without a capture.
  static const auto closedDoor = look({rect(0, 0, 160, 280, 0x8B5A2B, 0x4A2F14), ellipse(130, 140, 16, 16, 0xD4AF37)});
  static const auto openDoor = look({rect(0, 0, 160, 280, 0x1E1E1E, 0x4A2F14)});
  auto door = clip("door", 300, 100, closedDoor);

  auto button = clip("btnOpen", 520, 300,
                     look({rect(0, 0, 160, 50, 0x3C8D5A, 0x1F4D30)},
                          {caption("Open door", {0, 14, 160, 24}, 18, 0xFFFFFF)}));
  // Weak, so the button's listener does not keep the door and its label alive; if either is gone,
  // a click does nothing.
  std::weak_ptr<MovieClip> weakDoor = door;
  std::weak_ptr<TextField> weakState = doorState;
  button->addEventListener(EventType::Click, "open", [this, weakDoor, weakState](Event&) {
    auto d = weakDoor.lock();
    auto s = weakState.lock();
    if (!d || !s) return;
    // The label's text is the door's state. The first click finds closed, shows the open look and
    // writes open; the second turns both back. The counter rises on both clicks, so it reads 2 by
    // then.
    bool open = s->text() == "closed";
    d->setLook(open ? openDoor : closedDoor);
    s->setText(open ? "open" : "closed");
    ++doorOpens_;
    sounds_.push_back("arrowsnd");
  });

  auto key = clip("key", 120, 360, look({ellipse(0, 0, 40, 24, 0xD4AF37)}));
  // Nothing here shows the key again, so the driver's tap reports it as hidden and its listener
  // stays idle.
  key->setVisible(false);
  key->addEventListener(EventType::Click, "take", [this](Event&) { sounds_.push_back("itemcollect"); });

  auto buried = clip("buried", 600, 60, look({rect(0, 0, 100, 60, 0xAA3333)}));
  buried->addEventListener(EventType::Click, "press", [this](Event&) { sounds_.push_back("clap"); });
  // Spans 580 to 740 across and 40 to 160 down, which wholly covers buried at 600 to 700 and 60 to
  // 120. It has to be added after buried to lie on top.
  auto crate = clip("crate", 580, 40, look({rect(0, 0, 160, 120, 0xB08850, 0x6B4F2A)},
                                           {caption("crate", {0, 50, 160, 20}, 14, 0x3B2A14)}));

  // A hotspot with no art of its own: the drawing shows its name so a player can find it.
  auto hotspot = clip("hotspot", 40, 200, nullptr);
  // The child gives the hotspot its 120 by 80 extent; a fill alpha of 0 keeps the white rectangle
  // from being seen.
  hotspot->addChild(clip("area", 0, 0, look({[] {
                                  Shape s = rect(0, 0, 120, 80, 0xFFFFFF);
                                  s.fillAlpha = 0;
                                  return s;
                                }()})));
  hotspot->addEventListener(EventType::Click, "look", [this](Event&) { sounds_.push_back("arrowsnd"); });
  GlowFilter glow;
  glow.color = 0xFFDD00;
  glow.blurX = glow.blurY = 8;
  button->setFilters({glow});

  for (DisplayObjectPtr o : std::initializer_list<DisplayObjectPtr>{sign, frames, ticks, stamp, door, doorState, button,
                                                                    key, buried, crate, hotspot})
    root_->addChild(std::move(o));

  // Frames and timers side by side: the stamp taken at 500 ms shows how many frames ran before it.
  std::weak_ptr<TextField> weakFrames = frames, weakTicks = ticks, weakStamp = stamp;
  // The count lives in the text itself, so the field must start as a number and stay one:
  // std::stoi throws on other text.
  root_->addEventListener(EventType::EnterFrame, "count", [weakFrames](Event&) {
    if (auto f = weakFrames.lock()) f->setText(std::to_string(std::stoi(f->text()) + 1));
  });
  loop.setInterval(250, [this, weakTicks] {
    if (auto t = weakTicks.lock()) t->setText(std::to_string(++ticks_));
  }, root_->owner());
  loop.setTimeout(500, [weakFrames, weakStamp] {
    auto f = weakFrames.lock();
    auto s = weakStamp.lock();
    if (f && s) s->setText("frames at 500 ms: " + f->text());
  }, root_->owner());

  stage.addChild(root_);
  return {};
}

Result<Value> DemoHost::field(std::string_view name) {
  if (name == "doorOpens") return Value(doorOpens_);
  return fail("the demo has no field " + std::string(name));
}

Result<Value> DemoHost::flag(std::string_view name) {
  if (name == "ticks") return Value(ticks_);
  return fail("the demo has no flag " + std::string(name));
}

// The queue is handed over and left empty, so a queued sound is reported once.
std::vector<std::string> DemoHost::takeSounds() { return std::exchange(sounds_, {}); }

}  // namespace bc::app
