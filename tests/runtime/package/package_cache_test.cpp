#include "runtime/package/package_cache.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runtime/package/class_domain.h"
#include "runtime/package/class_registry.h"
#include "runtime/package/package_loader.h"
#include "runtime/task_queue.h"

namespace bc {
namespace {

std::string packageText(const std::string& name, int price) {
  return R"({"name": ")" + name + R"(", "root": "Root", "symbols": {"Root": {"frames": 2,
      "look": [{"rect": [0, 0, 10, 10], "fill": "#112233"}]}},
      "tables": {"prices": [)" + std::to_string(price) + R"(, 2], "shop": {"open": true}}})";
}

struct KeptPackages : ::testing::Test {
  ClassRegistry classes;
  KeptPackages() { PackageCache::shared().clear(); }
  ~KeptPackages() override { PackageCache::shared().clear(); }
};

TEST_F(KeptPackages, TheSameBytesShareTheLibraryAndEachLoadHasTablesOfItsOwn) {
  const std::string text = packageText("Kept_1", 1);
  auto first = parsePackageKept(text, "Kept_1", classes);
  ASSERT_TRUE(first.ok()) << first.error();
  // The game writes into the tables it was handed...
  first.value()->table("prices").asList()->items[0] = Value(99);
  first.value()->table("shop").asRecord()->set("open", Value(false));

  auto second = parsePackageKept(text, "Kept_1", classes);
  ASSERT_TRUE(second.ok());
  EXPECT_NE(second.value(), first.value());
  EXPECT_EQ(second.value()->symbols, first.value()->symbols);  // not read again
  // ...and the next load still sees them as the file has them.
  EXPECT_EQ(second.value()->table("prices").at(0).asInt(), 1);
  EXPECT_TRUE(second.value()->table("shop").get("open").asBool());
  EXPECT_EQ(second.value()->root, "Root");
}

TEST_F(KeptPackages, OtherBytesAnotherNameOrAnotherRegistryAreReadAnew) {
  const std::string text = packageText("Kept_2", 1);
  auto kept = parsePackageKept(text, "Kept_2", classes);
  ASSERT_TRUE(kept.ok());

  auto changed = parsePackageKept(packageText("Kept_2", 7), "Kept_2", classes);
  ASSERT_TRUE(changed.ok());
  EXPECT_NE(changed.value()->symbols, kept.value()->symbols);
  EXPECT_EQ(changed.value()->table("prices").at(0).asInt(), 7);

  // The file as it was before is kept no longer: the changed one took its place.
  auto back = parsePackageKept(text, "Kept_2", classes);
  ASSERT_TRUE(back.ok());
  EXPECT_NE(back.value()->symbols, kept.value()->symbols);

  // A package read for one registry holds its factories: another registry, even a copy of
  // this one, reads the document anew.
  ClassRegistry copy = classes;
  auto forCopy = parsePackageKept(text, "Kept_2", copy);
  ASSERT_TRUE(forCopy.ok());
  EXPECT_NE(forCopy.value()->symbols, back.value()->symbols);

  // The expected name is part of what is kept: a document under a name it does not have is refused.
  auto renamed = parsePackageKept(text, "Kept_3", classes);
  ASSERT_FALSE(renamed.ok());
  EXPECT_NE(renamed.error().find("the document is package 'Kept_2'"), std::string::npos);
}

TEST_F(KeptPackages, ARefusedDocumentIsRefusedEveryTimeAndTheLeastRecentlyUsedGoesFirst) {
  const std::string broken = R"({"name": "Broken_1", "root": "Missing", "symbols": {}})";
  for (int i = 0; i < 2; ++i) {
    auto r = parsePackageKept(broken, "Broken_1", classes);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("root symbol 'Missing' is not in the library"), std::string::npos);
  }

  auto first = parsePackageKept(packageText("Lru_0", 1), "Lru_0", classes);
  ASSERT_TRUE(first.ok());
  std::shared_ptr<const SymbolLibrary> lru1;
  for (std::size_t i = 1; i < PackageCache::kKept; ++i) {
    auto r = parsePackageKept(packageText("Lru_" + std::to_string(i), 1), "Lru_" + std::to_string(i), classes);
    ASSERT_TRUE(r.ok());
    if (i == 1) lru1 = r.value()->symbols;
  }
  // Used again, the first is the most recent now; the next new one puts out Lru_1 instead.
  EXPECT_EQ(parsePackageKept(packageText("Lru_0", 1), "Lru_0", classes).value()->symbols, first.value()->symbols);
  ASSERT_TRUE(parsePackageKept(packageText("Lru_new", 1), "Lru_new", classes).ok());
  EXPECT_EQ(parsePackageKept(packageText("Lru_0", 1), "Lru_0", classes).value()->symbols, first.value()->symbols);
  auto second = parsePackageKept(packageText("Lru_1", 1), "Lru_1", classes);
  ASSERT_TRUE(second.ok());
  EXPECT_NE(second.value()->symbols, lru1);  // read anew
  auto again = parsePackageKept(packageText("Lru_1", 1), "Lru_1", classes);
  EXPECT_EQ(again.value()->symbols, second.value()->symbols);
}

TEST_F(KeptPackages, ALevelFileLoadedAgainIsNotReadAgainUntilItChanges) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bc_kept_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "Kept_Level.json";
  auto write = [&](int price) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << packageText("Kept_Level", price);
  };
  write(5);

  TaskQueue queue;
  ClassDomain domain(classes);
  PackageLoader loader(domain, queue);
  std::shared_ptr<const Package> loaded;
  loader.addListener(LoadEventType::Complete, "c", [&](LoadEvent& e) { loaded = e.package; });
  auto load = [&] {
    loaded = nullptr;
    loader.load(file);
    EXPECT_TRUE(queue.waitIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(loaded);
    domain.forget("Kept_Level");  // as a level that is left
    return loaded;
  };
  auto first = load();
  auto second = load();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(second->symbols, first->symbols);

  write(6);
  auto changed = load();
  ASSERT_TRUE(changed);
  EXPECT_NE(changed->symbols, first->symbols);
  EXPECT_EQ(changed->table("prices").at(0).asInt(), 6);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bc
