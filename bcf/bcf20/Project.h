// Project: the project description of a BCF 2.0 archive, the file
// "project.bcfp". The root owns at most one.
//
// A project is changed by one thread at a time; the writing tasks only
// read it.

#ifndef BCF_BCF20_PROJECT_H_
#define BCF_BCF20_PROJECT_H_

#include <memory>
#include <optional>
#include <string>

namespace bcf30 {
class Project;
}  // namespace bcf30

namespace bcf20 {

class Project {
 public:
  // A project with that id (any text, the empty one too) and no name.
  static std::unique_ptr<Project> Create(const std::string& projectId);

  virtual ~Project() = default;

  // A text, not a Guid; fixed at construction.
  virtual const std::string& GetProjectId() const = 0;

  virtual std::optional<std::string> GetName() const = 0;
  // Stores the name as given, or clears it for no value; always true.
  virtual bool SetName(const std::optional<std::string>& name) = 0;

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
  ProjectImpl(const ProjectImpl&) = default;
  ProjectImpl& operator=(const ProjectImpl&) = default;
  // Copies id and name through the interface.
  explicit ProjectImpl(const Project& other);
  // The 3.0 project's id and name, as they stand.
  explicit ProjectImpl(const bcf30::Project& other);
  ~ProjectImpl() override = default;

  const std::string& GetProjectId() const override { return project_id_; }
  std::optional<std::string> GetName() const override { return name_; }
  bool SetName(const std::optional<std::string>& name) override;

 private:
  std::string project_id_;
  std::optional<std::string> name_;
};

}  // namespace bcf20

#endif  // BCF_BCF20_PROJECT_H_
