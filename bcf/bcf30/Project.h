// Project: the project description of a BCF 3.0 archive, the file
// "project.bcfp". The root owns at most one.
//
// A project is changed by one thread at a time; the writing tasks only
// read it.

#ifndef BCF_BCF30_PROJECT_H_
#define BCF_BCF30_PROJECT_H_

#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "bcf/bcf30/BCF.h"
#include "bcf/common/ReadResult.h"

namespace bcf20 {
class Project;
}  // namespace bcf20

namespace bcf21 {
class Project;
}  // namespace bcf21

namespace bcf30 {

class Project {
 public:
  // Null when projectId is blank; otherwise a project with that id, no
  // name and no client data.
  static std::unique_ptr<Project> Create(const std::string& projectId);

  virtual ~Project() = default;

  // A text, not a Guid.
  virtual const std::string& GetProjectId() const = 0;

  virtual std::optional<std::string> GetName() const = 0;
  // No value clears (true); a blank name is refused (false, unchanged).
  virtual bool SetName(const std::optional<std::string>& name) = 0;

  // The data the library's users attach; destroyed with the project.
  virtual ClientDataHolder& GetClientData() = 0;

 protected:
  Project() = default;
  Project(const Project&) = default;
  Project& operator=(const Project&) = default;
};

class ProjectImpl : public Project {
 public:
  ProjectImpl() = default;
  explicit ProjectImpl(const std::string& projectId)
      : project_id_(projectId) {}
  // Copies id and name; the client data is not copied.
  ProjectImpl(const ProjectImpl& other);
  explicit ProjectImpl(const Project& other);
  // The id and name of a 2.1 project, as they are (an empty id too); no
  // client data.
  explicit ProjectImpl(const bcf21::Project& project);
  // The same for a 2.0 project.
  explicit ProjectImpl(const bcf20::Project& project);
  // Copies id and name; the target keeps its own client data.
  ProjectImpl& operator=(const ProjectImpl& other);
  ~ProjectImpl() override = default;

  const std::string& GetProjectId() const override { return project_id_; }
  std::optional<std::string> GetName() const override { return name_; }
  bool SetName(const std::optional<std::string>& name) override;
  ClientDataHolder& GetClientData() override { return client_data_; }

  // Reads the loaded document of "project.bcfp". Without "ProjectInfo" the
  // project is empty and ok false; without "Project" it is empty and ok
  // true; a "Project" without "ProjectId" gives an empty id and ok false.
  static bcfcommon::ReadResult<ProjectImpl> ReadXml(
      const pugi::xml_node& document);

  // Appends "ProjectInfo" > "Project" to the document node. A blank id is
  // left out (the "Project" element stays) and gives false. The caller adds
  // the declaration and serialises.
  [[nodiscard]] bool WriteXml(pugi::xml_node document) const;

 private:
  std::string project_id_;
  std::optional<std::string> name_;
  ClientDataHolder client_data_;
};

// Appends "ProjectInfo" for any project, read through its interface (as
// ProjectImpl::WriteXml).
[[nodiscard]] bool WriteProject(pugi::xml_node document, const Project& project);

}  // namespace bcf30

#endif  // BCF_BCF30_PROJECT_H_
