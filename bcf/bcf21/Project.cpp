/*
 * Builds a project from an id, from another project's getters or from a 3.0 project; these
 * constructors take the name as it is, without going through SetName.
 */
#include "bcf/bcf21/Project.h"

#include "bcf/common/Text.h"

namespace bcf21 {

std::unique_ptr<Project> Project::Create(const std::string& projectId) {
  return std::make_unique<ProjectImpl>(projectId);
}

ProjectImpl::ProjectImpl(const Project& other)
    : project_id_(other.GetProjectId()), name_(other.GetName()) {}

ProjectImpl::ProjectImpl(const bcf30::Project& source)
    : project_id_(source.GetProjectId()), name_(source.GetName()) {}

bool ProjectImpl::SetName(const std::optional<std::string>& name) {
  return bcfcommon::AssignOptionalString(name_, name);
}

}  // namespace bcf21
