// libFuzzer target of the AMF 3 decoder (runtime/amf3). For every input:
// - decode() must return a value or an error ("amf3: ..."), never crash, hang or leak;
// - a value it returns must encode, and the encoded bytes must decode again to the same graph:
//   same types, texts, numbers (bit for bit), class names, keys in order, and the same sharing
//   (a list, record or byte array shared in one is shared in the other); for values without
//   sharing, cycles or NaN dates, Value::deepEquals must hold as well;
// - encoding the second value gives the same bytes as encoding the first.
// Seeds: fuzz/corpus/amf3/. `make fuzz` runs it briefly; `make fuzz FUZZ_SECONDS=3600` for longer,
// or build-fuzz/fuzz_amf3 -max_len=65536 <work dir> fuzz/corpus/amf3 directly.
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
Value child(const Value& v, std::size_t i) {
  if (auto l = v.asList()) return i < l->items.size() ? l->items[i] : Value(l->assoc);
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
      Value c = child(v, next++);
      visit(c);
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

// Compares two graphs pairwise without recursion; `why` tells the first difference.
bool sameGraph(const Value& first, const Value& second, std::string& why) {
  std::unordered_map<const void*, const void*> forward, backward;
  std::vector<std::pair<Value, Value>> work{{first, second}};
  auto differ = [&](const Value& a, const Value& b, const char* what) {
    why = std::string(what) + ": " + a.debugString() + " vs " + b.debugString();
    return false;
  };
  while (!work.empty()) {
    auto [a, b] = std::move(work.back());
    work.pop_back();
    if (a.isInt()) {
      // Integers beyond 29 bits (from a vector of int) are written as doubles.
      bool narrow = a.asInt() >= bc::amf3::kIntMin && a.asInt() <= bc::amf3::kIntMax;
      if (narrow ? !(b.isInt() && b.asInt() == a.asInt()) : !(b.isDouble() && b.asDouble() == a.asInt()))
        return differ(a, b, "integer");
      continue;
    }
    if (a.type() != b.type()) return differ(a, b, "type");
    const void* ia = identity(a);
    if (ia) {
      const void* ib = identity(b);
      auto [f, newF] = forward.try_emplace(ia, ib);
      auto [g, newG] = backward.try_emplace(ib, ia);
      if (f->second != ib || g->second != ia) return differ(a, b, "sharing");
      if (!newF) continue;  // compared already (or being compared: a cycle)
    }
    switch (a.type()) {
      case ValueType::Boolean:
        if (a.asBool() != b.asBool()) return differ(a, b, "boolean");
        break;
      case ValueType::Number:
        if (!sameBits(a.asDouble(), b.asDouble())) return differ(a, b, "number");
        break;
      case ValueType::Text:
        if (a.asText() != b.asText()) return differ(a, b, "text");
        break;
      case ValueType::Date:
        if (!sameBits(a.asDate().ms, b.asDate().ms)) return differ(a, b, "date");
        break;
      case ValueType::ByteArray:
        if (*a.asBytes() != *b.asBytes()) return differ(a, b, "bytes");
        break;
      case ValueType::List: {
        const auto& la = *a.asList();
        const auto& lb = *b.asList();
        if (la.items.size() != lb.items.size()) return differ(a, b, "list size");
        for (std::size_t i = 0; i < la.items.size(); ++i) work.emplace_back(la.items[i], lb.items[i]);
        bool assocA = la.assoc && !la.assoc->empty();
        bool assocB = lb.assoc && !lb.assoc->empty();
        if (assocA != assocB) return differ(a, b, "associative part");
        if (assocA) work.emplace_back(Value(la.assoc), Value(lb.assoc));
        break;
      }
      case ValueType::Record: {
        const auto& ra = *a.asRecord();
        const auto& rb = *b.asRecord();
        if (ra.className != rb.className) return differ(a, b, "class name");
        if (ra.size() != rb.size()) return differ(a, b, "record size");
        for (std::size_t i = 0; i < ra.size(); ++i) {
          if (ra.entries()[i].first != rb.entries()[i].first) return differ(a, b, "keys");
          work.emplace_back(ra.entries()[i].second, rb.entries()[i].second);
        }
        break;
      }
      default: break;  // undefined, null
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto first = bc::amf3::decode({data, size});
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
