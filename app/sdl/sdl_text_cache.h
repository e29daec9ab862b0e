#pragma once
// Text labels drawn with SDL_ttf: fonts opened once per size, each label rendered to a texture
// once and kept while it is drawn every frame. A label can also be had already in one colour:
// SDL's software renderer copies a plain picture several times faster than it tints one as it
// copies.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace app {

enum class TextAlign { Left, Center, Right };

class SdlTextCache {
 public:
  // `regular` and `bold` are font files; a missing bold one falls back to the regular font.
  SdlTextCache(SDL_Renderer* renderer, std::string regular, std::string bold);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // False when the regular font cannot be opened (the reason is in `error`).
  bool Check(std::string& error);

  struct Tint {
    SDL_Color color;
    SDL_Texture* texture = nullptr;
    bool used = true;
  };
  struct Label {
    SDL_Texture* texture = nullptr;  // white text: tint it with a colour mod
    int width = 0, height = 0;
    SDL_Surface* white = nullptr;  // the text's pixels, to make tinted copies from
    std::vector<Tint> tints;
  };
  // The label's texture, lines broken to fit `wrapWidth` pixels (0 keeps one line per line).
  Label* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  // The label in `color`, its alpha times the colour's, to copy with no colour or alpha mod; null
  // when the renderer refuses it.
  SDL_Texture* Tinted(Label& label, SDL_Color color);
  // Frees the labels and tints that were not asked for since the last call.
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  using LabelKey = std::tuple<std::string, int, bool, int, TextAlign>;
  struct Entry {
    Label label;
    bool used = true;
  };
  SDL_Renderer* m_renderer;
  std::string m_regular, m_bold;
  std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
  std::map<LabelKey, Entry> m_labels;
};

}  // namespace app
