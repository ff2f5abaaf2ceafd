// The parts of the 2.1 upgrade (bcf/archive/upgrade/Upgrade.h): the
// root-level work and the conversion of each collection of a 2.1 topic,
// and the upgrade of a root that is not needed afterwards. Each function
// only reads its 2.1 arguments (but those it takes over) and builds new
// 3.0 objects; they are called on the thread of the upgrade, and the
// topics are converted in tasks of their own on the shared pool
// (bcf/common/Tasks.h).

#ifndef BCF_ARCHIVE_UPGRADE_CONVERT21_H_
#define BCF_ARCHIVE_UPGRADE_CONVERT21_H_

#include <memory>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Guid.h"

namespace bcf30 {

// ConvertFromBCF21 for a root that the caller no longer needs, as the
// reader's: the root is taken over, and each older topic is destroyed by
// the task that converted it, so that the two models are never held whole
// at once. The result is the same as ConvertFromBCF21's.
std::unique_ptr<BCF> UpgradeBCF21(std::unique_ptr<bcf21::BCF> root);

// Fills target (an empty root) from older: the project unless its id is
// empty, the lists TopicTypes ... SnippetTypes that older holds (each in
// the slot it comes from), the topics, the stored documents under their
// digests' Guids and the internal header files under their keys. Stages
// are ConvertFromBCF21's.
void ConvertBCF(BCFImpl& target, const bcf21::BCF& older);

// Every entry of topics converted under its key for owner, one task per
// topic, null staying null; documents receives the stored documents that
// the converted references name (in map order, the first bytes of a Guid
// stay). root gives the stored bytes and must not change meanwhile.
TopicMap ConvertTopics(const bcf21::TopicMap& topics, BCF* owner,
                       const bcf21::BCF& root, DocumentMap* documents);

// The same for topics taken over: each is destroyed once converted, and
// topics is left empty.
TopicMap ConvertTopics(bcf21::TopicMap&& topics, BCF* owner,
                       const bcf21::BCF& root, DocumentMap* documents);

// Every comment converted for owner under its key; null stays null.
CommentMap ConvertComments(const bcf21::CommentMap& comments, BCF* owner);

// Every file reference converted, in order; null stays null.
std::vector<std::unique_ptr<FileReference>> ConvertFiles(
    const std::vector<std::unique_ptr<bcf21::FileReference>>& files);

// Every reference of the topic whose Guid is topic converted with root's
// stored bytes (see DocumentReferenceImpl's constructor from 2.1), in
// order; null stays null.
std::vector<std::unique_ptr<DocumentReference>> ConvertDocumentReferences(
    const std::vector<std::unique_ptr<bcf21::DocumentReference>>& references,
    const bcf21::BCF& root, const bcfcommon::Guid& topic,
    DocumentMap* documents);

// Every viewpoint converted under its key; null stays null.
ViewpointMap ConvertViewpoints(const bcf21::ViewpointMap& viewpoints);

// One viewpoint (ViewpointImpl's constructor from 2.1).
std::unique_ptr<Viewpoint> ConvertViewpoint(const bcf21::Viewpoint& viewpoint);

}  // namespace bcf30

#endif  // BCF_ARCHIVE_UPGRADE_CONVERT21_H_
