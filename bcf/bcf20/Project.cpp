/*
 * Holds a project's id and optional name, and copies both from a 2.0 or 3.0 project.
 */
#include "bcf/bcf20/Project.h"

#include "bcf/bcf30/Project.h"

namespace bcf20 {

std::unique_ptr<Project> Project::Create(const std::string& projectId) {
  return std::make_unique<ProjectImpl>(projectId);
}

ProjectImpl::ProjectImpl(const Project& other)
    : project_id_(other.GetProjectId()), name_(other.GetName()) {}

ProjectImpl::ProjectImpl(const bcf30::Project& other)
    : project_id_(other.GetProjectId()), name_(other.GetName()) {}

// No value clears the name; nothing is refused.
bool ProjectImpl::SetName(const std::optional<std::string>& name) {
  name_ = name;
  return true;
}

}  // namespace bcf20
