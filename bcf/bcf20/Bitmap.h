// Bitmap: an image that a BCF 2.0 view places in the model, with its image
// file in the topic's folder of the archive, a placement (location, normal,
// up vector) and a height. The bitmap carries the image bytes.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF20_BITMAP_H_
#define BCF_BCF20_BITMAP_H_

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "bcf/common/BitmapXml.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/ImageFormat.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/StoredBytes.h"

namespace bcf30 {
class Bitmap;
}  // namespace bcf30

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf20 {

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
  // Format none, empty reference, points at (0, 0, 0), height 0, no bytes.
  BitmapImpl() = default;
  // Copies own their image bytes, also of a bitmap that borrows them.
  BitmapImpl(const BitmapImpl& other);
  BitmapImpl& operator=(const BitmapImpl& other) = default;
  // Copies every field through the interface, unchecked, the bytes
  // included.
  explicit BitmapImpl(const Bitmap& other);
  // The same from a 3.0 bitmap, except that a format other than PNG or
  // JPEG becomes none. With shareBytes the image bytes are borrowed from
  // other, not copied: other must then outlive this bitmap and stay
  // unchanged.
  explicit BitmapImpl(const bcf30::Bitmap& other, bool shareBytes = false);
  // What a file's element holds, taken as it stands.
  explicit BitmapImpl(bcfcommon::BitmapValues&& values);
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
  const std::vector<uint8_t>& GetBitmapData() const override {
    return data_.GetOrEmpty();
  }
  // Takes the image bytes out, leaving none; borrowed bytes come out as a
  // copy.
  std::vector<uint8_t> ReleaseBitmapData() {
    return data_.Take();
  }
  bool SetBitmapData(const std::vector<uint8_t>& bytes) override;

  // Reads a Bitmaps element of a viewpoint file as the file holds it, with
  // the image its reference names in the topic's folders (else from the
  // archive's root). A missing part or image clears ok.
  static bcfcommon::ReadResult<Bitmap> ReadXml(
      const bcfcommon::FileMap& entries, const bcfcommon::TopicFolders& folders,
      const pugi::xml_node& element, bcfcommon::EntryClaims* claims = nullptr);

 private:
  BitmapFormat format_ = kBitmapFormatNone;
  std::string reference_;
  bcfcommon::PointImpl location_;
  bcfcommon::PointImpl normal_;
  bcfcommon::PointImpl up_;
  double height_ = 0.0;
  // Owned, or borrowed from a 3.0 bitmap.
  bcfcommon::StoredBytes data_;
};

// Appends a Bitmaps element to parent for any bitmap and returns its
// image as a referenced entry of topic's folder (bcf/common/BitmapXml.h
// says what is left out).
bcfcommon::WrittenEntries WriteBitmap(const bcfcommon::Guid& topic,
                                      pugi::xml_node parent,
                                      const Bitmap& bitmap);

}  // namespace bcf20

#endif  // BCF_BCF20_BITMAP_H_
