// Export of issue entries: one BCF 3.0 topic per entry with its header
// file, people, dates, labels, links, parent, comments and viewpoints, the
// root's extension lists from the entries' entry set, and the archive
// writer for the version asked for.

#include <utility>

#include "Kestrune/Converter.h"
#include "Kestrune/ExportContext.h"
#include "Kestrune/HostValues.h"
#include "Kestrune/KestruneAssert.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Text.h"
#include "host/ANX/MarkupEntrySet.h"

namespace BCFConverter {

namespace {

// The text of a value that the published schema wants non-blank; no value
// for a blank one, which the archive could not carry.
std::optional<std::string> NonBlank(const OV::UniString& text) {
  std::string utf8 = ToUtf8(text);
  if (bcfcommon::IsBlank(utf8)) return std::nullopt;
  return utf8;
}

void AddIfNotBlank(bcf30::Extension& list, const OV::UniString& text) {
  if (std::optional<std::string> value = NonBlank(text)) list.AddValue(*value);
}

std::optional<std::string> ConvertTagValue(
    const STW::ConstRef<ANX::TagValue>& tagValue) {
  if (tagValue == nullptr) return std::nullopt;
  return ToUtf8(tagValue->GetValue());
}

// The responsibles as one text, the host's ";" turned into ","; no value
// for a missing entry or when nobody is responsible.
std::optional<std::string> GetAssignedTo(
    const STW::ConstRef<ANX::MarkupEntry>& markupEntry) {
  if (markupEntry == nullptr) return std::nullopt;
  OV::UniString responsibles = markupEntry->GetResponsiblesAsString();
  responsibles.ReplaceAll(u';', u',');
  return NonBlank(responsibles);
}

std::unique_ptr<bcf30::Extension> ConvertTagSet(
    const STW::ConstRef<ANX::TagSet>& tagSet, bcf30::ExtensionKind kind) {
  KESTRUNE_CHECK(tagSet != nullptr);
  std::unique_ptr<bcf30::Extension> extension = bcf30::Extension::Create(kind);
  KESTRUNE_CHECK(extension != nullptr);
  for (const STW::Ref<ANX::TagValue>& value : tagSet->GetTagValues()) {
    if (value != nullptr) AddIfNotBlank(*extension, value->GetValue());
  }
  return extension;
}

std::unique_ptr<bcf30::Extension> ConvertLabels(
    const STW::RefList<ANX::MarkupEntry>& entries) {
  std::unique_ptr<bcf30::Extension> labelExtension =
      bcf30::Extension::Create(bcf30::ExtensionKind::TopicLabel);
  KESTRUNE_CHECK(labelExtension != nullptr);
  for (const STW::Ref<ANX::MarkupEntry>& entry : entries) {
    if (entry == nullptr) continue;
    for (const OV::UniString& label : entry->GetLabels()) {
      AddIfNotBlank(*labelExtension, label);
    }
  }
  return labelExtension;
}

// Everybody the topics and comments name: responsibles, creators, last
// modifiers, and the comment authors both as the entries store them and
// as the host writes them into the comments.
std::unique_ptr<bcf30::Extension> ConvertUsers(
    const STW::RefList<ANX::MarkupEntry>& entries, IOperationUtility& utility) {
  std::unique_ptr<bcf30::Extension> userExtension =
      bcf30::Extension::Create(bcf30::ExtensionKind::User);
  KESTRUNE_CHECK(userExtension != nullptr);
  for (const STW::Ref<ANX::MarkupEntry>& entry : entries) {
    if (entry == nullptr) continue;
    if (std::optional<std::string> assigned = GetAssignedTo(entry)) {
      userExtension->AddValue(*assigned);
    }
    AddIfNotBlank(*userExtension, entry->GetCreatorFullName());
    AddIfNotBlank(*userExtension, entry->GetLastModifierFullName());
    for (const STW::Ref<ANX::EntryComment>& comment : entry->GetCommentList()) {
      if (comment == nullptr) continue;
      AddIfNotBlank(*userExtension, comment->GetAuthor());
      AddIfNotBlank(*userExtension, utility.GetCommentAuthor(comment));
    }
  }
  return userExtension;
}

std::unique_ptr<bcf30::Extension> ConvertStages(
    const STW::RefList<ANX::MarkupEntry>& entries) {
  std::unique_ptr<bcf30::Extension> stageExtension =
      bcf30::Extension::Create(bcf30::ExtensionKind::Stage);
  KESTRUNE_CHECK(stageExtension != nullptr);
  for (const STW::Ref<ANX::MarkupEntry>& entry : entries) {
    if (entry != nullptr) AddIfNotBlank(*stageExtension, entry->GetStage());
  }
  return stageExtension;
}

void ConvertExtensions(const STW::ConstRef<ANX::MarkupEntrySet>& entrySet,
                       bcf30::BCF& root, IOperationUtility& utility) {
  KESTRUNE_CHECK(entrySet != nullptr);
  KESTRUNE_CHECK(entrySet->GetTagSetContainer () != nullptr);
  const STW::RefList<ANX::MarkupEntry> entries = entrySet->GetEntries();
  const ANX::TagSetContainer& container = *entrySet->GetTagSetContainer();
  root.SetUsers(ConvertUsers(entries, utility).get());
  root.SetTopicLabels(ConvertLabels(entries).get());
  root.SetPriorities(ConvertTagSet(container.GetPriorityTagSet(),
                                   bcf30::ExtensionKind::Priority)
                         .get());
  root.SetTopicStatuses(ConvertTagSet(container.GetStatusTagSet(),
                                      bcf30::ExtensionKind::TopicStatus)
                            .get());
  root.SetTopicTypes(ConvertTagSet(container.GetTypeTagSet(),
                                   bcf30::ExtensionKind::TopicType)
                         .get());
  // The stages the entries use, so that their Stage reaches the archive.
  root.SetStages(ConvertStages(entries).get());
}

// The header file every topic carries: the model's IFC project, the
// project's name and the time of the export. Made once per export.
const bcf30::FileReference& ConvertFileReference(ExportContext& context) {
  if (context.fileReference != nullptr) return *context.fileReference;
  GDM::IFCGuid project;
  context.ifcIds.GetIfcProjectGuid(project);
  std::unique_ptr<bcf30::FileReference> fileReference =
      bcf30::FileReference::Create(ConvertGuid(project.ToOVGuid()),
                                   std::nullopt, true);
  KESTRUNE_CHECK(fileReference != nullptr);
  (void)fileReference->SetFilename(
      NonBlank(context.utility.GetProjectName(context.useExternalIds)));
  fileReference->SetDate(ConvertDateTime(TIGetTime()));
  context.fileReference = std::move(fileReference);
  return *context.fileReference;
}

// The date of a host time; the unset date when it has none.
bcfcommon::DateTime DateOrDefault(OVTime time) {
  std::optional<bcfcommon::DateTime> date = ConvertDateTime(time);
  return date ? *date : bcfcommon::DefaultDateTime();
}

std::unique_ptr<bcf30::Comment> ConvertComment(
    const STW::ConstRef<ANX::EntryComment>& entryComment, bcf30::BCF& root,
    IOperationUtility& utility) {
  KESTRUNE_CHECK(entryComment != nullptr);
  const std::string author = ToUtf8(utility.GetCommentAuthor(entryComment));
  const bcfcommon::DateTime date = DateOrDefault(entryComment->GetCreationTime());
  std::unique_ptr<bcf30::Comment> comment = bcf30::Comment::Create(
      &root, ConvertGuid(entryComment->GetIdForBCF()), date, author,
      NonBlank(entryComment->GetText()));
  KESTRUNE_CHECK(comment != nullptr);
  comment->SetModifiedDate(date);
  (void)comment->SetModifiedAuthor(author);
  const STW::ConstRef<ANX::EntryView> view = entryComment->GetEntryView();
  if (view != nullptr) (void)comment->SetViewpoint(ConvertGuid(view->GetGuid()));
  return comment;
}

// Where a new topic is filled: the root's own new topic, or one the
// export keeps aside and drops when the root already holds one of that
// Guid (the first entry of a BCF id wins; the later one is still
// converted, so that its faults still end the export).
bcf30::Topic& PlaceTopic(bcf30::BCF& root, std::unique_ptr<bcf30::Topic> topic,
                         ExportContext& context) {
  const bcfcommon::Guid guid = topic->GetGuid();
  if (root.GetTopics().count(guid) != 0) {
    context.droppedTopics.push_back(std::move(topic));
    return *context.droppedTopics.back();
  }
  // Added while it is small; the root's copy is then filled in place, so
  // that comments, viewpoints and snapshots are not copied again.
  (void)root.AddTopic(*topic);
  return *root.GetTopics().at(guid);
}

void ConvertTopic(const STW::ConstRef<ANX::MarkupEntry>& markupEntry,
                  bcf30::BCF& root, ExportContext& context) {
  KESTRUNE_CHECK(markupEntry != nullptr);
  const ANX::MarkupEntry& entry = *markupEntry;
  const bcfcommon::DateTime creationDate = DateOrDefault(entry.GetCreationTime());
  std::unique_ptr<bcf30::Topic> created = bcf30::Topic::Create(
      &root, ConvertGuid(entry.GetIdForBCF()), ToUtf8(entry.GetName()),
      ConvertTagValue(entry.GetType()).value_or(std::string()),
      ConvertTagValue(entry.GetStatus()).value_or(std::string()), creationDate,
      ToUtf8(entry.GetCreatorFullName()));
  bcf30::Topic* topic = created.get();
  KESTRUNE_CHECK(topic != nullptr);
  bcf30::Topic& target = PlaceTopic(root, std::move(created), context);

  (void)target.AddFile(ConvertFileReference(context));
  (void)target.SetDescription(NonBlank(entry.GetDescription()));
  (void)target.SetPriority(ConvertTagValue(entry.GetPriority()));
  (void)target.SetAssignedTo(GetAssignedTo(markupEntry));
  (void)target.SetModifiedAuthor(NonBlank(entry.GetLastModifierFullName()));
  target.SetModifiedDate(ConvertDateTime(entry.GetModificationTime()));
  (void)target.SetStage(NonBlank(entry.GetStage()));
  if (entry.GetDueDate().HasValue()) {
    target.SetDueDate(ConvertDateTime(entry.GetDueDate().Get()));
  }
  const STW::ConstRef<ANX::MarkupEntry> parent = entry.GetParentEntry();
  if (parent != nullptr) {
    (void)target.AddRelatedTopic(ConvertGuid(parent->GetIdForBCF()));
  }
  for (const OV::UniString& label : entry.GetLabels()) {
    if (std::optional<std::string> text = NonBlank(label)) {
      (void)target.AddLabel(*text);
    }
  }
  for (const OV::UniString& link : entry.GetReferenceLinks()) {
    if (std::optional<std::string> text = NonBlank(link)) {
      (void)target.AddReferenceLink(*text);
    }
  }
  for (const STW::Ref<ANX::EntryComment>& comment : entry.GetCommentList()) {
    (void)target.AddComment(*ConvertComment(comment, root, context.utility));
  }
  AddEntryViewpoints(target, markupEntry, context);
}

}  // namespace

std::optional<bcf30::Version> ToWriterVersion(Version version) {
  switch (version) {
    case Version::BCF10:
      return bcf30::Version::BCF10;
    case Version::BCF20:
      return bcf30::Version::BCF20;
    case Version::BCF21:
      return bcf30::Version::BCF21;
    case Version::BCF30:
      return bcf30::Version::BCF30;
  }
  return std::nullopt;
}

std::unique_ptr<bcf30::BCF> BuildExportModel(
    const STW::ConstRefList<ANX::MarkupEntry>& entries, bool useExternalIds,
    IOperationUtility& utility, IIfcIdOperation& ifcIds,
    ICameraOperation& cameras, VDK::CaptureInterface& capture) {
  const std::string id = ToUtf8(utility.GetProjectId());
  const std::string name = ToUtf8(utility.GetProjectName(useExternalIds));
  std::unique_ptr<bcf30::Project> project =
      bcf30::Project::Create(id.empty() ? name : id);
  KESTRUNE_CHECK(project != nullptr);
  (void)project->SetName(name);
  std::unique_ptr<bcf30::BCF> bcfObj = bcf30::BCF::Create(project.get());
  KESTRUNE_CHECK(bcfObj != nullptr);

  for (const STW::ConstRef<ANX::MarkupEntry>& entry : entries) {
    if (entry == nullptr) continue;
    const STW::ConstRef<ANX::MarkupEntrySet> entrySet =
        ANX::MarkupEntrySet::GetEntrySet(entry);
    if (entrySet == nullptr) continue;
    ConvertExtensions(entrySet, *bcfObj, utility);
    break;
  }

  // After the root: on every way out its tasks end before the root goes.
  ExportContext context{useExternalIds, utility, ifcIds, cameras, capture,
                        std::nullopt, nullptr, {}, {}, {}, {}, {}, {}};
  for (const STW::ConstRef<ANX::MarkupEntry>& entry : entries) {
    ConvertTopic(entry, *bcfObj, context);
  }
  FinishViewpoints(context);
  return bcfObj;
}

int WriteExportModel(const bcf30::BCF& root, const PWY::Location& target,
                     bcf30::Version version) {
  std::unique_ptr<bcf30::Writer> writer = bcf30::Writer::Create();
  KESTRUNE_CHECK(writer != nullptr);
  const bcf30::WriteStatus status =
      writer->Write(root, ToWidePath(target), version);
  return status == bcf30::WriteStatus::Success ||
                 status == bcf30::WriteStatus::PartiallyWritten
             ? 0
             : ConversionError;
}

int DoExport(const STW::ConstRefList<ANX::MarkupEntry>& entries,
             const PWY::Location& target, Version version, bool useExternalIds,
             IOperationUtility& utility, IIfcIdOperation& ifcIds,
             ICameraOperation& cameras, VDK::CaptureInterface& capture) {
  // An unknown version is told before anything is asked of the host.
  const std::optional<bcf30::Version> writerVersion = ToWriterVersion(version);
  if (!writerVersion) return ConversionError;
  std::unique_ptr<bcf30::BCF> root = BuildExportModel(
      entries, useExternalIds, utility, ifcIds, cameras, capture);
  return WriteExportModel(*root, target, *writerVersion);
}

}  // namespace BCFConverter
