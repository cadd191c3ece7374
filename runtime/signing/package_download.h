// Downloaded packages: fetch, verify, then hand over.
//
// For a package at `url` the downloader first fetches its signature (`signatureUrlOf(url)`), then
// the package bytes with progress, and checks both before anything reads the bytes: the Ed25519
// signature with the public key of the settings, then the package's outer shape and its name
// (`checkPackageShape`). Only bytes that pass reach `onVerified`, which hands them to the package
// loader and returns the loader's verdict. A missing or bad signature, a failed or truncated
// download, a package that fails a check and a package the loader refuses all end in `onFailure`,
// exactly as a failed download does; nothing of a refused package is kept.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/lifetime.h"
#include "runtime/result.h"
#include "runtime/signing/package_key.h"
#include "runtime/value.h"
#include "runtime/web/web_client.h"

namespace bc::signing {

struct PackageHandlers {
  std::function<void(const web::Progress&)> onProgress;  // optional: the package body's progress
  // The verified bytes of the package `name`; returns whether the runtime accepted them.
  std::function<Status(const std::string& name, Bytes bytes)> onVerified;
  std::function<void(const std::string& message)> onFailure;  // optional
};

class PackageDownloader {
 public:
  // Without a key (the setting is empty or not a key) every download is refused.
  PackageDownloader(web::WebClient& web, std::optional<PublicKey> key);
  // Reads the key from its setting text; a malformed one is logged and counts as none.
  static PackageDownloader fromSetting(web::WebClient& web, const std::string& publicKeyText);

  // Fetches and verifies the package at `url` (its name is the last part of the path, less
  // ".json"). The handlers run on the loop thread, unless `owner` has ended by then.
  void download(std::string url, PackageHandlers handlers, Owner owner = {},
                web::RequestOptions options = web::DefaultRequestOptions()) const;

 private:
  struct Shared;
  std::shared_ptr<const Shared> shared_;
};

}  // namespace bc::signing
