// A bounded reader of the little-endian records of a zip archive: a view
// of bytes it does not own, with a position. Every read is checked
// against the bytes that remain. A read, skip or seek that would run past
// the end moves nothing, yields zeros and fails the cursor for good, so a
// record is read field by field and its cursor checked once, before any
// value it gave is used.
//
// A cursor is a small value; one thread at a time uses it, and the bytes
// must stay valid while it does.

#ifndef BCF_ARCHIVE_ZIPCURSOR_H_
#define BCF_ARCHIVE_ZIPCURSOR_H_

#include <cstddef>
#include <cstdint>

namespace bcfcommon::zip {

class Cursor {
 public:
  // A view of the size bytes at data, positioned at its start.
  Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  // False once a read, skip or seek ran past the end; never true again.
  [[nodiscard]] bool ok() const { return ok_; }

  // Where the next read starts, from the start of the view.
  size_t position() const { return position_; }

  // The bytes from the position to the end of the view; zero once failed.
  size_t left() const { return size_ - position_; }

  // Whether every byte of the view has been read (or the cursor failed).
  bool AtEnd() const { return position_ == size_; }

  // The next 2, 4 or 8 bytes as an unsigned little-endian number; 0 when
  // fewer remain.
  uint16_t Get16() {
    const uint8_t* p = Take(2);
    return p ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
  }
  uint32_t Get32() {
    const uint8_t* p = Take(4);
    return p ? Little32(p) : 0;
  }
  uint64_t Get64() {
    const uint8_t* p = Take(8);
    return p ? static_cast<uint64_t>(Little32(p)) |
                   (static_cast<uint64_t>(Little32(p + 4)) << 32)
             : 0;
  }

  // Moves past the next length bytes.
  void Skip(uint64_t length) { Take(length); }

  // Moves to position, counted from the start of the view; the end of the
  // view is a position, beyond it is not.
  void Seek(uint64_t position) {
    if (!ok_ || position > size_) {
      Fail();
    } else {
      position_ = static_cast<size_t>(position);
    }
  }

  // The next length bytes, moving past them. Tell success by ok(), not by
  // the pointer: an empty read of an empty view may give null as well.
  const uint8_t* Bytes(uint64_t length) { return Take(length); }

  // A cursor over the next length bytes, moving this one past them; when
  // fewer remain, both fail.
  Cursor Sub(uint64_t length) {
    const uint8_t* p = Take(length);
    if (!ok_) return Failed();
    return Cursor(p, static_cast<size_t>(length));
  }

  // A cursor over the last length bytes of the view, this one left as it
  // is; failed when the view is shorter or this cursor failed.
  Cursor Last(uint64_t length) const {
    if (!ok_ || length > size_) return Failed();
    return Cursor(data_ + (size_ - static_cast<size_t>(length)),
                  static_cast<size_t>(length));
  }

 private:
  static uint32_t Little32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
  }

  static Cursor Failed() {
    Cursor failed(nullptr, 0);
    failed.ok_ = false;
    return failed;
  }

  // Where the next length bytes start, moving past them; null (and the
  // cursor failed) when fewer remain.
  const uint8_t* Take(uint64_t length) {
    if (!ok_ || length > size_ - position_) {
      Fail();
      return nullptr;
    }
    const uint8_t* at = data_ + position_;
    position_ += static_cast<size_t>(length);
    return at;
  }

  // A failed cursor stands at its end, so that nothing more can be read.
  void Fail() {
    ok_ = false;
    position_ = size_;
  }

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPCURSOR_H_
