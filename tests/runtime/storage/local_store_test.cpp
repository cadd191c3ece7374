/*
 * Tests small named stores whose data stays in memory until flush() writes it to a file in the
 * given folder. A LocalStores object hands out one store per name, so to see what is really on
 * disk the tests open a second LocalStores on the same folder. The last tests cover damaged files
 * and names that could lead out of the folder.
 */
#include "runtime/storage/local_store.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "tests/runtime/storage/temp_folder.h"

namespace bc::storage {
namespace {

using testing::bytesOf;
using testing::readRaw;
using testing::TempFolder;
using testing::writeRaw;
namespace fs = std::filesystem;

TEST(LocalStoreTest, DataSurvivesFlushAndReopen) {
  TempFolder dir;
  const fs::path folder = dir / "local";  // made by the first flush
  {
    LocalStores stores(folder);
    auto store = stores.getLocal("Caskel_1");
    ASSERT_TRUE(store.ok());
    EXPECT_TRUE((*store)->data()->empty());
    (*store)->data()->set("saved", Value("saved"));
    (*store)->data()->set("timeCount", Value(12));
    (*store)->data()->set("arrShownHint", Value(makeList({Value(1), Value(3)})));
    EXPECT_EQ(stores.getLocal("Caskel_1").value(), *store);  // one object per name
    // Not written before the flush.
    EXPECT_EQ(LocalStores(folder).getLocal("Caskel_1").value()->data()->size(), 0u);
    ASSERT_TRUE((*store)->flush().ok());
  }
  LocalStores again(folder);
  auto store = again.getLocal("Caskel_1");
  ASSERT_TRUE(store.ok());
  const RecordPtr& data = (*store)->data();
  EXPECT_EQ(data->get("saved").asText(), "saved");
  EXPECT_EQ(data->get("timeCount").asInt(), 12);
  EXPECT_TRUE(data->get("arrShownHint").deepEquals(Value(makeList({Value(1), Value(3)}))));
  EXPECT_TRUE(again.getLocal("Caskel_2").value()->data()->empty());  // stores are separate
}

TEST(LocalStoreTest, ClearForgetsDataAndFile) {
  TempFolder dir;
  LocalStores stores(dir.path());
  auto store = stores.getLocal("Caskel_1").value();
  store->data()->set("saved", Value("saved"));
  ASSERT_TRUE(store->flush().ok());
  // The second flush turns the first file into a backup, so clear() has two files to delete.
  ASSERT_TRUE(store->flush().ok());
  // A copy and not a reference, so the comparison below is with the old record and not with
  // whatever the store holds by then.
  const RecordPtr before = store->data();
  ASSERT_TRUE(store->clear().ok());
  EXPECT_NE(store->data(), before);
  EXPECT_TRUE(store->data()->empty());
  EXPECT_TRUE(dir.names().empty());  // file and backup gone
  EXPECT_TRUE(LocalStores(dir.path()).getLocal("Caskel_1").value()->data()->empty());
}

TEST(LocalStoreTest, UnreadableFileStartsEmptyAndIsKeptAside) {
  TempFolder dir;
  writeRaw(dir / "Caskel_1.store", bytesOf("garbage"));
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  // This LocalStores ends with the statement, so the store has to work without the object that
  // gave it out.
  auto store = LocalStores(dir.path()).getLocal("Caskel_1").value();
  EXPECT_TRUE(store->data()->empty());
  store->data()->set("k", Value(1));
  ASSERT_TRUE(store->flush().ok());
  // Checked after a flush to the same name, which must not have cost the unreadable content.
  EXPECT_EQ(readRaw(dir / "Caskel_1.store.unreadable"), bytesOf("garbage"));
}

TEST(LocalStoreTest, RefusesNamesThatAreNotPlainFileNames) {
  TempFolder dir;
  LocalStores stores(dir / "local");
  log::ScopedSink quiet([](log::Level, std::string_view) {});
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "with space"}) {
    EXPECT_FALSE(stores.getLocal(bad).ok()) << bad;
  }
  EXPECT_FALSE(stores.getLocal(std::string(101, 'a')).ok());
  // Dots and hyphens are fine inside a name; it is separators, spaces, empty names and bare dots
  // that are refused.
  EXPECT_TRUE(stores.getLocal("Caskel_1.v-2").ok());
  // "../x" would have ended up here, one level above the stores' folder.
  EXPECT_FALSE(fs::exists(dir / "x.store"));
}

}  // namespace
}  // namespace bc::storage
