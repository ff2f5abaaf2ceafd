// VDK: the host's view capture. A capture data object records one
// captured view: the view group it was taken in, the view setting
// (camera, clipping planes), the elements that were visible and the
// stored image. The capture interface renders a view into a capture data
// object; the host supplies its implementation.
//
// Driven by the host's thread.

#ifndef HOST_VDK_CAPTURE_H_
#define HOST_VDK_CAPTURE_H_

#include <cstdint>
#include <utility>

#include "host/MDL/Project.h"
#include "host/OV/HashTable.h"
#include "host/OV/Optional.h"
#include "host/PXM/Image.h"
#include "host/STW/Object.h"
#include "host/WS/ViewSetting.h"

namespace VDK {

struct CaptureParameters {
  uint32_t width = 0;
  uint32_t height = 0;
  bool withElements = false;  // also record the visible elements
};

// Owns its view setting: deleting the capture deletes the setting.
class CaptureData : public STW::Object {
 public:
  ~CaptureData() override { STW::GetDatabase().Delete(view_setting_.GetId()); }

  // True when the capture was taken in a view (it then has a view group).
  bool HasView() const { return !view_group_.IsNull(); }
  const STW::Ref<WSViewGroup>& GetViewGroup() const { return view_group_; }
  void SetViewGroup(const STW::Ref<WSViewGroup>& group) { view_group_ = group; }

  // Empty when the capture has no view setting.
  const STW::Ref<WSX::ViewSetting>& GetViewSetting() const {
    return view_setting_;
  }
  // Takes the setting over (deleting the previous one).
  void SetViewSetting(const STW::Ref<WSX::ViewSetting>& setting) {
    if (!(view_setting_ == setting)) {
      STW::GetDatabase().Delete(view_setting_.GetId());
    }
    view_setting_ = setting;
  }

  bool HasImage() const { return image_.HasValue() && !image_.Get().IsEmpty(); }
  const PXM::Image& GetImage() const { return image_.Get(); }
  void SetImage(const OV::Optional<PXM::Image>& image) { image_ = image; }

  const OV::HashSet<STW::ConstRef<MDL::GeneralElem>>& GetVisibleElements()
      const {
    return visible_;
  }
  void SetVisibleElements(OV::HashSet<STW::ConstRef<MDL::GeneralElem>> elements) {
    visible_ = std::move(elements);
  }

 private:
  STW::Ref<WSViewGroup> view_group_;
  STW::Ref<WSX::ViewSetting> view_setting_;
  OV::Optional<PXM::Image> image_;
  OV::HashSet<STW::ConstRef<MDL::GeneralElem>> visible_;
};

class CaptureInterface {
 public:
  CaptureInterface() = default;
  CaptureInterface(const CaptureInterface&) = delete;
  CaptureInterface& operator=(const CaptureInterface&) = delete;
  virtual ~CaptureInterface() = default;

  // The parameters of a capture of width by height pixels.
  virtual CaptureParameters GetCaptureParameters(uint32_t width,
                                                 uint32_t height,
                                                 bool withElements) = 0;
  // Renders the current view into data: its view group, view setting,
  // visible elements and image.
  virtual void Capture(const STW::Ref<CaptureData>& data,
                       const CaptureParameters& parameters) = 0;
  // Adds the elements visible in the capture to elements.
  virtual void GetVisibleElements(
      const STW::ConstRef<CaptureData>& data,
      OV::HashSet<STW::ConstRef<MDL::GeneralElem>>& elements) = 0;
};

}  // namespace VDK

#endif  // HOST_VDK_CAPTURE_H_
