#include "bcf/bcf30/Project.h"

#include "bcf/common/Text.h"
#include "bcf/common/Xml.h"

namespace bcf30 {

std::unique_ptr<Project> Project::Create(const std::string& projectId) {
  if (bcfcommon::IsBlank(projectId)) return nullptr;
  return std::make_unique<ProjectImpl>(projectId);
}

ProjectImpl::ProjectImpl(const ProjectImpl& other)
    : Project(), project_id_(other.project_id_), name_(other.name_) {}

ProjectImpl::ProjectImpl(const Project& other)
    : project_id_(other.GetProjectId()), name_(other.GetName()) {}

ProjectImpl& ProjectImpl::operator=(const ProjectImpl& other) {
  project_id_ = other.project_id_;
  name_ = other.name_;
  return *this;
}

bool ProjectImpl::SetName(const std::optional<std::string>& name) {
  return bcfcommon::SetOptionalString(name_, name);
}

bcfcommon::ReadResult<ProjectImpl> ProjectImpl::ReadXml(
    const pugi::xml_node& document) {
  bcfcommon::ReadResult<ProjectImpl> result{std::make_unique<ProjectImpl>(),
                                            true};
  pugi::xml_node info = document.child("ProjectInfo");
  if (!info) {
    result.ok = false;
    return result;
  }
  // A project file may name no project at all; that is complete.
  pugi::xml_node project = info.child("Project");
  if (!project) return result;
  pugi::xml_attribute id = project.attribute("ProjectId");
  if (id) {
    result.object->project_id_ = id.as_string("");
  } else {
    result.ok = false;
  }
  result.object->name_ = bcfcommon::ReadOptionalText(project, "Name");
  return result;
}

bool ProjectImpl::WriteXml(pugi::xml_node document) const {
  return WriteProject(document, *this);
}

bool WriteProject(pugi::xml_node document, const Project& project) {
  bool ok = true;
  pugi::xml_node info = document.append_child("ProjectInfo");
  bcfcommon::AddSchemaNamespaces(info);
  pugi::xml_node element = info.append_child("Project");
  const std::string& id = project.GetProjectId();
  if (bcfcommon::IsBlank(id)) {
    ok = false;
  } else {
    element.append_attribute("ProjectId").set_value(id.c_str());
  }
  bcfcommon::AppendOptionalText(element, "Name", project.GetName());
  return ok;
}

}  // namespace bcf30
