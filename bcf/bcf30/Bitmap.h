// Bitmap: an image that a BCF 3.0 view places in the model, with its image
// file in the topic's folder of the archive, a placement (location, normal,
// up vector) and a height. The bitmap carries the image bytes: its reader
// takes them from the archive's entries and its writer hands them back as
// an entry.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF30_BITMAP_H_
#define BCF_BCF30_BITMAP_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/ImageFormat.h"
#include "bcf/common/ReadResult.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {
class Bitmap;
}  // namespace bcf20

namespace bcf21 {
class Bitmap;
}  // namespace bcf21

namespace bcf30 {

// 0 none, 1 PNG, 2 JPEG.
using BitmapFormat = bcfcommon::ImageFormat;
inline constexpr BitmapFormat kBitmapFormatNone = bcfcommon::kImageFormatNone;
inline constexpr BitmapFormat kBitmapFormatPng = bcfcommon::kImageFormatPng;
inline constexpr BitmapFormat kBitmapFormatJpeg = bcfcommon::kImageFormatJpeg;

class Bitmap {
 public:
  virtual ~Bitmap() = default;

  virtual BitmapFormat GetFormat() const = 0;
  // Stores any value.
  virtual void SetFormat(BitmapFormat format) = 0;

  // The image's file name relative to the topic's folder.
  virtual const std::string& GetReference() const = 0;
  // Refuses a blank text (false, unchanged).
  virtual bool SetReference(const std::string& reference) = 0;

  virtual const bcfcommon::Point& GetLocation() const = 0;
  // Copies the coordinates; no check.
  virtual void SetLocation(const bcfcommon::Point& location) = 0;

  virtual const bcfcommon::Point& GetNormal() const = 0;
  // Refuses a zero vector or one that is not finite (false, unchanged).
  virtual bool SetNormal(const bcfcommon::Point& normal) = 0;

  virtual const bcfcommon::Point& GetUp() const = 0;
  // As SetNormal.
  virtual bool SetUp(const bcfcommon::Point& up) = 0;

  virtual double GetHeight() const = 0;
  // Stores any value.
  virtual void SetHeight(double height) = 0;

  virtual const std::vector<uint8_t>& GetBitmapData() const = 0;
  // Refuses an empty vector (false, unchanged); otherwise stores a copy.
  virtual bool SetBitmapData(const std::vector<uint8_t>& bytes) = 0;

 protected:
  Bitmap() = default;
  Bitmap(const Bitmap&) = default;
  Bitmap& operator=(const Bitmap&) = default;
};

using BitmapList = std::vector<std::unique_ptr<Bitmap>>;

class BitmapImpl : public Bitmap {
 public:
  BitmapImpl() = default;
  BitmapImpl(const BitmapImpl&) = default;
  BitmapImpl& operator=(const BitmapImpl&) = default;
  // Copies every field through the interface, the bytes included.
  explicit BitmapImpl(const Bitmap& other);
  // A 2.1 bitmap: its format when PNG or JPEG (none otherwise), its
  // reference, placement and height unchecked, and its image bytes.
  explicit BitmapImpl(const bcf21::Bitmap& bitmap);
  // The same for a 2.0 bitmap.
  explicit BitmapImpl(const bcf20::Bitmap& bitmap);
  ~BitmapImpl() override = default;

  BitmapFormat GetFormat() const override { return format_; }
  void SetFormat(BitmapFormat format) override { format_ = format; }
  const std::string& GetReference() const override { return reference_; }
  bool SetReference(const std::string& reference) override;
  const bcfcommon::Point& GetLocation() const override { return location_; }
  void SetLocation(const bcfcommon::Point& location) override;
  const bcfcommon::Point& GetNormal() const override { return normal_; }
  bool SetNormal(const bcfcommon::Point& normal) override;
  const bcfcommon::Point& GetUp() const override { return up_; }
  bool SetUp(const bcfcommon::Point& up) override;
  double GetHeight() const override { return height_; }
  void SetHeight(double height) override { height_ = height; }
  const std::vector<uint8_t>& GetBitmapData() const override { return data_; }
  bool SetBitmapData(const std::vector<uint8_t>& bytes) override;
  // As SetBitmapData, taking the bytes over instead of copying them.
  bool SetBitmapData(std::vector<uint8_t>&& bytes);

  // Reads a Bitmap element; the image bytes come from the entry that the
  // reference names in the topic's folders (looked up case-insensitively).
  // Every child is required; a missing child, an unsafe reference or a
  // missing image entry clears ok, and the bitmap is kept all the same.
  // With claims, the image is claimed there rather than copied.
  static bcfcommon::ReadResult<Bitmap> ReadXml(
      const bcfcommon::FileMap& files, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

  // Appends one Bitmap to parent (the Bitmaps element) and returns the
  // image entry among the referenced entries. A format other than PNG or
  // JPEG, a blank reference, a zero normal or up vector and non-finite
  // numbers are left out and clear ok; no image entry is produced (and ok
  // is cleared) for a blank or unsafe reference or empty bytes.
  bcfcommon::WrittenEntries WriteXml(const bcfcommon::Guid& topicGuid,
                                     pugi::xml_node parent) const;

 private:
  BitmapFormat format_ = kBitmapFormatNone;
  std::string reference_;
  bcfcommon::PointImpl location_;
  bcfcommon::PointImpl normal_;
  bcfcommon::PointImpl up_;
  double height_ = 0.0;
  std::vector<uint8_t> data_;
};

// Writes a Bitmap for any bitmap, read through the interface (as
// BitmapImpl::WriteXml).
bcfcommon::WrittenEntries WriteBitmap(const bcfcommon::Guid& topicGuid,
                                      pugi::xml_node parent,
                                      const Bitmap& bitmap);

// Deep copies, entry by entry, the bytes included; null stays null.
BitmapList CopyBitmaps(const BitmapList& source);

// Replaces target's entries by copies of source's.
void AssignBitmaps(BitmapList& target, const BitmapList& source);

}  // namespace bcf30

#endif  // BCF_BCF30_BITMAP_H_
