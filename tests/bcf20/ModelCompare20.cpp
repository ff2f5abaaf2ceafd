/*
 * Walks two BCF 2.0 models side by side and reports differences as GoogleTest failures instead of
 * returning a result. Control runs from the root down: ExpectSameModel hands pairs of topics to
 * ExpectSameTopic, which hands the visualizations of their viewpoints to ExpectSameVisualization.
 * Lists and maps go through Each, which pairs up their entries, and coordinates go through Near,
 * which absorbs rounding. An EXPECT lets the comparison go on after a difference, while an ASSERT
 * leaves the current function where going on would dereference null or run past an end.
 */
#include "tests/bcf20/ModelCompare20.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/common/DateTime.h"

namespace bcf20test {

using namespace bcf20;

namespace {

// Numbers are written with six decimals: what is read back may differ by
// half a millionth.
void Near(double a, double b) { EXPECT_NEAR(a, b, 5e-7 + 1e-15 * std::abs(a)); }

// The tolerance holds per axis, and its relative part follows the first model's value: a
// coordinate of 1e9 adds 1e-6 to the fixed 5e-7. A NaN fails even against another NaN.
void Near(const bcfcommon::Point& a, const bcfcommon::Point& b) {
  Near(a.GetX(), b.GetX());
  Near(a.GetY(), b.GetY());
  Near(a.GetZ(), b.GetZ());
}

// Folds a present nil Guid into nullopt, so that both compare equal, while nil against a real Guid
// still differs. It is applied to the Guids of document and file references; the other Guids are
// compared as they are.
std::optional<bcfcommon::Guid> Named(
    const std::optional<bcfcommon::Guid>& guid) {
  return guid && guid->IsNil() ? std::nullopt : guid;
}

// Compares two lists (or Guid-keyed maps) entry by entry with same(x, y),
// null entries matching null entries only.
template <typename Range, typename Same>
void Each(const Range& a, const Range& b, const char* what, Same&& same) {
  // Equal sizes keep the iterator into b from running past its end in the list branch. For maps
  // they turn "each key of a is in b" into "both have the same keys", so b needs no pass of its
  // own.
  ASSERT_EQ(a.size(), b.size()) << what;
  auto other = b.begin();
  for (const auto& entry : a) {
    SCOPED_TRACE(what);
    // An entry with a member named second is taken for a map's pair and looked up by key, so the
    // order of iteration does not matter. Other entries are pointers in a list and are paired by
    // position, so order counts.
    if constexpr (requires { entry.second; }) {
      auto found = b.find(entry.first);
      ASSERT_NE(found, b.end()) << bcfcommon::FormatGuid(entry.first, false);
      // Two null entries pass and same is not called. A null on one side only ends Each here, and
      // the entries after it are not compared.
      ASSERT_EQ(entry.second == nullptr, found->second == nullptr);
      if (entry.second) same(*entry.second, *found->second);
    } else {
      ASSERT_EQ(entry == nullptr, *other == nullptr);
      if (entry) same(*entry, **other);
      ++other;
    }
  }
}

// Serves both camera kinds, whose comparison differs only in the one figure that number reads from
// them: the view to world scale or the field of view. Two absent cameras count as the same.
template <typename Camera, typename Number>
void SameCamera(const Camera* a, const Camera* b, Number&& number) {
  // Once this holds, testing a alone is enough before b is dereferenced too.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  Near(a->GetCameraViewPoint(), b->GetCameraViewPoint());
  Near(a->GetCameraDirection(), b->GetCameraDirection());
  Near(a->GetCameraUpVector(), b->GetCameraUpVector());
  Near(number(*a), number(*b));
}

void SameComment(const Comment& a, const Comment& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetVerbalStatus(), b.GetVerbalStatus());
  EXPECT_EQ(a.GetStatus(), b.GetStatus());
  EXPECT_EQ(a.GetTopic(), b.GetTopic());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetDate(), b.GetDate()));
  EXPECT_EQ(a.GetAuthor(), b.GetAuthor());
  EXPECT_EQ(a.GetComment(), b.GetComment());
  EXPECT_EQ(a.GetViewpoint(), b.GetViewpoint());
  EXPECT_EQ(a.GetReplyToComment(), b.GetReplyToComment());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetModifiedDate(), b.GetModifiedDate()));
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
}

}  // namespace

void ExpectSameVisualization(const VisualizationInfo& a,
                             const VisualizationInfo& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  // Components are held in an indexed list, so the same components in another order count as
  // different.
  Each(a.GetComponents(), b.GetComponents(), "components",
       [](const Component& x, const Component& y) {
         EXPECT_EQ(x.GetIfcGuid(), y.GetIfcGuid());
         EXPECT_EQ(x.GetOriginatingSystem(), y.GetOriginatingSystem());
         EXPECT_EQ(x.GetAuthoringToolId(), y.GetAuthoringToolId());
         EXPECT_EQ(x.GetSelected(), y.GetSelected());
         EXPECT_EQ(x.GetVisible(), y.GetVisible());
         EXPECT_EQ(x.GetColor(), y.GetColor());
       });
  SameCamera(a.GetOrthogonalCamera().get(), b.GetOrthogonalCamera().get(),
             [](const OrthogonalCamera& c) { return c.GetViewToWorldScale(); });
  SameCamera(a.GetPerspectiveCamera().get(), b.GetPerspectiveCamera().get(),
             [](const PerspectiveCamera& c) { return c.GetFieldOfView(); });
  Each(a.GetLines(), b.GetLines(), "lines",
       [](const bcfcommon::Line& x, const bcfcommon::Line& y) {
         Near(x.GetStartPoint(), y.GetStartPoint());
         Near(x.GetEndPoint(), y.GetEndPoint());
       });
  Each(
      a.GetClippingPlanes(), b.GetClippingPlanes(), "planes",
      [](const bcfcommon::ClippingPlane& x, const bcfcommon::ClippingPlane& y) {
        Near(x.GetLocation(), y.GetLocation());
        Near(x.GetDirection(), y.GetDirection());
      });
  Each(a.GetBitmaps(), b.GetBitmaps(), "bitmaps",
       [](const Bitmap& x, const Bitmap& y) {
         EXPECT_EQ(x.GetFormat(), y.GetFormat());
         EXPECT_EQ(x.GetReference(), y.GetReference());
         Near(x.GetLocation(), y.GetLocation());
         Near(x.GetNormal(), y.GetNormal());
         Near(x.GetUp(), y.GetUp());
         Near(x.GetHeight(), y.GetHeight());
         // The bytes must match exactly; only the bitmap's geometry and height have a tolerance.
         EXPECT_EQ(x.GetBitmapData(), y.GetBitmapData());
       });
}

void ExpectSameTopic(const Topic& a, const Topic& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetTitle(), b.GetTitle());
  EXPECT_EQ(a.GetReferenceLink(), b.GetReferenceLink());
  EXPECT_EQ(a.GetTopicType(), b.GetTopicType());
  EXPECT_EQ(a.GetTopicStatus(), b.GetTopicStatus());
  EXPECT_EQ(a.GetPriority(), b.GetPriority());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  // Labels, like the related topics further down, are a vector: the same labels in another order
  // fail.
  EXPECT_EQ(a.GetLabels(), b.GetLabels());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetCreationDate(), b.GetCreationDate()));
  EXPECT_EQ(a.GetCreationAuthor(), b.GetCreationAuthor());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetModifiedDate(), b.GetModifiedDate()));
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
  EXPECT_EQ(a.GetAssignedTo(), b.GetAssignedTo());
  EXPECT_EQ(a.GetDescription(), b.GetDescription());
  // Leaves the function if just one topic has a snippet, because the block below tests a's snippet
  // only and then dereferences b's.
  ASSERT_EQ(a.GetBimSnippet() == nullptr, b.GetBimSnippet() == nullptr);
  if (const std::unique_ptr<Snippet>& x = a.GetBimSnippet()) {
    const Snippet& y = *b.GetBimSnippet();
    EXPECT_EQ(x->GetReference(), y.GetReference());
    EXPECT_EQ(x->GetReferenceSchema(), y.GetReferenceSchema());
    EXPECT_EQ(x->GetSnippetType(), y.GetSnippetType());
    EXPECT_EQ(x->GetSnippetData(), y.GetSnippetData());
  }
  Each(a.GetDocumentReferences(), b.GetDocumentReferences(), "documents",
       [](const DocumentReference& x, const DocumentReference& y) {
         EXPECT_EQ(Named(x.GetGuid()), Named(y.GetGuid()));
         EXPECT_EQ(x.GetIsExternal(), y.GetIsExternal());
         EXPECT_EQ(x.GetReferencedDocument(), y.GetReferencedDocument());
         EXPECT_EQ(x.GetDescription(), y.GetDescription());
       });
  EXPECT_EQ(a.GetRelatedTopics(), b.GetRelatedTopics());
  Each(a.GetFiles(), b.GetFiles(), "files",
       [](const FileReference& x, const FileReference& y) {
         EXPECT_EQ(x.GetFilename(), y.GetFilename());
         EXPECT_EQ(Named(x.GetIfcProject()), Named(y.GetIfcProject()));
         EXPECT_EQ(Named(x.GetIfcSpatialStructureElement()),
                   Named(y.GetIfcSpatialStructureElement()));
         EXPECT_TRUE(bcfcommon::SameInstant(x.GetDate(), y.GetDate()));
         EXPECT_EQ(x.GetReference(), y.GetReference());
         EXPECT_EQ(x.GetIsExternal(), y.GetIsExternal());
       });
  Each(a.GetComments(), b.GetComments(), "comments", SameComment);
  Each(a.GetViewpoints(), b.GetViewpoints(), "viewpoints",
       [](const Viewpoint& x, const Viewpoint& y) {
         EXPECT_EQ(x.GetGuid(), y.GetGuid());
         EXPECT_EQ(x.GetSnapshot(), y.GetSnapshot());
         // An ASSERT inside this callback leaves the callback alone: Each still goes on to the
         // next viewpoint, and ExpectSameTopic runs to its end.
         ASSERT_EQ(x.GetVisualizationInfo() == nullptr,
                   y.GetVisualizationInfo() == nullptr);
         if (x.GetVisualizationInfo()) {
           ExpectSameVisualization(*x.GetVisualizationInfo(),
                                   *y.GetVisualizationInfo());
         }
       });
}

void ExpectSameModel(const BCF& a, const BCF& b) {
  const std::unique_ptr<Project>& pa = a.GetProject();
  const std::unique_ptr<Project>& pb = b.GetProject();
  EXPECT_EQ(pa ? pa->GetProjectId() : "", pb ? pb->GetProjectId() : "");
  EXPECT_EQ(pa ? pa->GetName() : std::nullopt,
            pb ? pb->GetName() : std::nullopt);
  // The kinds are numbered from 1, which is why the loop includes kExtensionKindCount itself.
  for (int kind = 1; kind <= static_cast<int>(kExtensionKindCount); ++kind) {
    SCOPED_TRACE("list of kind " + std::to_string(kind));
    const std::unique_ptr<Extension>& la =
        a.GetList(static_cast<ExtensionKind>(kind));
    const std::unique_ptr<Extension>& lb =
        b.GetList(static_cast<ExtensionKind>(kind));
    // A missing list is not the same as an empty one. A mismatch ends the whole function, so the
    // topics, documents and files are then not compared.
    ASSERT_EQ(la == nullptr, lb == nullptr);
    if (la) {
      EXPECT_EQ(la->GetValues(), lb->GetValues());
    }
  }
  Each(a.GetTopics(), b.GetTopics(), "topics", ExpectSameTopic);
  EXPECT_EQ(a.GetDocuments(), b.GetDocuments());
  EXPECT_EQ(a.GetFiles(), b.GetFiles());
}

}  // namespace bcf20test
