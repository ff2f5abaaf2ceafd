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
#include "tests/support/ModelCompare.h"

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

// The model comparisons that every test uses.
using bcftest::ExpectSameBitmap;
using bcftest::ExpectSameComponents;
using bcftest::ExpectSamePoint;
using bcftest::ExpectSameVisibility;

inline void ExpectSameVisualizationInfo(const bcf30::VisualizationInfo& a,
                                        const bcf30::VisualizationInfo& b) {
  bcftest::ExpectSameVisualization(a, b);
}

}  // namespace bcf30test

#endif  // BCF_TESTS_BCF30_VISUALIZATIONTESTSUPPORT_H_
