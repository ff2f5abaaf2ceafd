#include "host/STW/Object.h"

#include <string>

namespace STW {

OV::UniString Id::ToString() const {
  return OV::UniString(std::to_string(value));
}

std::shared_ptr<const Slot> Database::Store(std::unique_ptr<Object> object) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Id id{next_id_++};
  object->id_ = id;
  auto slot = std::make_shared<Slot>();
  slot->object = object.get();
  slot->id = id;
  objects_.emplace(id.value, Record{std::move(object), slot});
  return slot;
}

bool Database::Delete(Id id) {
  std::unique_ptr<Object> doomed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id.value);
    if (it == objects_.end()) return false;
    it->second.slot->object = nullptr;
    doomed = std::move(it->second.object);
    objects_.erase(it);
  }
  // Destroyed outside the lock: a destructor may delete further objects.
  doomed.reset();
  return true;
}

size_t Database::GetObjectCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return objects_.size();
}

Database& GetDatabase() {
  static Database* database = new Database();  // lives as long as the process
  return *database;
}

}  // namespace STW
