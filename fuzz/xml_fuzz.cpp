// Server documents (version, promotion, news) are outside input: parsing any bytes must give a
// document or an error, never a crash, and every read of a parsed document must be safe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/web/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = bc::web::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (doc.ok()) {
    for (const char* child : {"New", "Changed", "PromoID", "rgame1", "DispNum"}) {
      (void)doc->attribute(child, "id");
      (void)doc->childText(child);
      (void)doc->hasChild(child);
    }
  }
  return 0;
}
