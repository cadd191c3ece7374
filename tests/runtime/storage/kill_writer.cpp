// Writes one record file over and over until it is killed: the writer side of the storage kill
// test. Each record carries a sequence number and a payload derived from it, so a reader can tell
// a whole record from a damaged one. It resumes from the sequence number found in the file.
//
// usage: storage_kill_writer <file>
#include <cstdio>
#include <string>

#include "runtime/storage/record_file.h"

namespace {

bc::RecordPtr recordFor(std::int32_t seq) {
  auto r = bc::makeRecord();
  r->set("seq", bc::Value(seq));
  // Sizes vary from write to write, so a mix of two records would show in the length as well.
  std::string payload(static_cast<std::size_t>(seq * 7919 % 6000), static_cast<char>('a' + seq % 26));
  r->set("payload", bc::Value(payload));
  r->set("check", bc::Value(static_cast<std::int32_t>(payload.size()) ^ seq));
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: storage_kill_writer <file>\n");
    return 64;
  }
  const std::filesystem::path file = argv[1];
  bc::storage::RecordRead start = bc::storage::readRecordFile(file);
  std::int32_t seq = start.ok() ? start.record->get("seq").asInt() : 0;
  for (;;) {
    ++seq;
    bc::Status s = bc::storage::writeRecordFile(file, recordFor(seq));
    if (!s.ok()) {
      std::fprintf(stderr, "%s\n", s.error().c_str());
      return 1;
    }
  }
}
