#pragma once
// A record that a saver writes to a file and reads back. The savers do not call the hooks;
// a record may use them to prepare itself.

namespace RuraDARizoravor::Data {

class IDataStore {
 public:
  virtual ~IDataStore() = default;
  virtual void PreSave() = 0;
  virtual void PostLoad() = 0;
};

}  // namespace RuraDARizoravor::Data
