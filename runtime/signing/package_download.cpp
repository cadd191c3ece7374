/*
 * Chains two fetches, signature first and package body second, and passes the body on only after
 * the signature and shape checks succeed. The handlers sit in a shared object that the callbacks
 * of both requests hold, and failures at every stage go through one `refuse` function that logs
 * and reports them.
 */
#include "runtime/signing/package_download.h"

#include <utility>

#include "runtime/log.h"
#include "runtime/signing/package_format.h"
#include "runtime/signing/package_signature.h"
#include "runtime/web/url.h"

namespace bc::signing {

struct PackageDownloader::Shared {
  // Not owned: the web client must outlive the downloads started through it.
  web::WebClient* web;
  std::optional<PublicKey> key;
};

PackageDownloader::PackageDownloader(web::WebClient& web, std::optional<PublicKey> key)
    : shared_(std::make_shared<Shared>(Shared{&web, key})) {}

PackageDownloader PackageDownloader::fromSetting(web::WebClient& web, const std::string& publicKeyText) {
  if (publicKeyText.empty()) return PackageDownloader(web, std::nullopt);
  auto key = parsePublicKey(publicKeyText);
  if (!key.ok()) {
    log::warn("settings: packagePublicKey: " + key.error() + "; every downloaded package will be refused");
    return PackageDownloader(web, std::nullopt);
  }
  return PackageDownloader(web, *key);
}

void PackageDownloader::download(std::string url, PackageHandlers handlers, Owner owner,
                                 web::RequestOptions options) const {
  auto h = std::make_shared<PackageHandlers>(std::move(handlers));
  auto refuse = [h, url](const std::string& why) {
    std::string message = url + ": " + why;
    log::info("package: " + message);
    if (h->onFailure) h->onFailure(message);
  };
  web::BytesHandlers sigHandlers;
  sigHandlers.onFailure = [refuse](const std::string& m) { refuse("signature: " + m); };
  // Captures the shared state rather than `this`, so a download goes on after its
  // PackageDownloader is destroyed.
  sigHandlers.onComplete = [shared = shared_, h, refuse, url, owner, options](Bytes signature) {
    web::BytesHandlers body;
    body.onProgress = [h](const web::Progress& p) {
      if (h->onProgress) h->onProgress(p);
    };
    body.onFailure = refuse;
    body.onComplete = [shared, h, refuse, url, signature = std::move(signature)](Bytes package) {
      // Tested after both fetches, so without a key a network failure is still reported as itself.
      if (!shared->key) {
        refuse("no package public key is set");
        return;
      }
      // The signature covers the raw bytes and is checked before the shape check parses them as
      // JSON.
      Status st = verifyPackage(package, signature, *shared->key);
      if (!st) {
        refuse(st.error());
        return;
      }
      const std::string name = packageNameOf(url);
      st = checkPackageShape(package, name);
      if (!st) {
        refuse(st.error());
        return;
      }
      // Without onVerified the package is dropped and no failure is reported.
      if (!h->onVerified) return;
      st = h->onVerified(name, std::move(package));
      if (!st) refuse(st.error());
    };
    shared->web->fetchBytes(url, std::move(body), owner, options);
  };
  // A signature file is one short line.
  web::RequestOptions sigOptions = options;
  // The limit is set on a copy; the body request keeps the caller's options.
  sigOptions.maxBytes = 1024;
  shared_->web->fetchBytes(web::signatureUrlOf(url), std::move(sigHandlers), owner, sigOptions);
}

}  // namespace bc::signing
