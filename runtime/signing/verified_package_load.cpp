/*
 * Connects a download to a package loader by building one set of handlers and passing it, with the
 * owner, to the downloader.
 */
#include "runtime/signing/verified_package_load.h"

namespace bc::signing {

void downloadIntoLoader(const PackageDownloader& downloader, PackageLoader& loader, std::string url,
                        std::function<void(const web::Progress&)> onProgress,
                        std::function<void(const std::string&)> onFailure, Owner owner) {
  PackageHandlers h;
  h.onProgress = std::move(onProgress);
  h.onFailure = std::move(onFailure);
  // Returns success once the bytes are handed over, without looking at how the load went.
  h.onVerified = [&loader](const std::string& name, Bytes bytes) {
    loader.loadFromBytes(name, std::move(bytes));
    return Status{};
  };
  downloader.download(std::move(url), std::move(h), std::move(owner));
}

}  // namespace bc::signing
