// Bitmap: an image that a BCF 2.1 view places in the model, with its image
// file in the topic's folder of the archive, a placement (location, normal,
// up vector) and a height. The bitmap carries the image bytes.
//
// Owned by its visualization info and used by one task at a time.

#ifndef BCF_BCF21_BITMAP_H_
#define BCF_BCF21_BITMAP_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "bcf/bcf30/Bitmap.h"
#include "bcf/common/BitmapXml.h"
#include "bcf/common/Entries.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Geometry.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/StoredBytes.h"

namespace bcfcommon {
class EntryClaims;
}  // namespace bcfcommon

namespace bcf21 {

// The formats of every version: 0 none, 1 PNG, 2 JPG.
using BitmapFormat = bcf30::BitmapFormat;
using bcf30::kBitmapFormatJpeg;
using bcf30::kBitmapFormatNone;
using bcf30::kBitmapFormatPng;

class Bitmap {
 public:
  // Format none, an empty reference, points (0, 0, 0), height 0.0 and no
  // image bytes.
  static std::unique_ptr<Bitmap> Create();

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

using BitmapList = bcfcommon::OwnerList<Bitmap>;

class BitmapImpl : public Bitmap {
 public:
  BitmapImpl() = default;
  // Copies own their image bytes, also of a bitmap that borrows them.
  BitmapImpl(const BitmapImpl& other);
  BitmapImpl& operator=(const BitmapImpl& other) = default;
  // Copies every value through the interface, unchecked, the bytes
  // included.
  explicit BitmapImpl(const Bitmap& other);
  // A 3.0 bitmap: its format when that is PNG or JPG (none otherwise) and
  // every other value unchecked, the bytes included. With shareBytes the
  // image bytes are borrowed from source, not copied: source must then
  // outlive this bitmap and stay unchanged.
  explicit BitmapImpl(const bcf30::Bitmap& source, bool shareBytes = false);
  // The values a file held, unchecked; the bytes are moved in.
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

  // Reads a Bitmap element of a viewpoint file (format text "PNG" or
  // "JPG", any other giving none without a report; every child required)
  // with the image its reference names in the topic's folders. A missing
  // child or image clears ok; the bitmap is returned all the same.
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

// Appends a Bitmap element to parent for any bitmap and returns its image
// as a referenced entry of topic's folder; what the rules refuse (a format
// other than PNG and JPG, a blank or unsafe reference, zero vectors, no
// bytes) is left out and clears ok.
bcfcommon::WrittenEntries WriteBitmap(const bcfcommon::Guid& topic,
                                      pugi::xml_node parent,
                                      const Bitmap& bitmap);

}  // namespace bcf21

#endif  // BCF_BCF21_BITMAP_H_
