// A downloaded package, verified, then loaded into a package loader: the whole path of a level
// package 6-101 or a news or promotion package.
#pragma once

#include <functional>
#include <string>

#include "runtime/lifetime.h"
#include "runtime/package/package_loader.h"
#include "runtime/signing/package_download.h"

namespace bc::signing {

// Fetches and verifies the package at `url`; bytes that pass go to `loader.loadFromBytes`, whose
// own listeners then report the load's completion or failure. `onFailure` hears of every failure
// before that point (transport, signature, shape), which the game handles as the loader's Failed
// event. `loader` must stay alive while `owner` does.
void downloadIntoLoader(const PackageDownloader& downloader, PackageLoader& loader, std::string url,
                        std::function<void(const web::Progress&)> onProgress,
                        std::function<void(const std::string&)> onFailure, Owner owner = {});

}  // namespace bc::signing
