// libFuzzer target of the AMF 3 decoder (runtime/amf3). For every input:
// - decode() must return a value or an error ("amf3: ..."), never crash, hang or leak;
// - a value it returns must encode, and the encoded bytes must decode again to the same graph:
//   same types, texts, numbers (bit for bit), class names, keys in order, and the same sharing
//   (a list, record or byte array shared in one is shared in the other); for values without
//   sharing, cycles or NaN dates, Value::deepEquals must hold as well;
// - encoding the second value gives the same bytes as encoding the first.
// Seeds: fuzz/corpus/amf3/. `make fuzz` runs it briefly; `make fuzz FUZZ_SECONDS=3600` for longer,
// or build-fuzz/fuzz_amf3 -max_len=1024 <work dir> fuzz/corpus/amf3 directly.
//
// Speed: inputs are kept to 1 KB (fuzz/amf3.options). A save of every level is 16 KB, but what the
// decoder does with references, traits, nesting and its limits shows in far smaller inputs (a
// save of three levels is 700 bytes), and the work of a run grows with its input: left to grow
// towards 64 KB over a long run, inputs took tens of milliseconds each.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/amf3/amf3.h"
#include "runtime/amf3/format.h"

namespace {

using bc::Value;
using bc::ValueType;

[[noreturn]] void die(const char* what, const std::string& detail) {
  std::fprintf(stderr, "amf3_fuzz: %s\n%s\n", what, detail.c_str());
  std::abort();
}

const void* identity(const Value& v) {
  if (auto l = v.asList()) return l.get();
  if (auto r = v.asRecord()) return r.get();
  if (auto b = v.asBytes()) return b.get();
  return nullptr;
}

// The children of a list (items, then its associative record) or a record (member values).
std::size_t childCount(const Value& v) {
  if (auto l = v.asList()) return l->items.size() + (l->assoc ? 1 : 0);
  if (auto r = v.asRecord()) return r->size();
  return 0;
}
// The child by reference, so walking a value never copies its texts (a decoded value may hold the
// same long text many times over through string references). The associative record of a list has
// no Value of its own: it is made in `scratch`.
const Value& child(const Value& v, std::size_t i, Value& scratch) {
  if (auto l = v.asList()) {
    if (i < l->items.size()) return l->items[i];
    scratch = Value(l->assoc);
    return scratch;
  }
  return v.asRecord()->entries()[i].second;
}

struct Shape {
  std::vector<Value> containers;  // every list and record, once
  bool shared = false;            // some list, record or byte array is reached twice
  bool cyclic = false;
  bool nanDate = false;
};

// Depth-first walk without recursion (values may chain deep through references).
Shape walk(const Value& root) {
  Shape s;
  std::unordered_map<const void*, bool> state;  // false: on the current path; true: finished
  std::vector<std::pair<Value, std::size_t>> stack;
  auto visit = [&](const Value& v) {
    if (v.isDate() && std::isnan(v.asDate().ms)) s.nanDate = true;
    const void* id = identity(v);
    if (!id) return;
    auto [it, inserted] = state.try_emplace(id, false);
    if (!inserted) {
      s.shared = true;
      if (!it->second) s.cyclic = true;
      return;
    }
    if (v.isBytes()) {
      it->second = true;
      return;
    }
    s.containers.push_back(v);
    stack.emplace_back(v, 0);
  };
  visit(root);
  while (!stack.empty()) {
    auto& [v, next] = stack.back();
    if (next < childCount(v)) {
      Value scratch;
      visit(child(v, next++, scratch));
    } else {
      state[identity(v)] = true;
      stack.pop_back();
    }
  }
  return s;
}

// Frees values with cycles: empties every container while the list still holds them all.
void breakCycles(std::vector<Value>& containers) {
  for (auto& v : containers) {
    if (auto l = v.asList()) {
      l->items.clear();
      l->assoc.reset();
    } else if (auto r = v.asRecord()) {
      r->clear();
    }
  }
  containers.clear();
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Compares two graphs pairwise without recursion; `why` tells the first difference. Scalars are
// compared where they are met, by reference; only containers (handles, cheap to copy) wait on the
// work list.
bool sameGraph(const Value& first, const Value& second, std::string& why) {
  std::unordered_map<const void*, const void*> forward, backward;
  std::vector<std::pair<Value, Value>> work;
  auto differ = [&](const Value& a, const Value& b, const char* what) {
    why = std::string(what) + ": " + a.debugString() + " vs " + b.debugString();
    return false;
  };
  auto meet = [&](const Value& a, const Value& b) -> bool {
    if (a.isInt()) {
      // Integers beyond 29 bits (from a vector of int) are written as doubles.
      bool narrow = a.asInt() >= bc::amf3::kIntMin && a.asInt() <= bc::amf3::kIntMax;
      if (narrow ? !(b.isInt() && b.asInt() == a.asInt()) : !(b.isDouble() && b.asDouble() == a.asInt()))
        return differ(a, b, "integer");
      return true;
    }
    if (a.type() != b.type()) return differ(a, b, "type");
    const void* ia = identity(a);
    if (ia) {
      const void* ib = identity(b);
      auto [f, newF] = forward.try_emplace(ia, ib);
      auto [g, newG] = backward.try_emplace(ib, ia);
      if (f->second != ib || g->second != ia) return differ(a, b, "sharing");
      if (!newF) return true;  // compared already (or being compared: a cycle)
    }
    switch (a.type()) {
      case ValueType::Boolean: return a.asBool() == b.asBool() || differ(a, b, "boolean");
      case ValueType::Number: return sameBits(a.asDouble(), b.asDouble()) || differ(a, b, "number");
      case ValueType::Text: return a.asText() == b.asText() || differ(a, b, "text");
      case ValueType::Date: return sameBits(a.asDate().ms, b.asDate().ms) || differ(a, b, "date");
      case ValueType::ByteArray: return *a.asBytes() == *b.asBytes() || differ(a, b, "bytes");
      case ValueType::List:
      case ValueType::Record: work.emplace_back(a, b); return true;
      default: return true;  // undefined, null
    }
  };
  if (!meet(first, second)) return false;
  while (!work.empty()) {
    auto [a, b] = std::move(work.back());
    work.pop_back();
    if (a.isList()) {
      const auto& la = *a.asList();
      const auto& lb = *b.asList();
      if (la.items.size() != lb.items.size()) return differ(a, b, "list size");
      for (std::size_t i = 0; i < la.items.size(); ++i)
        if (!meet(la.items[i], lb.items[i])) return false;
      bool assocA = la.assoc && !la.assoc->empty();
      bool assocB = lb.assoc && !lb.assoc->empty();
      if (assocA != assocB) return differ(a, b, "associative part");
      if (assocA && !meet(Value(la.assoc), Value(lb.assoc))) return false;
      continue;
    }
    const auto& ra = *a.asRecord();
    const auto& rb = *b.asRecord();
    if (ra.className != rb.className) return differ(a, b, "class name");
    if (ra.size() != rb.size()) return differ(a, b, "record size");
    for (std::size_t i = 0; i < ra.size(); ++i) {
      if (ra.entries()[i].first != rb.entries()[i].first) return differ(a, b, "keys");
      if (!meet(ra.entries()[i].second, rb.entries()[i].second)) return false;
    }
  }
  return true;
}

std::string hexOf(const bc::Bytes& b, std::size_t max = 256) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < b.size() && i < max; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", b[i]);
    out += buf;
  }
  if (b.size() > max) out += "...";
  return out;
}

// The decoder's limits, scaled to the inputs a fuzzer makes (at most 1 KB, fuzz/amf3.options): with
// the production limits (a million values, 16 MiB of text) a small input may legally expand through
// string and object references to megabytes, which every run would build, walk, re-encode and
// compare, and no input of that size could reach the limits themselves. These can be reached, so
// the limit checks are tried too.
bc::amf3::DecodeOptions fuzzOptions() {
  bc::amf3::DecodeOptions o;
  o.maxItems = 500;
  o.maxTextBytes = 64u << 10;
  return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bc::amf3::DecodeOptions options = fuzzOptions();
  auto first = bc::amf3::decode({data, size}, options);
  if (!first.ok()) {
    if (first.error().rfind("amf3: ", 0) != 0) die("error without the amf3 prefix", first.error());
    return 0;
  }
  Shape shape1 = walk(first.value());
  bc::Bytes encoded = bc::amf3::encode(first.value());
  auto second = bc::amf3::decode(encoded);
  if (!second.ok()) {
    // A cycle can be re-entered from a different side when a member name met twice dropped the
    // value first read under it: the encoder may then nest deeper than the file did. Nothing
    // else may make the re-encoded bytes unreadable.
    bool tolerated = shape1.cyclic && second.error().find("deeper than") != std::string::npos;
    if (!tolerated) die("re-encoded value does not decode", second.error() + "\n" + hexOf(encoded));
    breakCycles(shape1.containers);
    return 0;
  }
  std::string why;
  if (!sameGraph(first.value(), second.value(), why))
    die("re-encoded value decodes to a different value", why + "\n" + hexOf(encoded));
  if (!shape1.shared && !shape1.cyclic && !shape1.nanDate && !first->deepEquals(second.value()))
    die("deepEquals fails after a round trip", first->debugString() + "\n" + second->debugString());
  bc::Bytes again = bc::amf3::encode(second.value());
  if (again != encoded) die("encoding is not stable", hexOf(encoded) + "\n" + hexOf(again));
  Shape shape2 = walk(second.value());
  breakCycles(shape1.containers);
  breakCycles(shape2.containers);
  return 0;
}
