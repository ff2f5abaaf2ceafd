// The upgrade of older BCF models into the 3.0 model: what the reader
// calls once an older version's archive reader has built its root, so that
// everything after it handles the 3.0 model only.
//
// An upgrade only reads the older root (the Upgrade functions take theirs
// over), builds a new 3.0 root on the calling thread, its topics in tasks
// on the shared pool (each older topic, where the reader noted it,
// preferably on the worker that read it), and shares nothing: upgrades of
// different roots may run on several threads at once.

#ifndef BCF_ARCHIVE_UPGRADE_UPGRADE_H_
#define BCF_ARCHIVE_UPGRADE_UPGRADE_H_

#include <memory>

#include "bcf/bcf10/BCF.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf30/BCF.h"

namespace bcf30 {

// A new 3.0 root holding the 2.1 root's project (none when the 2.1 project
// has an empty id), its seven lists exactly as they are (no list is added
// or extended: a type or status that a topic lacks becomes "Unknown"
// without being listed), its topics converted under the same keys, every
// stored document that an internal reference names under the Guid of the
// digest of its bytes, and the bytes of every internal header file under
// its key (the topic's Guid text, '/', and the reference as it stands, so
// "../model.ifc" is later written at the archive's root). Reports nothing:
// the read's flag is the 2.1 reader's. A null root gives an empty 3.0
// root. Throws std::out_of_range when no digest can be made.
std::unique_ptr<BCF> ConvertFromBCF21(const std::unique_ptr<bcf21::BCF>& root);

// The same for a 2.0 root, which has six lists (no Stages): its project,
// lists, topics, stored documents and header files as ConvertFromBCF21
// takes them, the topics by the 2.0 mapping (one reference link, an
// absent creation date or author made the unset date and "Unknown").
// Nothing is collected into the lists afterwards either, so a topic
// without type, status or author is later written as 3.0 without them.
// A null root gives an empty 3.0 root. Throws std::out_of_range when no
// digest can be made.
std::unique_ptr<BCF> ConvertFromBCF20(const std::unique_ptr<bcf20::BCF>& root);

// A new 3.0 root holding the 1.0 root's topics converted under the same
// keys: type, status and creation author "Unknown", the one viewpoint
// (when there is one) under the topic's Guid, which its visualization
// info carries too, with its components as the selection. A header file
// whose Filename names bytes the 1.0 root stores in the topic's folder
// becomes an internal file of that Reference, its bytes stored under the
// same key; the others stay external. No project, lists or documents (1.0
// has none): the reader then calls AddRequiredExtensions and
// CollectExtensionValues (bcf/bcf30/Archive.h). A null root gives an
// empty 3.0 root.
std::unique_ptr<BCF> ConvertFromBCF10(const std::unique_ptr<bcf10::BCF>& root);

// The upgrades as the reader runs them, on a root it no longer needs: the
// same result as ConvertFromBCF21, ConvertFromBCF20 and ConvertFromBCF10,
// but each older topic is destroyed as soon as it is converted, so that
// the older and the new model are never held whole at once. The older
// root is gone when they return.
std::unique_ptr<BCF> UpgradeBCF21(std::unique_ptr<bcf21::BCF> root);
std::unique_ptr<BCF> UpgradeBCF20(std::unique_ptr<bcf20::BCF> root);
std::unique_ptr<BCF> UpgradeBCF10(std::unique_ptr<bcf10::BCF> root);

// What the reader runs on each 2.x topic in the task that read it, before
// UpgradeBCF21 or UpgradeBCF20 takes the root over: the visualization
// infos of its viewpoints (those without bitmaps) are converted there, so
// that the older views, most of the older model, go at once; the
// viewpoints hold the new ones for the upgrade, which gives the same
// root as without this step. The conversions that only read the older
// root (ConvertFromBCF21, ConvertFromBCF20) take copies of them.
void UpgradeTopicViews(bcf21::Topic& topic);
void UpgradeTopicViews(bcf20::Topic& topic);

// Gives root an empty TopicTypes, TopicStatuses and Users list where it
// has none, the lists that every 3.0 topic and comment draws from; lists
// it holds stay as they are.
void AddRequiredExtensions(BCFImpl& root);

}  // namespace bcf30

#endif  // BCF_ARCHIVE_UPGRADE_UPGRADE_H_
