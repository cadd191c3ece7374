#include "runtime/package/package_json.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace bc {
namespace {

using PackageJson = nlohmann::ordered_json;

// The events of nlohmann's reader turned into values. Each open object or array is a frame whose
// members wait in plain vectors (whose elements move when they grow); frames are kept and reused,
// so a document costs about one allocation per value it holds.
class PackageJsonBuilder {
 public:
  bool null() { return add(PackageJson(nullptr)); }
  bool boolean(bool v) { return add(PackageJson(v)); }
  bool number_integer(PackageJson::number_integer_t v) { return add(PackageJson(v)); }
  bool number_unsigned(PackageJson::number_unsigned_t v) { return add(PackageJson(v)); }
  bool number_float(PackageJson::number_float_t v, const PackageJson::string_t&) { return add(PackageJson(v)); }
  bool string(PackageJson::string_t& v) { return add(PackageJson(std::move(v))); }
  bool binary(PackageJson::binary_t& v) { return add(PackageJson::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(); }
  bool key(PackageJson::string_t& k) {
    frames_[depth_ - 1].keys.push_back(std::move(k));
    return true;
  }
  bool end_object() {
    Frame& f = frames_[--depth_];
    PackageJson object(PackageJson::value_t::object);
    auto& members = object.get_ref<PackageJson::object_t&>();
    members.reserve(f.values.size());
    for (std::size_t i = 0; i < f.values.size(); ++i) {
      // A repeated key keeps its first place and takes the later value, as the DOM reader does.
      auto [at, added] = members.emplace(std::move(f.keys[i]), std::move(f.values[i]));
      if (!added) at->second = std::move(f.values[i]);
    }
    f.keys.clear();
    f.values.clear();
    return add(std::move(object));
  }

  bool start_array(std::size_t) { return open(); }
  bool end_array() {
    Frame& f = frames_[--depth_];
    PackageJson array(PackageJson::value_t::array);
    auto& items = array.get_ref<PackageJson::array_t&>();
    items.reserve(f.values.size());
    for (auto& v : f.values) items.push_back(std::move(v));
    f.values.clear();
    return add(std::move(array));
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  PackageJson document;

 private:
  struct Frame {
    std::vector<std::string> keys;  // objects only: one per value
    std::vector<PackageJson> values;
  };

  bool open() {
    if (depth_ == frames_.size()) frames_.emplace_back();
    ++depth_;
    return true;
  }

  bool add(PackageJson v) {
    if (depth_ == 0) {
      document = std::move(v);
    } else {
      frames_[depth_ - 1].values.push_back(std::move(v));
    }
    return true;
  }

  std::vector<Frame> frames_;
  std::size_t depth_ = 0;
};

}  // namespace

std::optional<nlohmann::ordered_json> parsePackageJson(std::string_view text) {
  PackageJsonBuilder builder;
  if (!PackageJson::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  return std::move(builder.document);
}

}  // namespace bc
