#pragma once

#include <cstdint>
#include <string>

namespace Rodizirezar {

// A named slot of a skin (the button colour, the background gradient). Two tags are the same
// tag when their ids are: the id is a 32-bit hash of the name, the same wherever tags are made.
class SkinTag {
 public:
  enum class SkinTagType { Undefined = 0, Color = 1, Gradient = 2, Sprite = 3 };

  static constexpr const char* NOT_SET_SKIN_TAG_NAME = "NotSet";

  SkinTag() : SkinTag("", SkinTagType::Undefined) {}
  SkinTag(std::string name, SkinTagType skinTagType);

  const std::string& Name() const { return name; }
  std::int32_t Id() const { return id; }
  SkinTagType Type() const { return skinTagType; }

  // Identity is the id alone.
  bool operator==(const SkinTag& other) const { return id == other.id; }
  bool Equals(const SkinTag& other) const { return id == other.id; }
  // Name, id and type all equal.
  bool EqualsAllFields(const SkinTag& other) const {
    return id == other.id && name == other.name && skinTagType == other.skinTagType;
  }
  std::size_t GetHashCode() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(id)); }

  // The name as words: "SliderBackground" shows as "Slider Background".
  std::string ToString() const;

  // FNV-1a over the name's bytes, as a signed 32-bit number.
  static std::int32_t HashName(const std::string& name);

  // Read from data by name and type; the id always follows the name, whatever data says.
  template <class V>
  void VisitFields(V& v) {
    v("name", name);
    v("id", id);
    v("skinTagType", skinTagType);
    id = HashName(name);
  }

  static const SkinTag NotSet, NotSetColor, NotSetGradient, NotSetSprite;
  static const SkinTag Button, ButtonText, SliderBackground, SliderFill, Text, SliderRace,
      GradientBackground;

 private:
  std::string name;
  std::int32_t id = 0;
  SkinTagType skinTagType = SkinTagType::Undefined;
};

}  // namespace Rodizirezar
