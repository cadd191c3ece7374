/*
 * Runs a test script against a target, one line at a time. runLine parses a line, finds its name
 * in the command table, checks the argument count and calls the handler; a failed status is
 * printed with the line number and counted, and the script goes on. Handlers that name an object
 * look it up afresh through resolve, and those that press or release on one first get a point from
 * tapPoint, which refuses what a player could not touch. The drag, wait and until handlers move
 * the target's time on through advance.
 */
#include "app/driver/driver.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>

#include "runtime/render/png_file.h"
#include "runtime/storage/record_file.h"

namespace bc::app {

namespace {

// The whole text must be one finite number: "1e3" gives 1000, while "5px", "inf" and an empty text
// give nothing. The plus sign is removed by hand because from_chars does not accept one, so "+5"
// reads as 5 and a lone "+" is still refused.
std::optional<double> parseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Script numbers have ranges: virtual time is stepped a frame at a time, so an unbounded time would
// run for ever, and a number beyond them has no meaning for a player's taps and drags.
constexpr double kMaxScriptMs = 3'600'000;    // one hour of virtual time per command
constexpr double kMaxScriptOffset = 100'000;  // pixels, far beyond any stage

// Zero and the limit itself are accepted; a negative number gets the same error as text that is no
// number.
Result<double> parseMs(const std::string& s) {
  auto v = parseNumber(s);
  if (!v || *v < 0) return fail("\"" + s + "\" is not a time in milliseconds");
  if (*v > kMaxScriptMs)
    return fail("\"" + s + "\" ms is longer than the longest time a command may take (" + numberToText(kMaxScriptMs) + " ms)");
  return *v;
}

// Text that is no number gets the command's usage line, a number beyond the limit gets the range
// instead. The sign is kept, since drags go both ways.
Result<double> parseOffset(const std::string& s, const char* usage) {
  auto v = parseNumber(s);
  if (!v) return fail(std::string("usage: ") + usage);
  if (std::fabs(*v) > kMaxScriptOffset)
    return fail("\"" + s + "\" is out of range (-" + numberToText(kMaxScriptOffset) + " to " + numberToText(kMaxScriptOffset) + ")");
  return *v;
}

std::string point(double x, double y) { return "(" + numberToText(x) + ", " + numberToText(y) + ")"; }

struct Match {
  DriverNodePtr node;
  std::vector<std::string> names;
  bool shown = false;  // the object and all its ancestors are visible
};

void collect(const PathPattern& p, const DriverNodePtr& node, std::vector<std::string>& names, bool shown,
             std::vector<Match>& out) {
  // names holds the chain from root down to this node while it is looked at, so the push and pop
  // around the recursion must stay paired. One hidden ancestor makes shown false for the whole
  // branch below it, yet the walk goes on: hidden objects are matches too.
  shown = shown && node->visibleFlag();
  if (p.matches(names)) out.push_back({node, names, shown});
  if (!p.mayMatchBelow(names)) return;
  for (const DriverNodePtr& child : node->children()) {
    names.push_back(child->name());
    collect(p, child, names, shown, out);
    names.pop_back();
  }
}

// The same walk, matching one name at a time: no handle is made for an object that does not match.
void collectStepwise(const PathPattern& p, PathPattern::Progress at, const DriverNode& node,
                     const std::function<DriverNodePtr()>& keep, std::vector<std::string>& names, bool shown,
                     std::vector<Match>& out) {
  // at is the progress after this node's own name has been matched, so the caller steps the
  // pattern before the call. keep makes the owning handle and is called on a match alone; the node
  // reference serves for the rest of the walk.
  shown = shown && node.visibleFlag();
  if (p.complete(at)) out.push_back({keep(), names, shown});
  if (!p.goesOn(at)) return;
  node.eachChild([&](const DriverNode& child, const std::function<DriverNodePtr()>& keepChild) {
    std::string name = child.name();
    PathPattern::Progress next = p.step(at, name);
    if (next == 0) return;  // nothing at or below this child can match
    names.push_back(std::move(name));
    collectStepwise(p, next, child, keepChild, names, shown, out);
    names.pop_back();
  });
}

// The object's path from `root`, or its chain of names when it is not below root.
std::string pathOf(const DriverNodePtr& root, DriverNodePtr node) {
  // Names are gathered from the object upwards, so they are joined in reverse: btnOpen, root
  // becomes the path from root to btnOpen. The climb stops at root, which is written as "root"
  // whatever its own name is.
  std::vector<std::string> names;
  while (node) {
    if (root && node->sameAs(*root)) {
      names.push_back("root");
      break;
    }
    names.push_back(node->name().empty() ? "(unnamed)" : node->name());
    node = node->parent();
  }
  return joinPath({names.rbegin(), names.rend()});
}

// Objects are compared through sameAs, not by handle. A null node gives false, but ancestor must
// be set. tapPoint calls this both ways round to see whether two objects lie on one branch.
bool isAncestorOrSelf(const DriverNodePtr& ancestor, DriverNodePtr node) {
  for (; node; node = node->parent())
    if (node->sameAs(*ancestor)) return true;
  return false;
}

// The name is passed in, not read from the node, so that the caller can show the top one as
// "root". Children are indented two spaces more than their parent.
void dumpTree(std::ostream& out, const DriverNodePtr& node, const std::string& name, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (name.empty() ? "(unnamed)" : name) << ' '
      << node->describe() << '\n';
  for (const DriverNodePtr& c : node->children()) dumpTree(out, c, c->name(), depth + 1);
}

// Save files are named, never pathed: a script cannot read outside the data folder.
bool plainFileName(const std::string& s) {
  return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos &&
         s.find('\\') == std::string::npos;
}

}  // namespace

// Texts that differ still match when both are numbers of the same value: "1.0" equals "1" and "+5"
// equals "5". There is no tolerance, so "0.33" does not equal "0.333", and other text must match
// letter for letter.
bool driverValuesEqual(std::string_view actual, std::string_view expected) {
  if (actual == expected) return true;
  auto a = parseNumber(actual), e = parseNumber(expected);
  return a && e && *a == *e;
}

// Text is printed bare; lists, records and bytes go through debugString instead of toText.
std::string driverValueText(const Value& v) {
  if (v.isText()) return std::string(v.asText());
  if (v.isList() || v.isRecord() || v.isBytes()) return v.debugString();
  return v.toText();
}

// A row holds the name, the least and the greatest number of arguments, the usage line and the
// handler. A greatest number of -1 means no upper limit, for commands whose last value may contain
// spaces. Handlers index their arguments without checking, so these counts are what keeps arg(0)
// and the like in range.
const std::vector<Driver::Command>& Driver::commands() {
  static const std::vector<Command> table = {
      {"tap", 1, 1, "tap PATH", &Driver::cmdTap},
      {"tapif", 1, 1, "tapif PATH", &Driver::cmdTapIf},
      {"press", 1, 1, "press PATH", &Driver::cmdPress},
      {"release", 1, 1, "release PATH", &Driver::cmdRelease},
      {"drag", 3, 4, "drag PATH DX DY [MS]", &Driver::cmdDrag},
      {"tapxy", 2, 2, "tapxy X Y", &Driver::cmdTapXY},
      {"key", 1, 1, "key back|menu|search|backspace", &Driver::cmdKey},
      {"type", 1, -1, "type TEXT", &Driver::cmdType},
      {"app", 1, 1, "app deactivate|activate|idle", &Driver::cmdApp},
      {"permission", 1, 1, "permission granted|denied", &Driver::cmdPermission},
      {"network", 1, 1, "network up|down", &Driver::cmdNetwork},
      {"wait", 1, 1, "wait MS", &Driver::cmdWait},
      {"sync", 0, 0, "sync", &Driver::cmdSync},
      {"until", 3, -1, "until PATH PROP VALUE [MS]", &Driver::cmdUntil},
      {"get", 2, 2, "get PATH PROP", &Driver::cmdGet},
      {"expect", 3, -1, "expect PATH PROP VALUE", &Driver::cmdExpect},
      {"dump", 0, 1, "dump [PATH]", &Driver::cmdDump},
      {"field", 1, 1, "field NAME", &Driver::cmdField},
      {"flag", 1, 1, "flag NAME", &Driver::cmdFlag},
      {"record", 2, 2, "record FILE KEY", &Driver::cmdRecord},
      {"sounds", 0, 0, "sounds", &Driver::cmdSounds},
      {"shot", 1, 1, "shot FILE.png", &Driver::cmdShot},
      {"quit", 0, 0, "quit", &Driver::cmdQuit},
  };
  return table;
}

Driver::Driver(DriverTarget& target, std::ostream& out, DriverOptions options)
    : target_(target), out_(out), options_(options) {}

// Flushed line by line, so a program reading through a pipe has the answer before the next script
// line is run.
void Driver::print(const std::string& line) { out_ << line << '\n' << std::flush; }

int Driver::run(std::istream& in) {
  std::string line;
  // Each line read is counted, also one that holds no command, so the number in an error is the
  // line's place in the script, starting at 1. The quit flag is tested before reading, so nothing
  // after quit is taken from the stream.
  int number = 0;
  while (!quit_ && std::getline(in, line)) runLine(line, ++number);
  return failures_ == 0 ? 0 : 1;
}

bool Driver::runLine(std::string_view text, int number) {
  auto line = parseScriptLine(text, number);
  if (!line) return true;
  // Stands unless a table row with this name replaces it.
  Status result = fail("unknown command \"" + line->name() + "\"");
  for (const Command& c : commands()) {
    if (line->name() != c.name) continue;
    auto n = static_cast<int>(line->argCount());
    if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs))
      result = fail(std::string("usage: ") + c.usage);
    else
      result = (this->*c.handler)(*line);
    break;
  }
  if (result.ok()) return true;
  ++failures_;
  print("error: " + std::to_string(number) + ": " + result.error());
  return false;
}

// Finds the one object a path means, with visible matches going first. One visible and two hidden
// matches give the visible one; a single hidden match is returned as well, so that get can read it
// and a tap can say it is hidden. Two visible matches, or two hidden with none visible, are an
// error that lists them.
Result<DriverNodePtr> Driver::resolve(std::string_view path) {
  auto pattern = PathPattern::parse(path);
  if (!pattern) return fail(pattern.error());
  DriverNodePtr root = target_.root();
  if (!root) return fail("no stage to look in yet");
  std::vector<Match> matches;
  std::vector<std::string> names{"root"};
  // Patterns that can be followed name by name take the walk that makes fewer handles; the others
  // need the whole chain of names compared at each node. Both start with "root" as the first name,
  // so the root's own name plays no part.
  if (pattern->stepwise()) {
    PathPattern::Progress at = pattern->step(pattern->start(), "root");
    if (at != 0) collectStepwise(*pattern, at, *root, [&root] { return root; }, names, true, matches);
  } else {
    collect(*pattern, root, names, true, matches);
  }
  if (matches.empty()) return fail("no object at " + std::string(path));
  // These point into matches, which must not grow from here on.
  std::vector<const Match*> shown;
  for (const Match& m : matches)
    if (m.shown) shown.push_back(&m);
  if (shown.size() == 1) return shown.front()->node;
  if (shown.empty() && matches.size() == 1) return matches.front().node;
  std::string list;
  std::size_t listed = 0;
  for (const Match& m : matches) {
    if (!shown.empty() && !m.shown) continue;
    // Ten paths are written out and the eleventh becomes the dots; the number in the message still
    // counts them all.
    if (listed++ == 10) {
      list += ", ...";
      break;
    }
    list += (list.empty() ? "" : ", ") + joinPath(m.names);
  }
  return fail(std::string(path) + " matches " + std::to_string(shown.empty() ? matches.size() : shown.size()) +
              (shown.empty() ? " hidden" : " visible") + " objects: " + list);
}

// Gives the stage point at which a tap on the object would land, or the reason why it cannot. The
// checks run from the object outwards: visible with its ancestors, takes the pointer, has
// something drawn, lies in view, and is not covered. The first that fails decides the message.
Result<std::pair<double, double>> Driver::tapPoint(const std::string& path) {
  auto found = resolve(path);
  if (!found) return fail(found.error());
  DriverNodePtr node = *found;
  DriverNodePtr root = target_.root();
  // Climbs from the object to root, so the error names the nearest hidden one: the object itself
  // or the ancestor that hides it. Whatever lies above root is not looked at.
  for (DriverNodePtr n = node; n; n = n->parent()) {
    if (!n->visibleFlag())
      return fail(path + " is hidden" + (n->sameAs(*node) ? "" : " (" + pathOf(root, n) + " is not visible)"));
    if (root && n->sameAs(*root)) break;
  }
  if (!node->takesPointer()) return fail(path + " does not take the pointer (mouseEnabled is off)");
  StageRect b = node->stageBounds();
  if (b.empty()) return fail(path + " has nothing drawn to tap");
  // A player taps what he sees: the part of the object inside the stage. One waiting wholly out
  // of view (a popup above the stage) cannot be tapped.
  const auto [stageWidth, stageHeight] = target_.stageSize();
  // The bounds are cut to the stage before the centre is taken. An object at x -40 with width 100
  // is seen from 0 to 60 and tapped at 30, not at its own centre of 10. One that merely touches
  // the edge leaves no width and counts as out of view.
  const double left = std::max(b.x, 0.0), top = std::max(b.y, 0.0);
  const double right = std::min(b.x + b.width, stageWidth), bottom = std::min(b.y + b.height, stageHeight);
  if (right <= left || bottom <= top) {
    return fail(path + " is out of view at " + point(b.x + b.width / 2, b.y + b.height / 2));
  }
  double x = (left + right) / 2, y = (top + bottom) / 2;
  DriverNodePtr hit = target_.hitTest(x, y);
  if (!hit) return fail("nothing takes the pointer at " + point(x, y) + ", the centre of " + path);
  // A hit on the object, on a part of it, or on an ancestor that keeps its children's taps
  // (mouseChildren off) reaches the object's own listeners.
  if (isAncestorOrSelf(node, hit) || isAncestorOrSelf(hit, node)) return std::make_pair(x, y);
  return fail(path + " is covered at " + point(x, y) + " by " + pathOf(root, hit));
}

Status Driver::cmdTap(const ScriptLine& l) {
  auto p = tapPoint(l.arg(0));
  if (!p) return fail(p.error());
  // Both phases use the point found before the press, so the release still goes there when the
  // press makes the object move or vanish.
  target_.pointer(PointerPhase::Press, p->first, p->second);
  target_.pointer(PointerPhase::Release, p->first, p->second);
  return {};
}

// A popup that comes at a moment the game decides (a mission done, a chest won) is answered when it
// shows: nothing shown at PATH (no object, hidden, or wholly out of view) is no tap and no error;
// a shown object is tapped as `tap` does, with its checks.
Status Driver::cmdTapIf(const ScriptLine& l) {
  auto found = resolve(l.arg(0));
  if (!found) return {};
  DriverNodePtr root = target_.root();
  for (DriverNodePtr n = *found; n; n = n->parent()) {
    if (!n->visibleFlag()) return {};
    if (root && n->sameAs(*root)) break;
  }
  const StageRect b = (*found)->stageBounds();
  const auto [stageWidth, stageHeight] = target_.stageSize();
  // Bounds that merely touch a stage edge are outside, as in tapPoint, so cmdTap below does not
  // report out of view for them. An object in view that is covered or takes no pointer is still an
  // error.
  if (b.empty() || b.x >= stageWidth || b.y >= stageHeight || b.x + b.width <= 0 || b.y + b.height <= 0) return {};
  return cmdTap(l);
}

Status Driver::cmdPress(const ScriptLine& l) {
  auto p = tapPoint(l.arg(0));
  if (!p) return fail(p.error());
  target_.pointer(PointerPhase::Press, p->first, p->second);
  return {};
}

// The release point comes from its own PATH as things stand now, so a press on one object can be
// let go over another. That object has to pass the same checks as for a tap.
Status Driver::cmdRelease(const ScriptLine& l) {
  auto p = tapPoint(l.arg(0));
  if (!p) return fail(p.error());
  target_.pointer(PointerPhase::Release, p->first, p->second);
  return {};
}

Status Driver::cmdDrag(const ScriptLine& l) {
  // The numbers are parsed before the press, so a wrong one does not leave the pointer held down.
  auto dx = parseOffset(l.arg(1), "drag PATH DX DY [MS]");
  if (!dx) return fail(dx.error());
  auto dy = parseOffset(l.arg(2), "drag PATH DX DY [MS]");
  if (!dy) return fail(dy.error());
  double ms = options_.dragDefaultMs;
  if (l.argCount() == 4) {
    auto m = parseMs(l.arg(3));
    if (!m) return fail(m.error());
    ms = *m;
  }
  auto p = tapPoint(l.arg(0));
  if (!p) return fail(p.error());
  auto [x, y] = *p;
  target_.pointer(PointerPhase::Press, x, y);
  // A target without a frame length is stepped at 30 frames a second.
  double frame = target_.frameMs() > 0 ? target_.frameMs() : 1000.0 / 30;
  // At least one step, and none longer than a frame: 100 ms with frames of 40 ms gives 3 steps of
  // 33.3 ms, and a DX of 90 moves to 30, 60 and 90. With 0 ms there is a single move straight to
  // the end. Time goes on before each move, and the release is at the last move's point.
  int steps = std::max(1, static_cast<int>(std::ceil(ms / frame)));
  for (int i = 1; i <= steps; ++i) {
    target_.advance(ms / steps);
    target_.pointer(PointerPhase::Move, x + *dx * i / steps, y + *dy * i / steps);
  }
  target_.pointer(PointerPhase::Release, x + *dx, y + *dy);
  return {};
}

Status Driver::cmdTapXY(const ScriptLine& l) {
  auto x = parseOffset(l.arg(0), "tapxy X Y");
  if (!x) return fail(x.error());
  auto y = parseOffset(l.arg(1), "tapxy X Y");
  if (!y) return fail(y.error());
  // The point is sent as given, with no object looked up and no check of what lies there.
  target_.pointer(PointerPhase::Press, *x, *y);
  target_.pointer(PointerPhase::Release, *x, *y);
  return {};
}

Status Driver::cmdKey(const ScriptLine& l) {
  const std::string& k = l.arg(0);
  if (k == "back") target_.key(DeviceKey::Back);
  else if (k == "menu") target_.key(DeviceKey::Menu);
  else if (k == "search") target_.key(DeviceKey::Search);
  else if (k == "backspace") {
    // Backspace edits text, so it goes the way of typed characters and needs a focused field,
    // unlike the device keys above.
    if (!target_.type("\b")) return fail("no input field has the focus (tap one first)");
  } else return fail("usage: key back|menu|search|backspace");
  return {};
}

Status Driver::cmdType(const ScriptLine& l) {
  if (!target_.type(l.restFrom(0))) return fail("no input field has the focus (tap one first)");
  return {};
}

Status Driver::cmdApp(const ScriptLine& l) {
  const std::string& e = l.arg(0);
  if (e == "deactivate") target_.app(AppEvent::Deactivate);
  else if (e == "activate") target_.app(AppEvent::Activate);
  else if (e == "idle") target_.app(AppEvent::Idle);
  else return fail("usage: app deactivate|activate|idle");
  return {};
}

Status Driver::cmdPermission(const ScriptLine& l) {
  const std::string& a = l.arg(0);
  if (a != "granted" && a != "denied") return fail("usage: permission granted|denied");
  // The target may refuse this, and its status becomes the command's result.
  return target_.permission(a == "granted");
}

Status Driver::cmdNetwork(const ScriptLine& l) {
  const std::string& a = l.arg(0);
  if (a != "up" && a != "down") return fail("usage: network up|down");
  target_.network(a == "up");
  return {};
}

Status Driver::cmdWait(const ScriptLine& l) {
  auto ms = parseMs(l.arg(0));
  if (!ms) return fail(ms.error());
  target_.advance(*ms);
  return {};
}

Status Driver::cmdSync(const ScriptLine&) {
  // The limit is kept in milliseconds and reported in seconds: 5000 is shown as 5 s.
  if (!target_.sync(options_.syncTimeoutMs))
    return fail("background work still running after " + numberToText(options_.syncTimeoutMs / 1000) + " s");
  return {};
}

Status Driver::cmdUntil(const ScriptLine& l) {
  // A last word that is a whole number is the time limit when a value stands before it.
  double limit = options_.untilDefaultMs;
  std::string value = l.restFrom(2);
  if (l.argCount() >= 4) {
    const std::string& last = l.arg(l.argCount() - 1);
    // Digits alone make a limit, so a last word such as "1.5" or "-3" stays part of the value. For
    // "100 500" the limit is 500 and the value, once the space is trimmed, is "100". A value that
    // itself ends in a whole number needs a limit after it: "Level 2" would wait 2 ms for "Level".
    if (last.find_first_not_of("0123456789") == std::string::npos) {
      auto ms = parseMs(last);
      if (!ms) return fail(ms.error());
      limit = *ms;
      value = value.substr(0, value.size() - last.size());
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
    }
  }
  double frame = target_.frameMs() > 0 ? target_.frameMs() : 1000.0 / 30;
  double waited = 0;
  std::string last = "no value";
  while (true) {
    // The check comes before time moves, so a value already right costs no time and a limit of 0
    // means one check. The path is resolved anew on each round, because the object may appear, or
    // be replaced, while waiting.
    auto node = resolve(l.arg(0));
    if (node) {
      auto v = (*node)->prop(l.arg(1));
      // A missing object may still come, but a property that cannot be read ends the wait at once.
      if (!v) return fail(v.error());
      if (driverValuesEqual(*v, value)) return {};
      last = *v;
    } else {
      last = node.error();
    }
    if (waited >= limit) break;
    // The last step is cut to what is left: a limit of 100 with frames of 40 checks at 0, 40, 80
    // and 100.
    double step = std::min(frame, limit - waited);
    target_.advance(step);
    waited += step;
  }
  return fail(l.arg(0) + " " + l.arg(1) + " is still " + last + " after " + numberToText(limit) + " ms, waiting for " +
              value);
}

Status Driver::cmdGet(const ScriptLine& l) {
  auto node = resolve(l.arg(0));
  if (!node) return fail(node.error());
  auto v = (*node)->prop(l.arg(1));
  if (!v) return fail(v.error());
  print(*v);
  return {};
}

Status Driver::cmdExpect(const ScriptLine& l) {
  auto node = resolve(l.arg(0));
  if (!node) return fail(node.error());
  auto v = (*node)->prop(l.arg(1));
  if (!v) return fail(v.error());
  // The value is the rest of the line, so it may contain spaces. It is compared once, with no
  // waiting; until is the command that waits.
  std::string expected = l.restFrom(2);
  if (!driverValuesEqual(*v, expected))
    return fail(l.arg(0) + " " + l.arg(1) + " is " + *v + ", expected " + expected);
  return {};
}

Status Driver::cmdDump(const ScriptLine& l) {
  std::string path = l.argCount() ? l.arg(0) : "root";
  auto node = resolve(path);
  if (!node) return fail(node.error());
  std::ostringstream s;
  // Shown under the name that paths use for it, not the one the object carries.
  std::string name = path == "root" ? "root" : (*node)->name();
  dumpTree(s, *node, name, 0);
  out_ << s.str() << std::flush;
  return {};
}

Status Driver::cmdField(const ScriptLine& l) {
  auto v = target_.field(l.arg(0));
  if (!v) return fail(v.error());
  print(driverValueText(*v));
  return {};
}

Status Driver::cmdFlag(const ScriptLine& l) {
  auto v = target_.flag(l.arg(0));
  if (!v) return fail(v.error());
  print(driverValueText(*v));
  return {};
}

Status Driver::cmdRecord(const ScriptLine& l) {
  const std::string& file = l.arg(0);
  if (!plainFileName(file)) return fail("record: \"" + file + "\" is not a save file name");
  // The save files live in the shared save folder or, without the storage permission, in the
  // application storage folder of the data folder; a file at the top of the data folder counts too.
  const std::filesystem::path data = target_.dataFolder();
  storage::RecordRead read;
  for (const std::filesystem::path& path : {data / file, data / "SavedGame" / file, data / "Local Store" / file}) {
    read = storage::readRecordFile(path);
    // The first place holding the file or its backup ends the search, even if neither can be read,
    // so a damaged save is reported and not passed over for one in a later folder.
    if (read.main != storage::FileState::Missing || read.backup != storage::FileState::Missing) break;
  }
  if (!read.ok()) {
    if (read.main == storage::FileState::Missing && read.backup == storage::FileState::Missing)
      return fail("no save file " + file);
    return fail("save file " + file + " is unreadable: " + read.problem);
  }
  Value record(read.record);
  const std::string& key = l.arg(1);
  // Tested before get, so that a key that is absent is an error and not printed as a value.
  if (!read.record->has(key)) return fail("save file " + file + " has no key " + key);
  print(driverValueText(record.get(key)));
  return {};
}

Status Driver::cmdSounds(const ScriptLine&) {
  std::string line;
  for (const std::string& s : target_.takeSounds()) line += (line.empty() ? "" : ", ") + s;
  // A line is printed even with no sounds, so a reader can count on one answer.
  print(line.empty() ? "(none)" : line);
  return {};
}

Status Driver::cmdShot(const ScriptLine& l) {
  return render::writePng(l.arg(0), target_.renderFrame(), png_);
}

Status Driver::cmdQuit(const ScriptLine&) {
  // run sees this before it reads the next line; its result still tells whether an earlier line
  // failed.
  quit_ = true;
  return {};
}

}  // namespace bc::app
