/*
 * Chooses the path by which a topic refers to a document's entry. DocumentPath tries the file name
 * at the archive's root, then its last component in a folder named after the Guid, and settles on
 * the bare Guid name if the caller allows it. Claims persist in ClaimedNames between calls, so
 * whoever comes first keeps a contested name.
 */
#include "bcf/common/ArchiveConversion.h"

#include "bcf/common/ProjectFile.h"

namespace bcfcommon {

namespace {

// The last component of a file name with either separator; empty when it
// names no file ("", ".", "..").
std::string LastComponent(const std::string& name) {
  const std::string slashed = ToForwardSlashes(name);
  const size_t slash = slashed.rfind('/');
  std::string last =
      slash == std::string::npos ? slashed : slashed.substr(slash + 1);
  if (last == "." || last == "..") return std::string();
  return last;
}

}  // namespace

ClaimedNames::ClaimedNames() {
  for (const char* name :
       {"bcf.version", kProjectFileName, kExtensionSchemaName}) {
    // An owner with neither document nor bytes fails both sharing tests in Claim, so these names
    // are always refused.
    claims_.emplace(name, Claimant{});
  }
}

bool ClaimedNames::Claim(const std::string& entry,
                         const std::optional<Guid>& document,
                         const std::vector<uint8_t>* bytes) {
  auto [claim, added] =
      claims_.emplace(ToLower(entry), Claimant{document, bytes});
  if (added) return true;
  const Claimant& owner = claim->second;
  // Two header files both carry no document and would compare equal, so without the first test
  // they would share a name despite different bytes.
  if (document && owner.document == document) return true;
  return owner.bytes != nullptr && bytes != nullptr && *owner.bytes == *bytes;
}

std::string DocumentPath(const std::string& topicFolder,
                         const std::optional<std::string>& filename,
                         const Guid& document,
                         const std::vector<uint8_t>* bytes,
                         ClaimedNames& claimed, UnnamedDocuments unnamed) {
  if (filename) {
    const std::string wanted = "../" + ToForwardSlashes(*filename);
    std::optional<std::string> entry = StoredEntryName(topicFolder, wanted);
    // A name with folders of its own could land in a topic's folder.
    if (entry && entry->find('/') == std::string::npos &&
        claimed.Claim(*entry, document, bytes)) {
      return wanted;
    }
  }
  // For example, "sub\plan.pdf" is refused at the root for its folder and becomes
  // "../documents/<Guid>/plan.pdf".
  const std::string folder = "documents/" + FormatGuid(document, false);
  const std::string file = filename ? LastComponent(*filename) : std::string();
  if (!file.empty()) {
    const std::string entry = folder + '/' + file;
    if (StoredEntryName(topicFolder, "../" + entry) &&
        claimed.Claim(entry, document, bytes)) {
      return "../" + entry;
    }
  }
  // Returning before the claim leaves the bare Guid name unreserved.
  if (unnamed == UnnamedDocuments::kLeftOut) return std::string();
  static_cast<void>(claimed.Claim(folder, document, bytes));
  return "../" + folder;
}

}  // namespace bcfcommon
