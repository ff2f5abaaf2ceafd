// What the parts of the zip layer share and nothing outside it uses: the
// failure messages of Zip.h and the sizes and signatures of the zip
// records that the layer reads and writes itself. Constants and one
// function that throws; safe from any thread.

#ifndef BCF_ARCHIVE_ZIPINTERNAL_H_
#define BCF_ARCHIVE_ZIPINTERNAL_H_

#include <cstddef>
#include <cstdint>

namespace bcfcommon::zip {

inline constexpr char kBadZip[] = "bad zip";
inline constexpr char kNoEndRecord[] =
    "didn't find end of central directory signature";
inline constexpr char kNotFound[] = "not found";
inline constexpr char kCannotRead[] = "file couldn't be read";
inline constexpr char kWriteError[] = "write error";
inline constexpr char kCopyFailed[] = "fail";

// Throws std::runtime_error(message); every failure of the layer is
// reported this way.
[[noreturn]] void Fail(const char* message);

inline constexpr uint32_t kLocalSignature = 0x04034b50;
inline constexpr uint32_t kCentralSignature = 0x02014b50;
inline constexpr uint32_t kEndSignature = 0x06054b50;
inline constexpr uint32_t kEnd64Signature = 0x06064b50;
inline constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
inline constexpr size_t kLocalSize = 30;
inline constexpr size_t kCentralSize = 46;
inline constexpr size_t kEndSize = 22;
inline constexpr size_t kEnd64Size = 56;
inline constexpr size_t kEnd64LocatorSize = 20;
inline constexpr uint16_t kStored = 0;
inline constexpr uint16_t kDeflated = 8;

// A position that is none.
inline constexpr size_t kNone = static_cast<size_t>(-1);

// zlib counts in 32-bit units; larger buffers are handed over in chunks.
inline constexpr uint64_t kZlibChunk = uint64_t{1} << 30;

}  // namespace bcfcommon::zip

#endif  // BCF_ARCHIVE_ZIPINTERNAL_H_
