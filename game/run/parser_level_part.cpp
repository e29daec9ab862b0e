#include "game/run/parser_level_part.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"
#include "engine/input/input.h"
#include "engine/reflect/content_error.h"
#include "game/run/authoring_placement.h"
#include "game/run/data_folder_file.h"

namespace {

// 16 shifted left by 20 is 16,777,216 bytes (16 MiB), the limit handed to both reads of the part
// file.
constexpr size_t kMaxFileBytes = 16u << 20;

// The shortest text that reads back as the same single-precision value, whatever the locale.
std::string NumberText(float value) {
  // The shortest form of a float fits well within 32 characters, so result.ec is not tested.
  // to_chars writes no terminator, hence the string is built from a pointer range.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Accepts the text only if the number uses all of it: "1.5" passes, while "", " 1.5", "+1.5" and
// "1.5m" fail. from_chars also parses "inf" and "nan", which isfinite then turns away.
bool ReadNumber(const char* text, float& value) {
  const char* end = text + std::char_traits<char>::length(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// Element names the XML form can hold and read back: an object named "Part 1" cannot name a part.
bool IsXmlName(const std::string& name) {
  if (name.empty()) return false;
  // Bytes from 0x80 up count as letters so that UTF-8 names pass. Taking unsigned char matters,
  // because isalpha is undefined for negative values.
  auto letter = [](unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; };
  if (!letter(name[0])) return false;
  for (unsigned char c : name)
    if (!letter(c) && !std::isdigit(c) && c != '-' && c != '.') return false;
  return true;
}

// The element that the part named partName is saved into: an empty one in the place of an
// earlier save of that part (loading takes the first element of a name, so the earlier one
// would win), or a new last one. Copies left by older saves are dropped.
pugi::xml_node PartElement(pugi::xml_node levelParts, const std::string& partName) {
  pugi::xml_node earlier = levelParts.child(partName.c_str());
  if (!earlier) return levelParts.append_child(partName.c_str());
  pugi::xml_node part = levelParts.insert_child_before(partName.c_str(), earlier);
  while (earlier) {
    const pugi::xml_node next = earlier.next_sibling(partName.c_str());
    levelParts.remove_child(earlier);
    earlier = next;
  }
  return part;
}

// Collects what pugixml saves in memory; the library may call write several times for one
// document, so each chunk is appended.
class XmlText : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  std::string text;
};

}  // namespace

void ParserLevelPart::Awake() {
  // Made before the read, so that the parent for rebuilt objects exists even when reading the file
  // fails.
  Segment();
  try {
    ReadFile(DataFolderFile(path));
  } catch (const std::exception& e) {
    engine::Log::Error(e.what(), this);
  }
}

// Objects found by tag go after those already listed in content. Nothing filters duplicates, so an
// object both listed and found by tag is held, and saved, twice.
void ParserLevelPart::Start() {
  for (const std::string& tag : searchingTag)
    for (engine::SceneObject* object : engine::SceneObject::FindObjectsWithTag(tag))
      gameObjectsInPart.emplace_back(object);
  // Save walks this second list, so an object added to gameObjectsInPart after Start is not saved.
  for (const auto& object : gameObjectsInPart) gameObjectsInPart_Transform.push_back(object);
}

void ParserLevelPart::Update() {
  // Save comes before Load: with both keys pressed in one frame, Load sees the text just saved.
  if (engine::Input::GetButtonDown("Jump")) Save();
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    if (stringCount != 0)
      Load();
    else
      engine::Log::Warning(k_EmptyFile, this);
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::P)) PlaceLevelPartTemplate();
}

// Throws for an index out of range or a destroyed object; Save catches both. The attribute names
// must match the keys in GenerateLevelPart, and z values are not stored.
pugi::xml_document ParserLevelPart::GetElements(int n) const {
  if (n < 0 || n >= static_cast<int>(gameObjectsInPart_Transform.size()))
    throw std::out_of_range("There is no collected object " + std::to_string(n) + " (" +
                            std::to_string(gameObjectsInPart_Transform.size()) + " collected)");
  const engine::SceneObject* object = gameObjectsInPart_Transform[n].get();
  if (!object) throw std::runtime_error("Collected object " + std::to_string(n) + " no longer exists");
  const engine::Transform& placement = object->transform();
  pugi::xml_document document;
  pugi::xml_node instance = document.append_child("instance");
  instance.append_attribute("object_name") = object->name().c_str();
  instance.append_attribute("object_positionX") = NumberText(placement.localPosition().x).c_str();
  instance.append_attribute("object_positionY") = NumberText(placement.localPosition().y).c_str();
  instance.append_attribute("object_rotation") = NumberText(ViewAxisDegrees(placement)).c_str();
  instance.append_attribute("object_scaleX") = NumberText(placement.localScale().x).c_str();
  instance.append_attribute("object_scaleY") = NumberText(placement.localScale().y).c_str();
  return document;
}

void ParserLevelPart::Save() {
  const std::string& partName = name();
  if (!IsXmlName(partName)) {
    engine::Log::Error("Cannot save the level part: \"" + partName +
                           "\" is not a valid XML element name (use letters, digits, '_', '-' and '.')",
                       this);
    return;
  }
  try {
    const std::string file = DataFolderFile(path);
    // The file as it is now, not as this tool last read it: another authoring object may have
    // saved its part since, and that part must stay.
    pugi::xml_document document;
    std::vector<uint8_t> existing;
    if (engine::FileExists(file)) existing = engine::ReadFileBytes(file, kMaxFileBytes);
    if (!existing.empty()) {
      const pugi::xml_parse_result parsed = document.load_buffer(existing.data(), existing.size());
      if (!parsed)
        throw std::runtime_error(file + " is not an XML document (" + parsed.description() +
                                 "); it is left as it is");
      if (std::string(document.document_element().name()) != "LevelParts")
        throw std::runtime_error(file + " has no root element \"LevelParts\"; it is left as it is");
    } else {
      document.append_child("LevelParts");
    }
    pugi::xml_node part = PartElement(document.document_element(), partName);
    for (int n = static_cast<int>(gameObjectsInPart_Transform.size()) - 1; n >= 0; --n) {
      if (!gameObjectsInPart_Transform[n]) {
        engine::Log::Warning("Collected object " + std::to_string(n) + " no longer exists and is not saved",
                             this);
        continue;
      }
      part.append_copy(GetElements(n).document_element());
    }
    XmlText text;
    document.save(text);
    engine::AtomicFileWriter writer(file);
    writer.Write(text.text);
    writer.Commit();
    ReadFile(file);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Cannot save the level part: ") + e.what(), this);
  }
}

void ParserLevelPart::Load() {
  if (xmlData.empty()) {
    engine::Log::Warning(k_EmptyFile, this);
    return;
  }
  // root is a handle into m_loaded, whose nodes load_buffer destroys; without the reset a failed
  // parse would leave it dangling.
  root = pugi::xml_node();
  const pugi::xml_parse_result parsed = m_loaded.load_buffer(xmlData.data(), xmlData.size());
  if (!parsed) {
    engine::Log::Error("Cannot load the level parts of \"" + path + "\": it is not an XML document (" +
                           parsed.description() + " at offset " + std::to_string(parsed.offset) + ")",
                       this);
    return;
  }
  root = m_loaded.child("LevelParts");
  if (!root) {
    engine::Log::Error("Cannot load the level parts of \"" + path + "\": it has no element \"LevelParts\"",
                       this);
    return;
  }
  GenerateLevelPart(root);
}

// Places objects as it reads, so after a fault the instances before it stay in the scene and the
// rest are left out.
void ParserLevelPart::GenerateLevelPart(pugi::xml_node levelParts) {
  const std::string& partName = name();
  const pugi::xml_node part = levelParts.child(partName.c_str());
  if (!part) {
    engine::Log::Error("\"" + path + "\" holds no level part named \"" + partName + "\"", this);
    return;
  }
  int index = 0;
  for (const pugi::xml_node instance : part.children("instance")) {
    const std::string objectName = instance.attribute("object_name").value();
    float values[5];
    const char* keys[5] = {"object_positionX", "object_positionY", "object_rotation", "object_scaleX",
                           "object_scaleY"};
    // All five values are read before anything is placed, so an instance with a bad number adds no
    // object. The order of keys fixes the meaning of values: 0 and 1 position, 2 rotation, 3 and 4
    // scale.
    for (int k = 0; k < 5; ++k) {
      const pugi::xml_attribute attribute = instance.attribute(keys[k]);
      if (!attribute || !ReadNumber(attribute.value(), values[k])) {
        engine::Log::Error(
            "Rebuilding the level part \"" + partName + "\" stopped at instance " + std::to_string(index) +
                " (\"" + objectName + "\"): " + keys[k] +
                (attribute ? " is not a number: \"" + std::string(attribute.value()) + "\"" : " is missing"),
            this);
        return;
      }
    }
    // These fields keep the last instance read. PlaceTemplate takes the angle in degrees from
    // values[2], not from the quaternion.
    position = engine::Vec3(values[0], values[1], 0.0f);
    rotation = engine::EulerDegrees(0.0f, 0.0f, values[2]);
    scale = engine::Vec3(values[3], values[4], 0.0f);
    try {
      segmentPart =
          &PlaceTemplate(objectName, engine::Vec2(position), values[2], engine::Vec2(scale), Segment());
    } catch (const engine::ContentError& e) {
      engine::Log::Error("Rebuilding the level part \"" + partName + "\" stopped at instance " +
                             std::to_string(index) + ": no template \"" + objectName +
                             "\" in the resource folder (" + e.what() + ")",
                         this);
      return;
    }
    ++index;
  }
}

void ParserLevelPart::ReadFile(const std::string& file) {
  // Cleared first, so a missing file means empty text and a count of 0. If the read throws,
  // stringCount keeps its former value, which is why Load tests xmlData itself.
  xmlData.clear();
  if (engine::FileExists(file)) {
    const std::vector<uint8_t> bytes = engine::ReadFileBytes(file, kMaxFileBytes);
    xmlData.assign(bytes.begin(), bytes.end());
  }
  stringCount = static_cast<int>(xmlData.size());
}

engine::SceneObject& ParserLevelPart::Segment() {
  if (!segment) segment = engine::SceneObject::Create(name());
  return *segment;
}

void ParserLevelPart::PlaceLevelPartTemplate() {
  try {
    const engine::SceneObject& original = engine::LoadTemplate("LevelPart_0");
    // Placed at this component's own position and rotation, but as a child of the segment object.
    segmentPart =
        engine::Instantiate(original, transform().position(), transform().rotation(), &Segment().transform());
  } catch (const engine::ContentError& e) {
    engine::Log::Error(std::string("Cannot place \"LevelPart_0\": ") + e.what(), this);
  }
}

void ParserLevelPart::Reflect(engine::TypeBuilder<ParserLevelPart>& t) {
  t.Field("gameObjectsInPart", &ParserLevelPart::gameObjectsInPart)
      .Field("searchingTag", &ParserLevelPart::searchingTag)
      .Field("path", &ParserLevelPart::path)
      .Field("segment", &ParserLevelPart::segment)
      .Op("Save", &ParserLevelPart::Save)
      .Op("Load", &ParserLevelPart::Load);
}

NIMBORA_REGISTER_COMPONENT(ParserLevelPart, "ParserLevelPart", engine::Component)
