/*
 * Reads and writes the desktop clipboard while SDL's video system runs; SetClipboard also stores
 * the text in the base class, which answers otherwise.
 */
#include "sdl/SdlDevice.h"

#include <SDL.h>

namespace hull::player {

std::string SdlDevice::Clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return DefaultDevice::Clipboard();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void SdlDevice::SetClipboard(const std::string& text) {
  DefaultDevice::SetClipboard(text);
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

}  // namespace hull::player
