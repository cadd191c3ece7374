/*
 * Turns the "symbols" object of a package into linked and validated symbol definitions. The main
 * `parse` hands each entry to a SymbolReader, which fills one SymbolDef and draws on a look budget
 * that all symbols of the library share. Once every symbol is in the map, `parse` points child
 * placements at their definitions, refuses duplicate exports and loops, and bounds the objects one
 * instance builds. These passes depend on their order: linking needs the full map, and the
 * counting needs a graph without loops. The first failure ends the parse with a message, and the
 * half-built library is dropped.
 */
#include "runtime/package/symbol_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/package/class_registry.h"

namespace bc {
namespace {


// Also bounds the per-frame vectors `stopFrames` and `frameLooks`, which get one entry for each
// frame of the symbol.
constexpr int kMaxFrames = 100000;  // far beyond any timeline; guards against absurd files
constexpr int kMaxNesting = 64;     // symbols inside symbols
constexpr long long kMaxInstanceObjects = 100000;  // objects one instance of a symbol may build
constexpr long long kMaxLibraryFrames = 1000000;  // all symbols together: bounds what a small file can make us allocate

// The look items a library may declare, and the items its frames' looks may hold in all (a look is
// a list of shared items: about 16 bytes per entry). Together with the frame limits they bound what
// a small file can make us allocate, however its spans are laid out.
constexpr long long kMaxLibraryLookItems = 100000;
constexpr long long kMaxLibraryLookEntries = 1000000;

// What the library may still use. `parse` makes one and each reader subtracts from it by
// reference, so many small symbols are counted together: after a symbol with 60000 look items,
// 40000 are left for the others.
struct LookBudget {
  long long items = kMaxLibraryLookItems;
  long long entries = kMaxLibraryLookEntries;
};

// One look item as read: its frame span and the shape or caption, shared by every frame showing it.
struct LookItem {
  // Frames count from 1 and both ends are included: 3 to 5 is three frames.
  int first = 1, last = 1;
  // Exactly one of the three.
  std::shared_ptr<const Shape> shape;
  std::shared_ptr<const Picture> picture;
  // `lookOf` tests `shape`, then `picture`, and takes whatever is left for a caption, so an item
  // with none of them set would put a null caption into a look.
  std::shared_ptr<const Caption> caption;
};

// Reads one symbol; every failure is a message that the caller prefixes with package and symbol.
class SymbolReader {
 public:
  // Keeps references to `def` and `budget`, so both must outlive the reader. After a failure `def`
  // is partly filled and not fit for use; `parse` gives up on the whole library then.
  SymbolReader(JsonView j, SymbolDef& def, LookBudget& budget) : j_(j), def_(def), budget_(budget) {}

  // "frames" has to be read before the labels, stops, look and children, because each of those
  // checks its frame numbers against `def_.frames`.
  Status read() {
    if (!j_.isObject()) return fail("the definition is not an object");
    if (auto s = readText("class", def_.className); !s) return s;
    if (auto s = readText("export", def_.exportName); !s) return s;
    if (const JsonView f = j_.find("frames"); f.exists()) {
      if (!f.isInteger() || f.integer() < 1 || f.integer() > kMaxFrames)
        return fail("\"frames\" must be a whole number from 1 to " + std::to_string(kMaxFrames));
      // The range check above ran on the wide integer, so the value fits an int here.
      def_.frames = static_cast<int>(f.integer());
    }
    if (auto s = readLabels(); !s) return s;
    if (auto s = readStops(); !s) return s;
    if (auto s = readLook(); !s) return s;
    return readChildren();
  }

 private:
  // For the symbol's own fields. An absent key leaves `out` as it was, so the default in the
  // definition stands; a value of the wrong type is an error and is not ignored.
  Status readText(std::string_view key, std::string& out) {
    const JsonView v = j_.find(key);
    if (!v.exists()) return {};
    if (!v.isText()) return fail("\"" + std::string(key) + "\" must be text");
    out = v.text();
    return {};
  }

  Status readLabels() {
    const JsonView l = j_.find("labels");
    if (!l.exists()) return {};
    if (!l.isObject()) return fail("\"labels\" must be an object of label -> frame");
    // Holds the frames that already carry a label: a frame has at most one, so a frame number
    // leads back to a single label.
    std::set<int> framesUsed;
    for (std::size_t i = 0; i < l.size(); ++i) {
      const std::string label(l.key(i));
      if (label.empty()) return fail("a label has no name");
      int f = 0;
      if (!frameNumber(l.value(i), f)) return fail("label '" + label + "' is on no frame of 1.." + std::to_string(def_.frames));
      if (!framesUsed.insert(f).second) return fail("two labels on frame " + std::to_string(f));
      def_.labels.push_back({label, f});
    }
    // The entries come in the order of the object's keys. Afterwards they ascend by frame, and as
    // no two share a frame the order is unambiguous.
    std::sort(def_.labels.begin(), def_.labels.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return {};
  }

  Status readStops() {
    // Done before the early return, so `stopFrames` has an entry for each frame even when the
    // symbol has no "stops".
    def_.stopFrames.assign(static_cast<std::size_t>(def_.frames), false);
    const JsonView s = j_.find("stops");
    if (!s.exists()) return {};
    if (!s.isList()) return fail("\"stops\" must be a list of frame numbers");
    for (std::size_t i = 0; i < s.size(); ++i) {
      int f = 0;
      if (!frameNumber(s[i], f)) return fail("\"stops\" names a frame outside 1.." + std::to_string(def_.frames));
      // Frame 1 is at index 0. A frame listed twice just sets the same flag again.
      def_.stopFrames[static_cast<std::size_t>(f - 1)] = true;
    }
    return {};
  }

  // The variant for items inside a symbol: `what` names the look item or child at the start of the
  // message.
  static Status readText(JsonView o, std::string_view key, std::string& out, const std::string& what) {
    const JsonView v = o.find(key);
    if (!v.exists()) return {};
    if (!v.isText()) return fail(what + ": \"" + std::string(key) + "\" must be text");
    out = v.text();
    return {};
  }

  static Status readFlag(JsonView o, std::string_view key, bool& out, const std::string& what) {
    const JsonView v = o.find(key);
    if (!v.exists()) return {};
    if (!v.isBoolean()) return fail(what + ": \"" + std::string(key) + "\" must be true or false");
    out = v.boolean();
    return {};
  }

  // Compares in 64 bits before narrowing: 4294967297 is refused here, where a cast to a 32-bit int
  // first would turn it into frame 1. `out` is written only on success.
  bool frameNumber(JsonView v, int& out) const {
    if (!v.isInteger()) return false;
    const std::int64_t f = v.integer();
    if (f < 1 || f > def_.frames) return false;
    out = static_cast<int>(f);
    return true;
  }

  // "frames": n or [first, last]; absent means every frame.
  Status readSpan(JsonView item, int& first, int& last, const std::string& what) const {
    // With 10 frames, no "frames" gives 1 to 10, 3 gives 3 to 3, [2, 4] gives 2 to 4, and [4, 2]
    // is refused because it runs backwards. The outputs may have changed when this fails, so
    // callers stop at the error.
    first = 1;
    last = def_.frames;
    const JsonView f = item.find("frames");
    if (!f.exists()) return {};
    if (f.isInteger()) {
      if (!frameNumber(f, first)) return fail(what + ": bad frame span (frame " + f.dump() + " of 1.." + std::to_string(def_.frames) + ")");
      last = first;
      return {};
    }
    if (!f.isList() || f.size() != 2 || !frameNumber(f[0], first) || !frameNumber(f[1], last) || first > last)
      return fail(what + ": bad frame span " + f.dump() + " (frames are 1.." + std::to_string(def_.frames) + ")");
    return {};
  }

  // An absent key counts as success and keeps the default in `out`, which is why callers can
  // follow it with a range check on the same variable. Infinite and NaN values are refused, but
  // only after they were stored.
  static bool number(JsonView o, std::string_view key, double& out) {
    const JsonView v = o.find(key);
    if (!v.exists()) return true;
    if (!v.isNumber()) return false;
    out = v.number();
    return std::isfinite(out);
  }

  // Accepts a whole number from 0 to 0xFFFFFF or the text "#RRGGBB" with digits of either case.
  // Short forms such as "#FFF" fail on the length check.
  static bool colour(JsonView v, std::uint32_t& out) {
    if (v.isInteger()) {
      const std::int64_t c = v.integer();
      if (c < 0 || c > 0xFFFFFF) return false;
      out = static_cast<std::uint32_t>(c);
      return true;
    }
    if (!v.isText()) return false;
    const std::string_view s = v.text();
    if (s.size() != 7 || s[0] != '#') return false;
    std::uint32_t c = 0;
    for (std::size_t i = 1; i < 7; ++i) {
      char ch = s[i];
      int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
      if (d < 0) return false;
      // Each digit shifts the earlier ones up by four bits. "#FF8000" runs through 15, 255, 4088,
      // 65408 and 1046528 to 16744448, which is 0xFF8000.
      c = c * 16 + static_cast<std::uint32_t>(d);
    }
    out = c;
    return true;
  }

  // The numbers are x, y, width and height. A negative position or a size of zero is accepted, a
  // negative size is not. `out` changes only when all four are good.
  static bool box(JsonView v, Rect& out) {
    if (!v.isList() || v.size() != 4) return false;
    double n[4];
    for (std::size_t i = 0; i < 4; ++i) {
      if (!v[i].isNumber()) return false;
      n[i] = v[i].number();
      if (!std::isfinite(n[i])) return false;
    }
    if (n[2] < 0 || n[3] < 0) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
  }

  // Requires at least one point; the polygon branch of `readShape` asks for three by itself. On
  // failure `out` may hold the points read so far.
  static bool points(JsonView v, std::vector<Point>& out) {
    if (!v.isList() || v.empty()) return false;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
      const JsonView p = v[i];
      if (!p.isList() || p.size() != 2 || !p[0].isNumber() || !p[1].isNumber()) return false;
      Point q{p[0].number(), p[1].number()};
      if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
      out.push_back(q);
    }
    return true;
  }

  static Status readFormat(JsonView o, TextFormat& f, const std::string& what) {
    // The size is tested even when the key is absent, so the default in TextFormat has to be
    // positive for an item without "size" to pass.
    if (!number(o, "size", f.size) || f.size <= 0) return fail(what + ": \"size\" must be a positive number");
    if (const JsonView c = o.find("color"); c.exists() && !colour(c, f.color)) return fail(what + ": \"color\" must be \"#RRGGBB\"");
    if (auto s = readText(o, "font", f.font, what); !s) return s;
    if (auto s = readFlag(o, "bold", f.bold, what); !s) return s;
    if (const JsonView align = o.find("align"); align.exists()) {
      const std::string_view a = align.text();
      if (a == "left") f.align = TextAlign::Left;
      else if (a == "center") f.align = TextAlign::Center;
      else if (a == "right") f.align = TextAlign::Right;
      else return fail(what + ": \"align\" must be \"left\", \"center\" or \"right\"");
    }
    return {};
  }

  Status readLook() {
    std::vector<LookItem> items;
    if (const JsonView l = j_.find("look"); l.exists()) {
      if (!l.isList()) return fail("\"look\" must be a list of shapes and captions");
      // Compared with the list's length before anything is reserved, so a list that is too long is
      // refused without memory being taken for its items.
      if (static_cast<long long>(l.size()) > budget_.items)
        return fail("the library has more than " + std::to_string(kMaxLibraryLookItems) + " look items in all");
      budget_.items -= static_cast<long long>(l.size());
      items.reserve(l.size());
      for (std::size_t i = 0; i < l.size(); ++i) {
        const JsonView it = l[i];
        std::string what = "look item " + std::to_string(i + 1);
        if (!it.isObject()) return fail(what + " is not an object");
        LookItem item;
        if (auto s = readSpan(it, item.first, item.last, what); !s) return s;
        // The kinds are tried in a fixed order: caption, picture, then the shapes. An item with
        // both "caption" and "rect" becomes a caption and its "rect" is not looked at.
        if (const JsonView caption = it.find("caption"); caption.exists()) {
          Caption c;
          if (!caption.isText()) return fail(what + ": \"caption\" must be text");
          c.text = caption.text();
          if (!box(it.find("box"), c.box)) return fail(what + ": \"box\" must be [x, y, width, height]");
          if (auto s = readFormat(it, c.format, what); !s) return s;
          // Made once as a shared constant object; the looks of the frames then hold pointers to
          // it, however many frames show it.
          item.caption = std::make_shared<const Caption>(std::move(c));
          items.push_back(std::move(item));
          continue;
        }
        if (const JsonView picture = it.find("picture"); picture.exists()) {
          Picture p;
          if (!picture.isText() || picture.text().empty()) return fail(what + ": \"picture\" must be a glyph");
          p.glyph = picture.text();
          if (!box(it.find("box"), p.box)) return fail(what + ": \"box\" must be [x, y, width, height]");
          if (!number(it, "alpha", p.alpha) || p.alpha < 0 || p.alpha > 1) return fail(what + ": \"alpha\" must be 0 to 1");
          if (auto s = readText(it, "fallback", p.fallback, what); !s) return s;
          item.picture = std::make_shared<const Picture>(std::move(p));
          items.push_back(std::move(item));
          continue;
        }
        Shape s;
        if (auto st = readShape(it, s, what); !st) return st;
        item.shape = std::make_shared<const Shape>(std::move(s));
        items.push_back(std::move(item));
      }
    }
    // Runs for a symbol without "look" as well, so its frames get an empty look instead of null
    // pointers.
    return buildFrameLooks(items);
  }

  // The first key present in the order rect, ellipse, line, polygon decides the kind; fill, stroke
  // and the alphas are then read alike for all four.
  Status readShape(JsonView it, Shape& s, const std::string& what) const {
    if (const JsonView rect = it.find("rect"); rect.exists()) {
      s.kind = ShapeKind::Rect;
      Rect r;
      if (!box(rect, r)) return fail(what + ": \"rect\" must be [x, y, width, height]");
      s.x = r.x, s.y = r.y, s.width = r.width, s.height = r.height;
    } else if (const JsonView ellipse = it.find("ellipse"); ellipse.exists()) {
      s.kind = ShapeKind::Ellipse;
      Rect r;
      if (!box(ellipse, r)) return fail(what + ": \"ellipse\" must be [x, y, width, height]");
      s.x = r.x, s.y = r.y, s.width = r.width, s.height = r.height;
    } else if (const JsonView line = it.find("line"); line.exists()) {
      s.kind = ShapeKind::Line;
      if (!points(line, s.points)) return fail(what + ": \"line\" must be a list of [x, y] points");
    } else if (const JsonView polygon = it.find("polygon"); polygon.exists()) {
      s.kind = ShapeKind::Polygon;
      if (!points(polygon, s.points) || s.points.size() < 3) return fail(what + ": \"polygon\" must be a list of 3 or more [x, y] points");
    } else {
      return fail(what + " is neither rect, ellipse, line, polygon, picture nor caption");
    }
    if (const JsonView fill = it.find("fill"); fill.exists()) {
      std::uint32_t c = 0;
      if (!colour(fill, c)) return fail(what + ": \"fill\" must be \"#RRGGBB\"");
      s.fill = c;
    }
    if (const JsonView stroke = it.find("stroke"); stroke.exists()) {
      std::uint32_t c = 0;
      if (!colour(stroke, c)) return fail(what + ": \"stroke\" must be \"#RRGGBB\"");
      s.stroke = c;
    }
    if (!number(it, "strokeWidth", s.strokeWidth) || s.strokeWidth < 0) return fail(what + ": bad \"strokeWidth\"");
    if (!number(it, "fillAlpha", s.fillAlpha) || !number(it, "strokeAlpha", s.strokeAlpha)) return fail(what + ": bad alpha");
    // A line that names no stroke gets a black one. The other kinds keep an absent stroke absent.
    if (s.kind == ShapeKind::Line && !s.stroke) s.stroke = 0x000000;
    return {};
  }

  // One look per run of frames that show the same items; every look holds the shared items, never
  // copies. The look changes only where an item's span starts or ends, so the runs are found from
  // those frames alone, and the items the looks hold in all are counted against the library's
  // budget before any look is made.
  Status buildFrameLooks(const std::vector<LookItem>& items) {
    // On success each entry has been replaced by a look. An empty item list takes the short way
    // below, since `all_of` holds for no items, and all frames share one empty look.
    def_.frameLooks.assign(static_cast<std::size_t>(def_.frames), nullptr);
    // Most symbols show every item on every frame: one look, in the items' order.
    if (std::all_of(items.begin(), items.end(), [&](const LookItem& i) { return i.first == 1 && i.last == def_.frames; })) {
      const auto shown = static_cast<long long>(items.size());
      if (shown > budget_.entries) return lookBudgetExceeded();
      budget_.entries -= shown;
      std::shared_ptr<const Look> look = lookOf(items, [&](auto take) {
        for (std::size_t i = 0; i < items.size(); ++i) take(i);
      });
      std::fill(def_.frameLooks.begin(), def_.frameLooks.end(), look);
      return {};
    }
    // The first frame of each run. Frame 1 is there from the start so that frames before the first
    // item get a run too. With 10 frames and the items A 1 to 10, B 3 to 5 and C 5 to 10, the
    // starts become 1, 3, 5, 6: the runs are 1-2, 3-4, 5 and 6-10.
    std::vector<int> starts{1};
    for (const LookItem& item : items) {
      starts.push_back(item.first);
      if (item.last < def_.frames) starts.push_back(item.last + 1);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // Gives the index of the run that begins at `frame`. It is called only with frames that were
    // put into `starts`, so `lower_bound` lands on an exact match.
    auto runOf = [&](int frame) {
      return static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), frame) - starts.begin());
    };
    // Items per run, by a difference list over the runs.
    std::vector<long long> delta(starts.size() + 1, 0);
    // Adds one where an item appears and takes one off in the run after it ends; items lasting to
    // the final frame use the extra slot at the end, which the sum below never reaches. For A, B
    // and C above the slots are 1, 1, 1, -1, -2.
    for (const LookItem& item : items) {
      ++delta[runOf(item.first)];
      --delta[item.last < def_.frames ? runOf(item.last + 1) : starts.size()];
    }
    // `shown` is the number of items in the current run and `total` the entries of all looks so
    // far. In the example the runs show 1, 2, 3 and 2 items, so 8 entries are charged. The check
    // inside the loop stops at the first run that goes over.
    long long shown = 0, total = 0;
    for (std::size_t r = 0; r < starts.size(); ++r) {
      shown += delta[r];
      total += shown;
      if (total > budget_.entries) return lookBudgetExceeded();
    }
    budget_.entries -= total;
    // Sweep the runs in frame order, keeping the items on screen in their drawing order.
    std::vector<std::vector<std::size_t>> beginAt(starts.size()), endAt(starts.size() + 1);
    // Stores for each run the positions of the items that begin or end there, with the same extra
    // slot for items that last to the final frame.
    for (std::size_t i = 0; i < items.size(); ++i) {
      beginAt[runOf(items[i].first)].push_back(i);
      endAt[items[i].last < def_.frames ? runOf(items[i].last + 1) : starts.size()].push_back(i);
    }
    // Being ordered by position in the item list, the set yields the drawing order no matter when
    // an item came on screen: an item that appears late but is listed early is still handed out
    // first.
    std::set<std::size_t> onScreen;
    for (std::size_t r = 0; r < starts.size(); ++r) {
      for (std::size_t i : endAt[r]) onScreen.erase(i);
      for (std::size_t i : beginAt[r]) onScreen.insert(i);
      std::shared_ptr<const Look> shared = lookOf(items, [&](auto take) {
        for (std::size_t i : onScreen) take(i);
      });
      // One past the run's last frame. The last run has no successor and reaches through
      // `def_.frames`; in the example it fills frames 6 to 10 with one shared look.
      const int end = r + 1 < starts.size() ? starts[r + 1] : def_.frames + 1;
      for (int f = starts[r]; f < end; ++f) def_.frameLooks[static_cast<std::size_t>(f - 1)] = shared;
    }
    return {};
  }

  static Status lookBudgetExceeded() {
    return fail("the frames' looks show more than " + std::to_string(kMaxLibraryLookEntries) +
                " look items in all (frames showing different items each need a look of their own)");
  }

  // One look of the items `eachShown` names (positions in drawing order, handed to the function
  // it is given); each kind's list made at its size.
  template <typename EachShown>
  static std::shared_ptr<const Look> lookOf(const std::vector<LookItem>& items, EachShown eachShown) {
    auto look = std::make_shared<Look>();
    std::size_t shapes = 0, pictures = 0, captions = 0;
    // `eachShown` is called twice, once to count and once to fill, so it must name the same items
    // both times. Order is kept within a kind only, as shapes, pictures and captions go to
    // separate lists.
    eachShown([&](std::size_t i) {
      if (items[i].shape) ++shapes;
      else if (items[i].picture) ++pictures;
      else ++captions;
    });
    look->shapes.reserve(shapes);
    look->pictures.reserve(pictures);
    look->captions.reserve(captions);
    eachShown([&](std::size_t i) {
      if (items[i].shape) look->shapes.push_back(items[i].shape);
      else if (items[i].picture) look->pictures.push_back(items[i].picture);
      else look->captions.push_back(items[i].caption);
    });
    return look;
  }

  Status readChildren() {
    const JsonView c = j_.find("children");
    if (!c.exists()) return {};
    if (!c.isList()) return fail("\"children\" must be a list");
    def_.children.reserve(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
      const JsonView it = c[i];
      std::string what = "child " + std::to_string(i + 1);
      if (!it.isObject()) return fail(what + " is not an object");
      ChildPlacement p;
      if (const JsonView name = it.find("name"); name.exists()) {
        if (!name.isText()) return fail(what + ": \"name\" must be text");
        p.name = name.text();
        // From here on the messages about this child carry its name as well as its number.
        what += " '" + p.name + "'";
      }
      // A child is either a placed symbol or a text field, and "symbol" wins when both are given.
      // `parse` later tells them apart by whether `p.text` is set.
      if (const JsonView symbol = it.find("symbol"); symbol.exists()) {
        if (!symbol.isText() || symbol.text().empty()) return fail(what + ": \"symbol\" must be a symbol name");
        p.symbol = symbol.text();
      } else if (const JsonView t = it.find("text"); t.exists()) {
        if (!t.isObject()) return fail(what + ": \"text\" must be an object");
        TextFieldDef d;
        // A text field may leave out its box and then gets one 100 wide and 20 high at the origin.
        // A box that is given must be valid.
        if (const JsonView b = t.find("box"); !b.exists()) d.box = {0, 0, 100, 20};
        else if (!box(b, d.box)) return fail(what + ": \"box\" must be [x, y, width, height]");
        if (auto s = readFormat(t, d.format, what); !s) return s;
        if (auto s = readText(t, "text", d.text, what); !s) return s;
        if (auto s = readFlag(t, "input", d.input, what); !s) return s;
        if (const JsonView maxChars = t.find("maxChars"); maxChars.exists()) {
          if (!maxChars.isInteger() || maxChars.integer() < 0 || maxChars.integer() > 1000000)
            return fail(what + ": \"maxChars\" must be a whole number from 0");
          d.maxChars = static_cast<int>(maxChars.integer());
        }
        p.text = std::move(d);
      } else {
        return fail(what + " has neither \"symbol\" nor \"text\"");
      }
      if (!number(it, "x", p.x) || !number(it, "y", p.y) || !number(it, "scaleX", p.scaleX) || !number(it, "scaleY", p.scaleY) ||
          !number(it, "rotation", p.rotation) || !number(it, "alpha", p.alpha))
        return fail(what + ": x, y, scaleX, scaleY, rotation and alpha must be numbers");
      if (auto s = readFlag(it, "visible", p.visible, what); !s) return s;
      if (auto s = readFlag(it, "mouseEnabled", p.mouseEnabled, what); !s) return s;
      if (auto s = readSpan(it, p.firstFrame, p.lastFrame, what); !s) return s;
      // Two spans overlap when each begins no later than the other ends. A name on frames 1 to 5
      // and again on 5 to 9 is refused, and the larger first frame, 5, is the first one they
      // share; 1 to 4 and 5 to 9 may use the same name. Children without a name are not compared.
      for (const auto& other : def_.children) {
        if (!p.name.empty() && other.name == p.name && other.firstFrame <= p.lastFrame && p.firstFrame <= other.lastFrame)
          return fail("two children named '" + p.name + "' on frame " + std::to_string(std::max(p.firstFrame, other.firstFrame)));
      }
      def_.children.push_back(std::move(p));
    }
    return {};
  }

  const JsonView j_;
  SymbolDef& def_;
  LookBudget& budget_;
};

}  // namespace

Result<std::shared_ptr<SymbolLibrary>> SymbolLibrary::parse(std::string_view packageName, const nlohmann::ordered_json& symbols,
                                                            const ClassRegistry& classes) {
  // The document is a local that lives until the other `parse` has returned, so the view of its
  // root is valid for the whole read.
  const JsonDocument doc = JsonDocument::fromJson(symbols);
  return parse(packageName, doc.root(), classes);
}

Result<std::shared_ptr<SymbolLibrary>> SymbolLibrary::parse(std::string_view packageName, JsonView symbols,
                                                            const ClassRegistry& classes) {
  std::string pkg(packageName);
  // Must be made through a shared pointer, because `find` calls `shared_from_this`.
  auto lib = std::make_shared<SymbolLibrary>();
  lib->package_ = pkg;
  if (!symbols.isObject()) return fail("package '" + pkg + "': \"symbols\" must be an object of symbol name -> definition");
  auto where = [&](const std::string& sym) { return "package '" + pkg + "', symbol '" + sym + "': "; };

  long long allFrames = 0;
  // Declared outside the loop so that the limits apply to the library and not to each symbol.
  LookBudget budget;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const std::string_view name = symbols.key(i);
    const JsonView body = symbols.value(i);
    if (name.empty()) return fail("package '" + pkg + "': a symbol has no name");
    if (const JsonView frames = body.find("frames"); frames.isInteger()) {
      // Runs before the reader sizes its per-frame vectors. Clamping keeps a wild number from
      // overflowing or lowering the sum: -5 counts as 1 and a trillion as 100000, and the reader
      // then reports the bad value itself. Ten symbols of 100000 frames just reach the limit and
      // pass.
      allFrames += std::max<long long>(1, std::min<long long>(frames.integer(), kMaxFrames));
      if (allFrames > kMaxLibraryFrames)
        return fail("package '" + pkg + "', symbol '" + std::string(name) + "': the library has more than " + std::to_string(kMaxLibraryFrames) + " frames in all");
    }
    SymbolDef def;
    def.name = name;
    def.package = pkg;
    if (auto s = SymbolReader(body, def, budget).read(); !s) return fail(where(def.name) + s.error());
    if (!def.className.empty()) {
      // Existence is checked before kind, so a misspelled class and a class of the wrong kind get
      // different messages. The factory is fetched only once both hold.
      if (!classes.has(def.className)) return fail(where(def.name) + "unknown class '" + def.className + "'");
      if (!classes.isClip(def.className)) return fail(where(def.name) + "class '" + def.className + "' is not a clip class");
      def.factory = classes.clipFactory(def.className);
    }
    // The map's key is copied from `def.name` before the definition is moved into the node.
    // `emplace` keeps an entry that is already there, so with equal names the first would stay.
    lib->symbols_.emplace(def.name, std::move(def));
  }

  // Resolve child symbols, and refuse duplicate exports.
  std::set<std::string, std::less<>> exports;
  // A separate pass, because a child may name a symbol that comes later in the document.
  for (auto& [name, def] : lib->symbols_) {
    if (!def.exportName.empty() && !exports.insert(def.exportName).second)
      return fail(where(name) + "class '" + def.exportName + "' is exported by two symbols");
    for (auto& p : def.children) {
      // Text fields have no definition to link; their `def` stays null, and the passes below test
      // for that.
      if (p.text) continue;
      auto found = lib->symbols_.find(p.symbol);
      if (found == lib->symbols_.end())
        return fail(where(name) + "child '" + p.name + "' shows unknown symbol '" + p.symbol + "'");
      // A plain pointer into a map node. Adding symbols would not move it, but erasing the target
      // would leave it dangling, and a copy of the library would still point into the original.
      p.def = &found->second;
    }
  }

  // A symbol that contains itself (directly or through others) would build without end.
  // Nesting is bounded too, since building an instance descends through it.
  std::map<const SymbolDef*, int> state;  // 1 visiting, 2 done
  std::string problem;
  // Depth-first walk that returns null when all is well, or else the symbol to name in the error,
  // with the reason in `problem`. A symbol not yet seen reads as state 0, since `state[...]`
  // creates it so.
  std::function<const SymbolDef*(const SymbolDef*, int)> visit = [&](const SymbolDef* d, int depth) -> const SymbolDef* {
    if (depth > kMaxNesting) {
      problem = "symbols nest deeper than " + std::to_string(kMaxNesting) + " levels";
      return d;
    }
    state[d] = 1;
    for (const auto& p : d->children) {
      if (!p.def) continue;
      int st = state[p.def];
      // State 1 means the child is still being visited further up this path, so the placement
      // closes a loop. If A places B and B places A, the walk from A finds it in B, and B is
      // named.
      if (st == 1) {
        problem = "the symbol contains itself";
        return d;
      }
      if (st == 0)
        if (auto* bad = visit(p.def, depth + 1)) return bad;
    }
    // A finished symbol is not walked again, so one placed by many others costs a single visit.
    state[d] = 2;
    return nullptr;
  };
  // Each symbol serves as a starting point unless an earlier walk finished it, so a loop that
  // nothing else leads to is found too.
  for (const auto& [name, def] : lib->symbols_) {
    if (state[&def] != 0) continue;
    if (const SymbolDef* bad = visit(&def, 1)) return fail(where(bad->name) + problem);
  }
  // The objects one instance builds (over all its spans) are bounded as well: a few nested
  // symbols that each place many children would otherwise multiply into millions of objects.
  std::map<const SymbolDef*, long long> weight;
  // Counts the object itself plus everything its children build, and remembers the result per
  // symbol. The result is stored only after the recursion, so this relies on the loop check above:
  // a loop would recurse without end.
  std::function<long long(const SymbolDef*)> count = [&](const SymbolDef* d) -> long long {
    if (auto it = weight.find(d); it != weight.end()) return it->second;
    long long w = 1;
    // Capped one above the limit, which still shows as too many and keeps the sums small. A symbol
    // with 100 text fields weighs 101, one that places it 100 times 10101, and one that places
    // that 100 times would reach 1010101, so it is held at 100001 and refused.
    for (const auto& p : d->children) w = std::min(kMaxInstanceObjects + 1, w + (p.def ? count(p.def) : 1));
    weight[d] = w;
    return w;
  };
  for (const auto& [name, def] : lib->symbols_)
    if (count(&def) > kMaxInstanceObjects)
      return fail(where(name) + "an instance would build more than " + std::to_string(kMaxInstanceObjects) + " objects");
  return lib;
}

// Looks the name up without building a string, as the map's comparison accepts a view.
std::shared_ptr<const SymbolDef> SymbolLibrary::find(std::string_view name) const {
  auto it = symbols_.find(name);
  if (it == symbols_.end()) return nullptr;
  // Points at the definition but shares ownership of the whole library, so the child definitions
  // it points to stay alive with it. The library itself must be held by a shared pointer, or
  // `shared_from_this` throws.
  return std::shared_ptr<const SymbolDef>(shared_from_this(), &it->second);
}

}  // namespace bc
