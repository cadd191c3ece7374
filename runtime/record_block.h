// One block of memory that the records of a tree read from a file share for their entries and
// their indexes, instead of two allocations of their own each.
//
// The reader of a file makes one block for the whole tree, sized from the file, and carves each
// record's first entries and index from it while it reads; then it seals the block. From then on
// the block gives out nothing more: a record that grows, and every record made elsewhere, takes
// its memory from the heap as usual, so records of one tree used on different threads afterwards
// share nothing that changes. Memory given back from the block is not reused; the block is freed
// when the last record that holds it goes.
//
// A tree freed and read again costs one large allocation instead of one per record. glibc serves
// a block this large from its own mapping the first time and, once that is freed, raises its
// thresholds to the block's size, so that later trees are carved from heap memory that stays
// mapped: a save read again does not fault its pages in afresh each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace bc {

class RecordBlock {
 public:
  explicit RecordBlock(std::size_t bytes)
      : begin_(static_cast<std::byte*>(::operator new(bytes, std::align_val_t{kAlign}, std::nothrow))),
        next_(begin_),
        end_(begin_ ? begin_ + (bytes & ~(kAlign - 1)) : nullptr) {}
  RecordBlock(const RecordBlock&) = delete;
  RecordBlock& operator=(const RecordBlock&) = delete;
  ~RecordBlock() {
    if (begin_) ::operator delete(begin_, std::align_val_t{kAlign});
  }

  // `bytes` from the block, or nullptr when it is sealed or has no room left (or none at all).
  void* carve(std::size_t bytes) {
    const auto room = static_cast<std::size_t>(end_ - next_);  // a multiple of kAlign
    if (sealed_ || bytes > room) return nullptr;
    void* p = next_;
    next_ += (bytes + kAlign - 1) & ~(kAlign - 1);  // within room: it is a multiple of kAlign
    return p;
  }
  bool holds(const void* p) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return at >= reinterpret_cast<std::uintptr_t>(begin_) && at < reinterpret_cast<std::uintptr_t>(end_);
  }
  // No more carving: what was given out stays valid.
  void seal() { sealed_ = true; }

 private:
  static constexpr std::size_t kAlign = 16;
  std::byte* begin_;
  std::byte* next_;
  std::byte* end_;
  bool sealed_ = false;
};

// A std::allocator that carves from a record block while it can. It holds the block by a plain
// pointer: the record that uses it keeps the block alive for as long as its containers live. A copy
// of a container made with it takes the plain heap.
template <class T>
class RecordAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  RecordAllocator() noexcept = default;
  explicit RecordAllocator(RecordBlock* block) noexcept : block_(block) {}
  template <class U>
  RecordAllocator(const RecordAllocator<U>& o) noexcept : block_(o.block()) {}  // the same block, rebound

  T* allocate(std::size_t n) {
    if (block_)
      if (void* p = block_->carve(n * sizeof(T))) return static_cast<T*>(p);
    return std::allocator<T>{}.allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (block_ && block_->holds(p)) return;  // freed with the block
    std::allocator<T>{}.deallocate(p, n);
  }
  RecordAllocator select_on_container_copy_construction() const { return RecordAllocator(); }

  RecordBlock* block() const { return block_; }
  template <class U>
  bool operator==(const RecordAllocator<U>& o) const {
    return block_ == o.block();
  }

 private:
  RecordBlock* block_ = nullptr;
};

// The allocator of a record or list made in the block itself, with its shared count
// (std::allocate_shared). It holds the block: the object's count lives in the block, so the block
// must outlast the object's last handle, weak ones included.
template <class T>
class OwningRecordAllocator {
 public:
  using value_type = T;

  explicit OwningRecordAllocator(std::shared_ptr<RecordBlock> block) noexcept : block_(std::move(block)) {}
  template <class U>
  OwningRecordAllocator(const OwningRecordAllocator<U>& o) noexcept : block_(o.block()) {}  // rebound

  T* allocate(std::size_t n) { return RecordAllocator<T>(block_.get()).allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { RecordAllocator<T>(block_.get()).deallocate(p, n); }

  const std::shared_ptr<RecordBlock>& block() const { return block_; }
  template <class U>
  bool operator==(const OwningRecordAllocator<U>& o) const {
    return block_ == o.block();
  }

 private:
  std::shared_ptr<RecordBlock> block_;
};

}  // namespace bc
