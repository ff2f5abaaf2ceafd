// Helpers of the visualization tests: XML from text, element texts, and
// field-by-field comparison of visualization infos and their parts.

#ifndef BCF_TESTS_BCF30_VISUALIZATIONTESTSUPPORT_H_
#define BCF_TESTS_BCF30_VISUALIZATIONTESTSUPPORT_H_

#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"

namespace bcf30test {

// The document element of xml; the test fails when it does not parse.
inline pugi::xml_node ParseXml(pugi::xml_document& doc,
                               const std::string& xml) {
  EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
  return doc.document_element();
}

// The names of the element children of node, in order.
inline std::vector<std::string> ChildNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) names.push_back(child.name());
  }
  return names;
}

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A component with an IFC GUID and neither text.
inline bcf30::ComponentImpl WithGuid(const bcfcommon::Guid& guid) {
  bcf30::ComponentImpl component;
  component.SetIfcGuid(guid);
  return component;
}

inline void ExpectSamePoint(const bcfcommon::Point& a,
                            const bcfcommon::Point& b, const char* what) {
  EXPECT_TRUE(bcfcommon::SamePoint(a, b))
      << what << ": (" << a.GetX() << ", " << a.GetY() << ", " << a.GetZ()
      << ") vs (" << b.GetX() << ", " << b.GetY() << ", " << b.GetZ() << ")";
}

inline void ExpectSameComponents(const bcf30::ComponentList& a,
                                 const bcf30::ComponentList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr) << i;
    if (!a[i]) continue;
    EXPECT_EQ(a[i]->GetIfcGuid(), b[i]->GetIfcGuid()) << i;
    EXPECT_EQ(a[i]->GetOriginatingSystem(), b[i]->GetOriginatingSystem()) << i;
    EXPECT_EQ(a[i]->GetAuthoringToolId(), b[i]->GetAuthoringToolId()) << i;
  }
}

inline void ExpectSameVisibility(const bcf30::ComponentVisibility* a,
                                 const bcf30::ComponentVisibility* b) {
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->GetDefaultVisibility(), b->GetDefaultVisibility());
  ExpectSameComponents(a->GetExceptions(), b->GetExceptions());
  const auto& ha = a->GetViewSetupHints();
  const auto& hb = b->GetViewSetupHints();
  ASSERT_EQ(ha == nullptr, hb == nullptr);
  if (!ha) return;
  EXPECT_EQ(ha->GetSpacesVisible(), hb->GetSpacesVisible());
  EXPECT_EQ(ha->GetSpaceBoundariesVisible(), hb->GetSpaceBoundariesVisible());
  EXPECT_EQ(ha->GetOpeningsVisible(), hb->GetOpeningsVisible());
}

inline void ExpectSameBitmap(const bcf30::Bitmap& a, const bcf30::Bitmap& b) {
  EXPECT_EQ(a.GetFormat(), b.GetFormat());
  EXPECT_EQ(a.GetReference(), b.GetReference());
  ExpectSamePoint(a.GetLocation(), b.GetLocation(), "Location");
  ExpectSamePoint(a.GetNormal(), b.GetNormal(), "Normal");
  ExpectSamePoint(a.GetUp(), b.GetUp(), "Up");
  EXPECT_EQ(a.GetHeight(), b.GetHeight());
  EXPECT_EQ(a.GetBitmapData(), b.GetBitmapData());
}

// Equal in every field (numbers compared exactly, so use values that the
// six-decimal texts hold exactly).
inline void ExpectSameVisualizationInfo(const bcf30::VisualizationInfo& a,
                                        const bcf30::VisualizationInfo& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  ExpectSameComponents(a.GetSelection(), b.GetSelection());
  ExpectSameVisibility(a.GetVisibility().get(), b.GetVisibility().get());
  ASSERT_EQ(a.GetColoring().size(), b.GetColoring().size());
  for (size_t i = 0; i < a.GetColoring().size(); ++i) {
    ASSERT_TRUE(a.GetColoring()[i] && b.GetColoring()[i]);
    EXPECT_EQ(a.GetColoring()[i]->GetColor(), b.GetColoring()[i]->GetColor());
    ExpectSameComponents(a.GetColoring()[i]->GetComponents(),
                         b.GetColoring()[i]->GetComponents());
  }
  ASSERT_EQ(a.GetOrthogonalCamera() == nullptr,
            b.GetOrthogonalCamera() == nullptr);
  if (const auto& oa = a.GetOrthogonalCamera()) {
    const auto& ob = b.GetOrthogonalCamera();
    ExpectSamePoint(oa->GetCameraViewPoint(), ob->GetCameraViewPoint(), "VP");
    ExpectSamePoint(oa->GetCameraDirection(), ob->GetCameraDirection(), "Dir");
    ExpectSamePoint(oa->GetCameraUpVector(), ob->GetCameraUpVector(), "Up");
    EXPECT_EQ(oa->GetViewToWorldScale(), ob->GetViewToWorldScale());
    EXPECT_EQ(oa->GetAspectRatio(), ob->GetAspectRatio());
  }
  ASSERT_EQ(a.GetPerspectiveCamera() == nullptr,
            b.GetPerspectiveCamera() == nullptr);
  if (const auto& pa = a.GetPerspectiveCamera()) {
    const auto& pb = b.GetPerspectiveCamera();
    ExpectSamePoint(pa->GetCameraViewPoint(), pb->GetCameraViewPoint(), "VP");
    ExpectSamePoint(pa->GetCameraDirection(), pb->GetCameraDirection(), "Dir");
    ExpectSamePoint(pa->GetCameraUpVector(), pb->GetCameraUpVector(), "Up");
    EXPECT_EQ(pa->GetFieldOfView(), pb->GetFieldOfView());
    EXPECT_EQ(pa->GetAspectRatio(), pb->GetAspectRatio());
  }
  ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
  for (size_t i = 0; i < a.GetLines().size(); ++i) {
    ExpectSamePoint(a.GetLines()[i]->GetStartPoint(),
                    b.GetLines()[i]->GetStartPoint(), "StartPoint");
    ExpectSamePoint(a.GetLines()[i]->GetEndPoint(),
                    b.GetLines()[i]->GetEndPoint(), "EndPoint");
  }
  ASSERT_EQ(a.GetClippingPlanes().size(), b.GetClippingPlanes().size());
  for (size_t i = 0; i < a.GetClippingPlanes().size(); ++i) {
    ExpectSamePoint(a.GetClippingPlanes()[i]->GetLocation(),
                    b.GetClippingPlanes()[i]->GetLocation(), "Location");
    ExpectSamePoint(a.GetClippingPlanes()[i]->GetDirection(),
                    b.GetClippingPlanes()[i]->GetDirection(), "Direction");
  }
  ASSERT_EQ(a.GetBitmaps().size(), b.GetBitmaps().size());
  for (size_t i = 0; i < a.GetBitmaps().size(); ++i) {
    ExpectSameBitmap(*a.GetBitmaps()[i], *b.GetBitmaps()[i]);
  }
}

}  // namespace bcf30test

#endif  // BCF_TESTS_BCF30_VISUALIZATIONTESTSUPPORT_H_
