// OV::MemoryOChannel: an output channel that collects the bytes written
// to it in memory.

#ifndef HOST_OV_MEMORYCHANNEL_H_
#define HOST_OV_MEMORYCHANNEL_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace OV {

class MemoryOChannel {
 public:
  void Write(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
  }
  void Reserve(size_t size) { bytes_.reserve(size); }
  const std::vector<uint8_t>& GetBytes() const { return bytes_; }
  size_t GetSize() const { return bytes_.size(); }
  // Hands the bytes over; the channel is empty afterwards.
  std::vector<uint8_t> TakeBytes() { return std::exchange(bytes_, {}); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace OV

#endif  // HOST_OV_MEMORYCHANNEL_H_
