#pragma once
// Text: a label drawn in its rectangle with a size, a colour, an alignment and an optional outline.

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr bool kDefined = true;
  // Written by hand: an enumerator added above has no name in this table until its pair is added
  // too.
  static constexpr std::pair<TextAnchor, const char*> kNames[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

class Text : public Graphic {
  NIMBORA_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  // A rim round the letters, so that a label over changing scenery reads on any of it; none at
  // width 0. Its opacity follows the label's.
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;  // canvas units

  bool HasOutline() const { return outlineWidth > 0.0f && outlineColor.a > 0.0f; }

  static void Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
  }
};

}  // namespace engine
